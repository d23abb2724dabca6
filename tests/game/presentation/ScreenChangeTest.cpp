// A screen that changes shape (a phone turned, a window resized or made fullscreen across
// screen classes) gets the interface a screen of that shape gets when the scene opens on
// it: every button where it is drawn, none cut off. And a player who leaves the street
// (a hidden tab, a phone turned upright, a window that lost its focus) comes back to the
// pause panel, not to the middle of a fight.
#include "engine/render/Camera.h"
#include "game/presentation/TouchTargets.h"
#include "game/sdk/AdOverlay.h"
#include "support/MenuSceneFixture.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using engine::Vector2i;

struct Turn {
  Vector2i from, to;
};

std::string nameOf(const Turn& t) {
  const auto px = [](Vector2i s) { return std::to_string(s.x) + "x" + std::to_string(s.y); };
  return px(t.from) + "_to_" + px(t.to);
}

using Layout = std::map<std::string, engine::ScreenRect>;

Layout layoutOf(engine::World& world) {
  Layout out;
  for (const game::TouchTarget& t : game::touchTargets(world)) out[t.name] = t.rect;
  return out;
}

// The layout after the change is the one a scene opened at the new shape has, and lies on
// the screen.
void expectSameLayout(const Layout& turned, const Layout& fresh, Vector2i screen) {
  ASSERT_FALSE(fresh.empty());
  for (const auto& [name, rect] : fresh) {
    const auto found = turned.find(name);
    ASSERT_NE(found, turned.end()) << name << " is not pressable after the change";
    const engine::ScreenRect& r = found->second;
    EXPECT_NEAR(r.min.x, rect.min.x, 0.5f) << name;
    EXPECT_NEAR(r.min.y, rect.min.y, 0.5f) << name;
    EXPECT_NEAR(r.max.x, rect.max.x, 0.5f) << name;
    EXPECT_NEAR(r.max.y, rect.max.y, 0.5f) << name;
    EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f &&
                r.max.y <= screen.y + 0.5f)
        << name << " is cut off";
  }
  EXPECT_EQ(turned.size(), fresh.size());
}

const auto kTurns = ::testing::Values(
    // A phone (390 x 844 page pixels at 3 device pixels each) opened upright, then turned.
    Turn{{1170, 2532}, {2532, 1170}},
    // A desktop window made fullscreen on an ultrawide screen, and back to a 4:3 one.
    Turn{{1280, 720}, {2560, 1080}}, Turn{{2560, 1080}, {1024, 768}});

class MenuScreenChangeTest : public testing_support::MenuSceneFixture,
                             public ::testing::WithParamInterface<Turn> {
 protected:
  void configure() override { platform().setScreenSize(GetParam().from); }
};

TEST_P(MenuScreenChangeTest, TheMenuIsLaidOutForTheNewShapeAtOnce) {
  settle();
  platform().setScreenSize(GetParam().to);
  step();
  const Layout turned = layoutOf(world());
  world().scenes().loadNow(1);
  step();
  settle();
  expectSameLayout(turned, layoutOf(world()), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Turns, MenuScreenChangeTest, kTurns,
                         [](const auto& info) { return nameOf(info.param); });

class StreetScreenChangeTest : public testing_support::PlaySceneFixture,
                               public ::testing::WithParamInterface<Turn> {
 protected:
  void configure() override { platform().setScreenSize(GetParam().from); }
  float cameraSize() { return engine::Camera::main(world())->orthographicSize; }
};

TEST_P(StreetScreenChangeTest, TheStreetBeforeARunIsLaidOutAndFramedForTheNewShape) {
  step(10);
  platform().setScreenSize(GetParam().to);
  step();
  const Layout turned = layoutOf(world());
  const float turnedCamera = cameraSize();
  world().scenes().loadNow(2);
  step();
  step(10);
  expectSameLayout(turned, layoutOf(world()), GetParam().to);
  EXPECT_EQ(turnedCamera, cameraSize()) << "the opening view of the new shape";
}

INSTANTIATE_TEST_SUITE_P(Turns, StreetScreenChangeTest, kTurns,
                         [](const auto& info) { return nameOf(info.param); });

class LeavingTheStreetTest : public testing_support::PlaySceneFixture {
 protected:
  engine::GameObject& pausePanel() { return *world().objectsNamed("PausePanel").front(); }
};

TEST_F(LeavingTheStreetTest, LeavingMidRunPausesWithThePanelUpAndComingBackKeepsIt) {
  startQuietRun();
  placeEnemy(-1, 40);
  step(5);
  ASSERT_FALSE(pausePanel().activeSelf());
  world().notifyApplicationPause(true);
  EXPECT_EQ(world().time().timeScale(), 0);
  EXPECT_TRUE(pausePanel().activeSelf());
  const float x = spawner(-1).lastNpc->transform().position().x;
  step(120);
  world().notifyApplicationPause(false);
  step(60);
  EXPECT_TRUE(pausePanel().activeSelf()) << "back to the pause panel";
  EXPECT_EQ(world().time().timeScale(), 0);
  EXPECT_EQ(spawner(-1).lastNpc->transform().position().x, x) << "nothing moved meanwhile";
  tapOn(piece("PausePanel", "Resume"));
  step(2);
  EXPECT_EQ(world().time().timeScale(), 1);
  EXPECT_FALSE(pausePanel().activeSelf());
}

TEST_F(LeavingTheStreetTest, OverTheGameOverPanelLeavingChangesNothing) {
  startRun();
  step();
  dieAndWaitForGameOver();
  ASSERT_TRUE(Manager::statics.instance->gameOverpanel->activeSelf());
  const double scale = world().time().timeScale();
  world().notifyApplicationPause(true);
  world().notifyApplicationPause(false);
  step();
  EXPECT_FALSE(pausePanel().activeSelf());
  EXPECT_EQ(world().time().timeScale(), scale);
}

// A fingertip is about 44 page pixels across: on a 844 x 390 phone (at one device pixel
// per page pixel) nothing in the street between runs or on an advert is smaller.
class StreetTouchTargetTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override { platform().setScreenSize({844, 390}); }
  void expectFingertipSized() {
    const auto targets = game::touchTargets(world());
    ASSERT_FALSE(targets.empty());
    for (const game::TouchTarget& t : targets) {
      EXPECT_GE(std::min(t.rect.width(), t.rect.height()), 44.0f) << t.name;
    }
  }
};

TEST_F(StreetTouchTargetTest, TheShopAndTheAdvertsCloseAreFingertipSized) {
  step(10);
  // An unowned weapon brings the shop's BUY button.
  tapOn(*world().find("NextWeapon"));
  step(2);
  ASSERT_TRUE(world().find("BuyButton") && world().find("BuyButton")->activeInHierarchy());
  expectFingertipSized();
  game::AdOverlay::open(world(), {"MainAds", 5, false});
  step(2);
  expectFingertipSized();
  std::vector<std::string> names;
  for (const game::TouchTarget& t : game::touchTargets(world())) names.push_back(t.name);
  EXPECT_EQ(names, std::vector<std::string>{"AdvertClose"}) << "the advert takes every tap";
}

}  // namespace
