// The menu fits every screen shape from 4:3 to 21:9: each page's buttons lie on screen,
// none covers another, and none reaches under the top bar. Each page is also written as
// a PNG under the build folder, for looking at.
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"
#include "support/MenuSceneFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::ScreenRect;

struct Screen {
  int width, height;
};

class MenuLayoutTest : public testing_support::MenuSceneFixture,
                       public ::testing::WithParamInterface<Screen> {
 protected:
  void configure() override { platform().setScreenSize({GetParam().width, GetParam().height}); }

  // Every button a tap could press on the current page, with its rect.
  std::vector<std::pair<std::string, ScreenRect>> buttons() {
    std::vector<std::pair<std::string, ScreenRect>> out;
    for (engine::Button* b : world().findObjectsOfType<engine::Button>()) {
      if (!b->pressable()) continue;
      if (auto* r = b->gameObject().getComponent<engine::RectTransform>())
        out.emplace_back(b->gameObject().name(), r->screenRect());
    }
    return out;
  }

  static bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
  }

  void checkPage(const std::string& page) {
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    const ScreenRect bar = object("TopBar").getComponent<engine::RectTransform>()->screenRect();
    const auto all = buttons();
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto& [name, r] = all[i];
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= w && r.max.y <= h)
          << page << ": " << name << " leaves the screen";
      const bool inBar = r.max.y <= bar.max.y + 0.5f;
      EXPECT_TRUE(inBar || r.min.y >= bar.max.y - 0.5f)
          << page << ": " << name << " is under the bar";
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        EXPECT_FALSE(overlap(r, all[j].second))
            << page << ": " << name << " covers " << all[j].first;
      }
    }
    // The fighter needs the space left of the panels.
    const ScreenRect area = object("PanelArea").getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(area.min.x, w * 0.3f) << page;

    const auto dir = std::filesystem::path(SIDESTRIKE_BINARY).parent_path() / "menu-screens";
    std::filesystem::create_directories(dir);
    const std::string file = page + "-" + std::to_string(GetParam().width) + "x" +
                             std::to_string(GetParam().height) + ".png";
    std::string error;
    EXPECT_TRUE(
        engine::saveScreenshot(world(), dir / file, {GetParam().width, GetParam().height}, &error))
        << error;
  }
};

TEST_P(MenuLayoutTest, EveryPageFitsWithoutOverlaps) {
  store().setInt("coins", 180);
  settle();
  checkPage("play");
  for (const char* tab : {"LEVELSTab", "COLOURSTab", "WEAPONSTab"}) {
    tap(tab);
    settle();
    // Something not owned, so the page shows its buy button and the fighter previews it.
    if (std::string(tab) == "COLOURSTab") tap("Colour5");
    if (std::string(tab) == "WEAPONSTab") tap("Weapon5");
    settle();
    checkPage(std::string(tab).substr(0, std::string(tab).size() - 3));
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, MenuLayoutTest,
                         ::testing::Values(Screen{1024, 768}, Screen{1280, 720}, Screen{1600, 900},
                                           Screen{2340, 1080}, Screen{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
