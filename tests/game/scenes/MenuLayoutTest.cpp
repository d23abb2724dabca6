// The menu fits every screen shape from 4:3 to 21:9, in small steps, and a 844x390 phone:
// on each page every button lies on screen, none covers another or reaches under the top
// bar (nor, on the play page, the platform's toast), the panel keeps its rim on screen, and the
// menu fighter with what he holds stays in the space left of the panels. Weapon names fit their
// tiles with a margin, level locks keep inside their tiles and off the digits, and every colour
// swatch stands out from its tile. On the phone every touch target is at least 44 px each way. The
// pages at 1280x720, 2040x1080 and 844x390 are written as PNGs under the build folder.
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/backend/sdl/SdlToast.h"
#include "engine/math/Color.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/MenuSceneFixture.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::ScreenRect;
using engine::Vector2;

struct Screen {
  int width, height;
};

// The phone the touch sizes are checked on.
constexpr Screen kPhone{844, 390};
constexpr float kTouchPx = 44;
constexpr float kLeastNamePx = 12;

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
         b.min.y < a.max.y - 0.5f;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer, float slack = 0.5f) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

float luminance(engine::Color c) {
  auto channel = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrast(engine::Color a, engine::Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class MenuLayoutTest : public testing_support::MenuSceneFixture,
                       public ::testing::WithParamInterface<Screen> {
 protected:
  void configure() override { platform().setScreenSize({GetParam().width, GetParam().height}); }

  bool onPhone() const {
    return GetParam().width == kPhone.width && GetParam().height == kPhone.height;
  }
  ScreenRect rectOf(const engine::GameObject& o) {
    return o.getComponent<engine::RectTransform>()->screenRect();
  }
  ScreenRect screen() const {
    return {{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  }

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

  // The box a text's glyphs are drawn in, measured with the font it is drawn with.
  ScreenRect glyphs(const engine::GameObject& o) {
    const auto& t = *o.getComponent<engine::UiText>();
    const auto* r = o.getComponent<engine::RectTransform>();
    const ScreenRect box = r->screenRect();
    const float scale = (box.max.y - box.min.y) / r->sizeDelta.y;
    const int px = static_cast<int>(std::lround(t.fontSize * scale));
    const int outline = static_cast<int>(std::lround(t.outlineWidth * scale));
    TTF_Font* font = fonts_.font(t.font, px, outline);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, t.text.c_str(), &w, &h) != 0) ADD_FAILURE() << "no font";
    const Vector2 c = box.center();
    return {{c.x - static_cast<float>(w) / 2, c.y - static_cast<float>(h) / 2},
            {c.x + static_cast<float>(w) / 2, c.y + static_cast<float>(h) / 2}};
  }
  float glyphPx(const engine::GameObject& o) {
    const auto* r = o.getComponent<engine::RectTransform>();
    const ScreenRect box = r->screenRect();
    return o.getComponent<engine::UiText>()->fontSize * (box.max.y - box.min.y) / r->sizeDelta.y;
  }

  // The platform toast's box on this screen ("no connection" is the longest one shown).
  ScreenRect toast() {
    engine::DrawList list;
    engine::addToast(list, "Sorry, Not Network Connection", 0,
                     {GetParam().width, GetParam().height});
    const auto& quad = list.commands.front().quad;
    ScreenRect r{quad.corners[0], quad.corners[0]};
    for (const Vector2 p : quad.corners) {
      r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
      r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
  }

  // Where the menu fighter and his weapon are drawn, through the menu camera.
  ScreenRect fighterOnScreen() {
    auto* camera = engine::Camera::main(world());
    const engine::Vector2i size{GetParam().width, GetParam().height};
    ScreenRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (auto* s : object("MenuFighter").getComponentsInChildren<engine::SpriteRenderer>()) {
      if (!s->enabled() || !s->visible || !s->sprite) continue;
      const engine::Matrix4 m = s->transform().localToWorld();
      const auto b = s->sprite->bounds();
      for (const Vector2 corner :
           {b.min(), b.max(), Vector2{b.min().x, b.max().y}, Vector2{b.max().x, b.min().y}}) {
        const Vector2 p =
            camera->worldToScreen(m.transformPoint({corner.x, corner.y, 0}).xy(), size);
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
      }
    }
    return r;
  }

  void checkPage(const std::string& page) {
    const ScreenRect bar = rectOf(object("TopBar"));
    const ScreenRect toastBox = toast();
    const auto all = buttons();
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto& [name, r] = all[i];
      EXPECT_TRUE(inside(r, screen(), 0)) << page << ": " << name << " leaves the screen";
      const bool inBar = r.max.y <= bar.max.y + 0.5f;
      EXPECT_TRUE(inBar || r.min.y >= bar.max.y - 0.5f)
          << page << ": " << name << " is under the bar";
      // The "no connection" toast of the video button comes up over the play page.
      if (page == "play") {
        EXPECT_FALSE(overlap(r, toastBox)) << page << ": " << name << " is under the toast";
      }
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        EXPECT_FALSE(overlap(r, all[j].second))
            << page << ": " << name << " covers " << all[j].first;
      }
      if (onPhone()) {
        EXPECT_GE(r.max.x - r.min.x, kTouchPx - 0.01f) << page << ": " << name << " too narrow";
        EXPECT_GE(r.max.y - r.min.y, kTouchPx - 0.01f) << page << ": " << name << " too low";
      }
    }
    // The page's panel keeps its rim on screen; the fighter needs the space left of it.
    const ScreenRect area = rectOf(object("PanelArea"));
    EXPECT_GT(area.min.x, static_cast<float>(GetParam().width) * 0.3f) << page;
    for (const char* panel : {"PlayPanel", "LevelsPanel", "ColoursPanel", "WeaponsPanel"}) {
      engine::GameObject& p = object(panel);
      if (p.activeInHierarchy()) {
        EXPECT_TRUE(inside(rectOf(p), screen(), 0)) << page << ": the panel is cut";
      }
    }
    // The fighter and what he holds, inside the space left of the panels and under the
    // balances and the video button.
    const ScreenRect figure = fighterOnScreen();
    const ScreenRect room{{0, rectOf(object("VideoButton")).max.y}, {area.min.x, screen().max.y}};
    EXPECT_TRUE(inside(figure, room, 1))
        << page << ": the fighter reaches " << figure.min.x << "," << figure.min.y << " .. "
        << figure.max.x << "," << figure.max.y << " out of " << room.min.x << "," << room.min.y
        << " .. " << room.max.x << "," << room.max.y;
    save(page);
  }

  void save(const std::string& page) {
    const bool kept = (GetParam().width == 1280 && GetParam().height == 720) ||
                      (GetParam().width == 2040 && GetParam().height == 1080) || onPhone();
    if (!kept) return;
    const auto dir = std::filesystem::path(SIDESTRIKE_BINARY).parent_path() / "menu-screens";
    std::filesystem::create_directories(dir);
    const std::string file = page + "-" + std::to_string(GetParam().width) + "x" +
                             std::to_string(GetParam().height) + ".png";
    std::string error;
    EXPECT_TRUE(
        engine::saveScreenshot(world(), dir / file, {GetParam().width, GetParam().height}, &error))
        << error;
  }

  void checkWeaponLabels() {
    for (int i = 0; i < 12; ++i) {
      engine::GameObject& tile = object("Weapon" + std::to_string(i));
      engine::GameObject* name = tile.findChild("Name");
      ASSERT_NE(name, nullptr);
      const ScreenRect box = rectOf(tile);
      const ScreenRect text = glyphs(*name);
      const float margin = std::max(3.0f, (box.max.x - box.min.x) * 0.03f);
      const ScreenRect room{{box.min.x + margin, box.min.y}, {box.max.x - margin, box.max.y}};
      const std::string label = name->getComponent<engine::UiText>()->text;
      EXPECT_TRUE(inside(text, room, 0)) << label << " overruns its tile";
      if (onPhone()) {
        EXPECT_GE(glyphPx(*name), kLeastNamePx) << label << " is too small";
      }
      engine::GameObject* owned = tile.findChild("Owned");
      ASSERT_NE(owned, nullptr);
      EXPECT_FALSE(overlap(rectOf(*owned), text)) << "the owned mark covers " << label;
    }
  }

  void checkLevelLocks() {
    for (int key = 0; key < 50; ++key) {
      engine::GameObject& tile = object("Level" + std::to_string(key + 1));
      engine::GameObject* lock = tile.children().empty() ? nullptr : tile.children().front();
      ASSERT_NE(lock, nullptr);
      const auto* tileArt = tile.getComponent<engine::UiImage>();
      const auto* lockArt = lock->getComponent<engine::UiImage>();
      ASSERT_TRUE(tileArt && lockArt);
      // Drawn in the tile's own rounded shape, within its rect: no square corners outside.
      EXPECT_EQ(lockArt->sprite, tileArt->sprite) << "lock " << key + 1 << " is not tile-shaped";
      EXPECT_TRUE(inside(rectOf(*lock), rectOf(tile))) << "lock " << key + 1;
      engine::GameObject* padlock = lock->findChild("Padlock");
      engine::GameObject* number = tile.findChild("Number");
      ASSERT_TRUE(padlock && number);
      EXPECT_FALSE(overlap(rectOf(*padlock), glyphs(*number)))
          << "the padlock covers the digits of " << key + 1;
      EXPECT_TRUE(inside(rectOf(*padlock), rectOf(tile))) << "padlock " << key + 1;
    }
  }

  void checkSwatches() {
    for (int i = 0; i < 12; ++i) {
      engine::GameObject& tile = object("Colour" + std::to_string(i));
      engine::GameObject* figure = tile.findChild("Figure");
      ASSERT_NE(figure, nullptr);
      const engine::Color swatch = figure->getComponent<engine::UiImage>()->color;
      const engine::Color behind = tile.getComponent<engine::UiImage>()->color;
      EXPECT_GE(contrast(swatch, behind), 2.5f) << "colour " << i << " melts into its tile";
    }
  }

  engine::SdlFontLibrary fonts_;
};

TEST_P(MenuLayoutTest, EveryPageFitsWithoutOverlaps) {
  store().setInt("coins", 180);
  store().setInt("weapon1", 1);  // owned marks on some tiles, prices on the others
  settle();
  checkPage("play");
  for (const char* tab : {"LEVELSTab", "COLOURSTab", "WEAPONSTab"}) {
    tap(tab);
    settle();
    // Something not owned, so the page shows its buy button and the fighter previews it;
    // the reaper is the longest blade, raised highest.
    if (std::string(tab) == "COLOURSTab") tap("Colour11");
    if (std::string(tab) == "WEAPONSTab") tap("Weapon5");
    settle();
    checkPage(std::string(tab).substr(0, std::string(tab).size() - 3));
    if (std::string(tab) == "LEVELSTab") checkLevelLocks();
    if (std::string(tab) == "COLOURSTab") checkSwatches();
    if (std::string(tab) == "WEAPONSTab") checkWeaponLabels();
  }
}

// Every width-to-height ratio from 4:3 to 21:9 in steps of 0.025, and the screens players
// have: a 1080p desktop's maximised window, wide phones, a 844x390 phone.
std::vector<Screen> screens() {
  std::vector<Screen> out;
  for (int step = 0;; ++step) {
    const double ratio = 4.0 / 3.0 + 0.025 * step;
    if (ratio > 21.0 / 9.0 + 1e-9) break;
    out.push_back({static_cast<int>(std::lround(720 * ratio)), 720});
  }
  for (Screen s : {Screen{1280, 720}, Screen{2040, 1080}, Screen{1920, 1017}, Screen{2400, 1080},
                   Screen{1024, 768}, Screen{2520, 1080}, kPhone}) {
    out.push_back(s);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, MenuLayoutTest, ::testing::ValuesIn(screens()),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
