#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

// Every key the game keeps in the preference store, with its type and the value an
// absent key reads as. Readers and writers go through these, never through raw strings.
namespace game::prefs {

struct IntKey {
  std::string_view name;
  int fallback = 0;
};
struct TextKey {
  std::string_view name;
};
// A key formed by appending a decimal number to a prefix: "UnlockLevel" + 3.
struct IndexedIntKey {
  std::string_view prefix;
  int fallback = 0;
  std::string operator()(int n) const { return std::string(prefix) + std::to_string(n); }
};

// Balances and records.
inline constexpr IntKey coins{"coins"};  // main-menu balance
inline constexpr IntKey coin{"coin"};    // play-scene balance, mirror of Globals::statics.coin
inline constexpr IntKey best{"Best"};    // best timer-mode score
inline constexpr IntKey currentWeapon{"currentWeapon"};  // catalogue id of the weapon in use
// The fighter colour in use, by its index on the menu's colour page.
inline constexpr IntKey currentColor{"currentColor"};
// Ownership and unlock flags (1 = yes).
inline constexpr IndexedIntKey weapon{"weapon"};
inline constexpr IndexedIntKey weaponPurchaseInfo{"weaponPurchaseInfo"};
inline constexpr IndexedIntKey outfitPurchaseInfo{"outfitPurchaseInfo"};
inline constexpr IndexedIntKey hatPurchaseInfo{"hatPurchaseInfo"};
inline constexpr IndexedIntKey color{"color"};
inline constexpr IndexedIntKey unlockLevel{"UnlockLevel"};
// First-time milestones.
inline constexpr IntKey isFirst{"IsFirst"};
inline constexpr IntKey menuScreen{"MenuScreen"};
inline constexpr IntKey splashScreen{"SplashScreen"};
inline constexpr IntKey survivalMode{"SurvivalMode"};
inline constexpr IntKey levelMode{"LevelMode"};
inline constexpr IntKey tap{"tap"};
// Settings (1 = muted).
inline constexpr IntKey music{"music"};
inline constexpr IntKey sound{"sound"};
// 1: no camera shake and no screen-filling bursts, for players who get motion-sick.
inline constexpr IntKey reducedMotion{"reducedMotion"};
// Daily reward.
inline constexpr TextKey dailyReward{"DailyReward"};
inline constexpr IntKey consecutiveDailyRewardCount{"ConsecutiveDailyRewardCount"};
inline constexpr IntKey welcomePush{"WelcomePush"};

int read(engine::World& world, IntKey key);
int read(engine::World& world, const IndexedIntKey& key, int n);
std::string read(engine::World& world, TextKey key);
void write(engine::World& world, IntKey key, int value);
void write(engine::World& world, const IndexedIntKey& key, int n, int value);
void write(engine::World& world, TextKey key, std::string value);

}  // namespace game::prefs
