// --autoplay from the menu: it taps its way into the asked-for mode like a person would.
#include "engine/render/TextMesh.h"
#include "game/flow/AutoPlayer.h"
#include "support/MenuSceneFixture.h"

namespace {

struct AutoCase {
  const char* name;
  int level;         // 1-based, 0 for timer mode
  int unlockedUpTo;  // levels 1 .. this are open
  int scene;         // where it ends up
  const char* label;
  const char* exitMessage;  // empty: no exit asked for
};

void PrintTo(const AutoCase& c, std::ostream* out) { *out << c.name; }

class MenuAutoPlayTest : public testing_support::MenuSceneFixture,
                         public ::testing::WithParamInterface<AutoCase> {
 protected:
  void configure() override {
    game::setAutoplay(true, GetParam().level);
    for (int n = 1; n < GetParam().unlockedUpTo; ++n)
      world().store().setInt("UnlockLevel" + std::to_string(n), 1);
  }
};

TEST_P(MenuAutoPlayTest, TapsIntoTheAskedModeOrAsksToExitWhenTheLevelIsLocked) {
  const AutoCase& c = GetParam();
  step(60 * 3);
  EXPECT_EQ(world().scenes().activeIndex(), c.scene);
  const auto request = game::exitRequest();
  if (*c.exitMessage) {
    ASSERT_TRUE(request);
    EXPECT_EQ(request->code, 2);
    EXPECT_EQ(request->message, c.exitMessage);
    return;
  }
  EXPECT_FALSE(request);
  ASSERT_TRUE(Manager::statics.best);
  EXPECT_EQ(Manager::statics.best->text, c.label);
  EXPECT_EQ(Manager::statics.ischeckLevelMode, c.level > 0);
}

const AutoCase kCases[] = {
    {"TimerMode", 0, 1, 2, "Best Score:0", ""},
    {"LevelOneOnAFreshInstall", 1, 1, 2, "LEVEL 1", ""},
    {"UnlockedLevelFive", 5, 5, 2, "LEVEL 5", ""},
    {"LockedLevelThree", 3, 2, 1, "", "level 3 is locked"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuAutoPlayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
