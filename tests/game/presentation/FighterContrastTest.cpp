// Every fighter stands apart from every one of the fifteen backdrops. Measured on the
// game's own screenshots at a run's camera: the street drawn with one fighter and without
// him; along his outline each backdrop pixel must have, close inside the outline, a pixel
// of the fighter at a luminance contrast of at least 3:1 (the figure's edge can be seen).
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/math/Color.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/SpawnBackgrounds.h"
#include "game/scenes/FighterBuilder.h"
#include "support/PlaySceneFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Vector2i kShot{960, 540};
// How far inside the outline the contrasting pixel may be: the rim's width at this size.
constexpr int kReachPx = 3;
constexpr float kLeastContrast = 3;
constexpr float kLeastSeparated = 0.9f;

// Where pixel (x, y) of a picture `w` wide is kept.
std::size_t cell(int x, int y, int w) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

struct Picture {
  int w = 0, h = 0;
  std::vector<Color> pixels;
  const Color& at(int x, int y) const { return pixels[cell(x, y, w)]; }
};

float luminance(const Color& c) {
  auto channel = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrast(const Color& a, const Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool differs(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.06f;
}

// The share of the figure's outline (where he ends and the backdrop begins) that shows.
float separated(const Picture& with, const Picture& without) {
  const int w = with.w, h = with.h;
  std::vector<bool> mask(cell(0, h, w));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) mask[cell(x, y, w)] = differs(with.at(x, y), without.at(x, y));
  }
  auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[cell(x, y, w)]; };
  int outline = 0, seen = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A backdrop pixel just outside the figure.
      if (in(x, y) || !(in(x - 1, y) || in(x + 1, y) || in(x, y - 1) || in(x, y + 1))) continue;
      ++outline;
      float best = 1;
      for (int dy = -kReachPx; dy <= kReachPx; ++dy) {
        for (int dx = -kReachPx; dx <= kReachPx; ++dx) {
          if (in(x + dx, y + dy))
            best = std::max(best, contrast(with.at(x + dx, y + dy), without.at(x, y)));
        }
      }
      seen += best >= kLeastContrast;
    }
  }
  return outline == 0 ? 0 : static_cast<float>(seen) / static_cast<float>(outline);
}

class FighterContrastTest : public testing_support::PlaySceneFixture,
                            public ::testing::WithParamInterface<int> {
 protected:
  void configure() override {
    platform().setScreenSize(kShot);
    game::SpawnBackgrounds::statics.countBg = GetParam();
  }

  Picture shoot(const std::string& name) {
    const auto dir = std::filesystem::path(SIDESTRIKE_BINARY).parent_path() / "contrast-shots";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    std::string error;
    EXPECT_TRUE(saveScreenshot(world(), file, kShot, &error)) << error;
    Picture out;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
      ADD_FAILURE() << "cannot read " << file;
      return out;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    out.w = rgba->w;
    out.h = rgba->h;
    out.pixels.resize(cell(0, out.h, out.w));
    const auto channel = [](Uint8 v) { return static_cast<float>(v) / 255.0f; };
    for (int y = 0; y < out.h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(rgba->pixels) +
                         static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(rgba->pitch);
      for (int x = 0; x < out.w; ++x) {
        const Uint8* p = row + static_cast<std::ptrdiff_t>(4) * x;
        out.pixels[cell(x, y, out.w)] = {channel(p[0]), channel(p[1]), channel(p[2]), 1};
      }
    }
    SDL_FreeSurface(rgba);
    return out;
  }

  // The figure only: a portrait over an enemy's head is a badge of its own.
  static void show(CharacterController& f, bool shown) {
    for (auto* s : f.gameObject().getComponentsInChildren<SpriteRenderer>()) {
      bool portrait = false;
      for (const GameObject* o = &s->gameObject(); o; o = o->parent()) {
        portrait = portrait || (f.profilePicture && o == f.profilePicture.get());
      }
      s->visible = shown && !portrait;
    }
  }
};

TEST_P(FighterContrastTest, EveryFighterStandsApartFromTheBackdrop) {
  CharacterController& crimson = placeEnemy(1, 22);
  CharacterController& violet = placeEnemy(-1, 22);
  crimson.state = violet.state = 4;  // held where they stand
  // The camera of a run, as it follows the fighter's head.
  Camera& camera = *Camera::main(world());
  camera.orthographicSize = 38;
  const Vector3 p = player().transform().position();
  camera.transform().setPosition({p.x, 5.05f, camera.transform().position().z});
  step(2);
  const std::vector<std::pair<const char*, CharacterController*>> fighters{
      {"player", &player()}, {"crimson", &crimson}, {"violet", &violet}};
  for (const auto& [name, f] : fighters) show(*f, false);
  const std::string backdrop = "backdrop" + std::to_string(GetParam());
  const Picture empty = shoot(backdrop + "-empty");
  for (const auto& [name, f] : fighters) {
    show(*f, true);
    const float seen = separated(shoot(backdrop + "-" + name), empty);
    show(*f, false);
    std::printf("%s %s: %.2f of the outline seen\n", backdrop.c_str(), name,
                static_cast<double>(seen));
    EXPECT_GE(seen, kLeastSeparated) << name << " melts into " << backdrop;
  }
}

INSTANTIATE_TEST_SUITE_P(Backdrops, FighterContrastTest, ::testing::Range(0, 15),
                         [](const auto& info) { return "backdrop" + std::to_string(info.param); });

}  // namespace
