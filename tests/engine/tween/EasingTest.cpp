/*
 * Pins down the easing curves, their stored numbers and the way a start and end value are blended
 * by them. The table holds one row per curve in enum order and serves twice: as parameters for the
 * curve test and as the reference for the numbering test. Two further tests look at spring and
 * punch, which leave the 0 to 1 range on their way.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct CurvePoints {
  EaseType type;
  const char* name;
  // Fractions of the way at progress 0, 0.25, 0.5 and 1. They may fall outside 0 to 1: easeInBack
  // dips to -0.0877 and easeOutBack reaches 1.0877 at the half. For the in-out curves the quarter
  // is half the ease-in value at the half, as in easeInOutCubic: 0.5 * 0.5^3 = 0.0625.
  float at0, atQuarter, atHalf, at1;
};

// Expected fractions from the classic tweening formulas, written out independently.
const CurvePoints kCurves[] = {
    {EaseType::easeInQuad, "easeInQuad", 0.000000f, 0.062500f, 0.250000f, 1.000000f},
    {EaseType::easeOutQuad, "easeOutQuad", 0.000000f, 0.437500f, 0.750000f, 1.000000f},
    {EaseType::easeInOutQuad, "easeInOutQuad", 0.000000f, 0.125000f, 0.500000f, 1.000000f},
    {EaseType::easeInCubic, "easeInCubic", 0.000000f, 0.015625f, 0.125000f, 1.000000f},
    {EaseType::easeOutCubic, "easeOutCubic", 0.000000f, 0.578125f, 0.875000f, 1.000000f},
    {EaseType::easeInOutCubic, "easeInOutCubic", 0.000000f, 0.062500f, 0.500000f, 1.000000f},
    {EaseType::easeInQuart, "easeInQuart", 0.000000f, 0.003906f, 0.062500f, 1.000000f},
    {EaseType::easeOutQuart, "easeOutQuart", 0.000000f, 0.683594f, 0.937500f, 1.000000f},
    {EaseType::easeInOutQuart, "easeInOutQuart", 0.000000f, 0.031250f, 0.500000f, 1.000000f},
    {EaseType::easeInQuint, "easeInQuint", 0.000000f, 0.000977f, 0.031250f, 1.000000f},
    {EaseType::easeOutQuint, "easeOutQuint", 0.000000f, 0.762695f, 0.968750f, 1.000000f},
    {EaseType::easeInOutQuint, "easeInOutQuint", 0.000000f, 0.015625f, 0.500000f, 1.000000f},
    {EaseType::easeInSine, "easeInSine", 0.000000f, 0.076120f, 0.292893f, 1.000000f},
    {EaseType::easeOutSine, "easeOutSine", 0.000000f, 0.382683f, 0.707107f, 1.000000f},
    {EaseType::easeInOutSine, "easeInOutSine", 0.000000f, 0.146447f, 0.500000f, 1.000000f},
    {EaseType::easeInExpo, "easeInExpo", 0.000000f, 0.005524f, 0.031250f, 1.000000f},
    {EaseType::easeOutExpo, "easeOutExpo", 0.000000f, 0.823223f, 0.968750f, 1.000000f},
    {EaseType::easeInOutExpo, "easeInOutExpo", 0.000000f, 0.015625f, 0.500000f, 1.000000f},
    {EaseType::easeInCirc, "easeInCirc", 0.000000f, 0.031754f, 0.133975f, 1.000000f},
    {EaseType::easeOutCirc, "easeOutCirc", 0.000000f, 0.661438f, 0.866025f, 1.000000f},
    {EaseType::easeInOutCirc, "easeInOutCirc", 0.000000f, 0.066987f, 0.500000f, 1.000000f},
    {EaseType::linear, "linear", 0.000000f, 0.250000f, 0.500000f, 1.000000f},
    {EaseType::spring, "spring", 0.000000f, 0.663337f, 1.051016f, 1.000000f},
    {EaseType::easeInBounce, "easeInBounce", 0.000000f, 0.027344f, 0.234375f, 1.000000f},
    {EaseType::easeOutBounce, "easeOutBounce", 0.000000f, 0.472656f, 0.765625f, 1.000000f},
    {EaseType::easeInOutBounce, "easeInOutBounce", 0.000000f, 0.117188f, 0.500000f, 1.000000f},
    {EaseType::easeInBack, "easeInBack", 0.000000f, -0.064137f, -0.087698f, 1.000000f},
    {EaseType::easeOutBack, "easeOutBack", 0.000000f, 0.817410f, 1.087697f, 1.000000f},
    {EaseType::easeInOutBack, "easeInOutBack", 0.000000f, -0.099682f, 0.500000f, 1.000000f},
    {EaseType::easeInElastic, "easeInElastic", 0.000000f, -0.005524f, -0.015625f, 1.000000f},
    {EaseType::easeOutElastic, "easeOutElastic", 0.000000f, 0.911612f, 1.015625f, 1.000000f},
    {EaseType::easeInOutElastic, "easeInOutElastic", 0.000000f, 0.011969f, 0.500000f, 1.000000f},
    {EaseType::punch, "punch", 0.000000f, -0.153093f, -0.027063f, 0.000000f},
};

class EasingCurveTest : public ::testing::TestWithParam<CurvePoints> {};

TEST_P(EasingCurveTest, MatchesTheClassicCurveAtKnownPoints) {
  const CurvePoints& c = GetParam();
  // The tolerance covers the table's six decimals but is tight enough to demand true end points: a
  // bare 2^(10(t-1)) for easeInExpo would give 0.00098 at 0 and fail.
  EXPECT_NEAR(easing::fraction(c.type, 0.0f), c.at0, 1e-4f);
  EXPECT_NEAR(easing::fraction(c.type, 0.25f), c.atQuarter, 1e-4f);
  EXPECT_NEAR(easing::fraction(c.type, 0.5f), c.atHalf, 1e-4f);
  EXPECT_NEAR(easing::fraction(c.type, 1.0f), c.at1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurveTest, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EasingTest, CurvesAreNumberedAsSceneDataStoresThem) {
  // Scene data stores the curve as its number; the order must never shift.
  for (int i = 0; i < kEaseTypeCount; ++i) {
    // A row's index must equal its enum value, so a new curve needs its row at the matching place
    // in the table.
    EXPECT_EQ(static_cast<int>(kCurves[i].type), i) << kCurves[i].name;
  }
  // Literal numbers guard against the enum and the table being reordered together, which the loop
  // above would not notice.
  EXPECT_EQ(static_cast<int>(EaseType::linear), 21);
  EXPECT_EQ(static_cast<int>(EaseType::punch), 32);
  EXPECT_EQ(static_cast<int>(LoopType::none), 0);
  EXPECT_EQ(static_cast<int>(LoopType::loop), 1);
  EXPECT_EQ(static_cast<int>(LoopType::pingPong), 2);
}

TEST(EasingTest, ValuesRunFromStartToEnd) {
  EXPECT_FLOAT_EQ(ease(EaseType::linear, 2, 6, 0.25f), 3);
  // Falling ranges work the same way: 10 + (0 - 10) * 0.25 = 7.5.
  EXPECT_FLOAT_EQ(ease(EaseType::easeInQuad, 10, 0, 0.5f), 7.5f);
  // The plain formula 1 - 2^(-10t) stops at 0.999 for t = 1, so reaching 4 needs the end to be met
  // exactly.
  EXPECT_FLOAT_EQ(ease(EaseType::easeOutExpo, -4, 4, 1), 4);
  // Progress outside [0, 1] is clamped rather than extrapolated.
  EXPECT_FLOAT_EQ(ease(EaseType::easeInCubic, 0, 8, 1.5f), 8);
  // Without the clamp the cubic would give 8 * -0.125 = -1 here, and 27 for the progress of 1.5
  // above.
  EXPECT_FLOAT_EQ(ease(EaseType::easeInCubic, 0, 8, -0.5f), 0);
}

TEST(EasingTest, SpringOvershootsThenSettlesOnTheEnd) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i)
    peak = std::max(peak, easing::spring(static_cast<float>(i) / 100.0f));
  // The table has spring at 1.051 at the half, which the samples include.
  EXPECT_GT(peak, 1.04f);
  EXPECT_FLOAT_EQ(easing::spring(1), 1);
}

TEST(EasingTest, PunchShakesByTheTargetAndComesBackToTheStart) {
  // The first swing peaks a quarter period (0.075) in, at 2^-0.75 of the amplitude.
  EXPECT_NEAR(easing::punch(0.075f), 0.594604f, 1e-4f);
  // For punch the target is an amplitude added to the start, not an end point: 1 + 2 * 0.5946 =
  // 2.189, where ordinary blending from 1 to 2 would give 1.5946.
  EXPECT_NEAR(ease(EaseType::punch, 1, 2, 0.075f), 1 + 2 * 0.594604f, 1e-3f);
  EXPECT_FLOAT_EQ(ease(EaseType::punch, 1, 2, 0), 1);
  EXPECT_FLOAT_EQ(ease(EaseType::punch, 1, 2, 1), 1);
}

}  // namespace
