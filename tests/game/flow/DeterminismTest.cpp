// A seeded minute of autoplay always plays the same: the frame-by-frame state (every
// fighter's position and states, the score, both coin balances) folds into a hash that is
// compared with a stored value.
//
// When a change is meant to alter play (a new wave, a tuned speed, another draw from the
// random generator), this test fails and prints each case's new hash and kill count: put
// them in kCases below, and say in the commit message what changed in play and why. A
// change that is not meant to alter play must leave the values as they are.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAndGameStateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using game::Globals;
using Manager = game::MenuAndGameStateManager;

constexpr double kFrameSec = 1.0 / 60.0;
constexpr int kMinute = 60 * 60;

// FNV-1a, 64 bits: the same text gives the same value on every machine and compiler.
class TraceHash {
 public:
  void add(const std::string& text) {
    for (const char c : text) {
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001b3ULL;
    }
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Thousandths, as an integer: float noise below that does not count, and the text of an
// integer has one spelling everywhere.
std::string milli(double v) { return std::to_string(std::llround(v * 1000)); }

std::string hex(std::uint64_t v) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

// One frame's state as text. Fighters are listed in sorted order, so neither creation
// order nor where an object lives in memory can change the text.
std::string frameState(engine::World& world) {
  std::vector<std::string> fighters;
  for (const game::CharacterController* f : world.findObjectsOfType<game::CharacterController>()) {
    const engine::Vector3 p = f->transform().position();
    fighters.push_back((f->isPlayer ? "P " : "E ") + milli(p.x) + ' ' + milli(p.y) + ' ' +
                       std::to_string(f->state) + ' ' + f->playerState + ' ' +
                       f->gameObject().tag());
  }
  std::sort(fighters.begin(), fighters.end());
  std::string text = "scene " + std::to_string(world.scenes().activeIndex()) + " state " +
                     std::to_string(Manager::statics.state) + " score " +
                     std::to_string(Globals::statics.currentScore) + " coin " +
                     std::to_string(Globals::statics.coin) + " coins " +
                     std::to_string(world.store().getInt("coins")) + '\n';
  for (const std::string& line : fighters) text += line + '\n';
  return text;
}

struct MinuteCase {
  const char* name;
  int startScene;  // 1 the menu, 2 the street in timer mode
  int level;       // the level the menu autoplay taps, 0 for timer mode
  std::uint64_t hash;
  long kills;  // a minute that kills nobody would pin little
};

// A game played by --autoplay in a world of its own, stepped in frames of 1/60 s like
// every scenario. Returns the hash of every frame's state.
std::uint64_t playMinute(const MinuteCase& c, std::uint64_t seed, long& kills) {
  game::resetGameStatics();
  engine::HeadlessBackend backend;
  engine::WorldOptions options;
  options.seed = seed;
  options.assetsDir = SIDESTRIKE_ASSETS_DIR;
  engine::World world(backend.platform(), options);
  engine::FramePipeline frame(world, backend);
  game::registerGame(world);
  game::setAutoplay(true, c.level);
  world.scenes().loadNow(c.startScene);
  TraceHash hash;
  for (int i = 0; i < kMinute; ++i) {
    frame.step(kFrameSec);
    hash.add(frameState(world));
  }
  kills = game::GameStats::statics.kills;
  world.shutdown();
  game::resetGameStatics();
  return hash.value();
}

void PrintTo(const MinuteCase& c, std::ostream* out) { *out << c.name; }

class DeterminismTest : public ::testing::TestWithParam<MinuteCase> {};

TEST_P(DeterminismTest, ASeededMinuteOfAutoplayPlaysAsStored) {
  const MinuteCase& c = GetParam();
  long kills = 0;
  const std::uint64_t hash = playMinute(c, 42, kills);
  EXPECT_EQ(kills, c.kills);
  EXPECT_EQ(hex(hash), hex(c.hash)) << "play changed; if that is meant, store the new hash";
}

const MinuteCase kCases[] = {
    {"StreetInTimerMode", 2, 0, 0x3f6f210679f6e640, 67},
    {"LevelOneFromTheMenu", 1, 1, 0x302afc33c9e9e5c1, 14},
};

INSTANTIATE_TEST_SUITE_P(Minutes, DeterminismTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything one game leaves in the game's statics is put back before the next: a minute
// played after another plays like the first, and another seed plays differently.
TEST(DeterminismAcrossGamesTest, AGameAfterAnotherPlaysLikeTheFirst) {
  long kills = 0;
  const std::uint64_t first = playMinute(kCases[0], 42, kills);
  const std::uint64_t otherSeed = playMinute(kCases[0], 7, kills);
  playMinute(kCases[1], 42, kills);
  EXPECT_EQ(hex(playMinute(kCases[0], 42, kills)), hex(first));
  EXPECT_NE(otherSeed, first);
}

}  // namespace
