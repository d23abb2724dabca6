#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

// Whether a stand-in ad network has an advert when asked: always, never, or at a seeded
// rate (`AdSettings::fillRate` of the loads, drawn from `fillSeed`).
enum class AdFill { always, never, rate };

// The ad networks: what the game sends them and reports of them, and how our local
// stand-ins of them behave, so tests and a designer can script them.
struct AdSettings {
  std::string mainNetworkName;  // the short names the analytics events carry
  std::string backupNetworkName;
  std::string mainInterstitialId;  // the main network's unit identifiers
  std::string mainRewardedId;
  std::string backupGameId;  // the backup network's game and placement identifiers
  std::string backupRewardedPlacement;
  int loadFrames = 30;  // frames of the game's loop a load takes
  AdFill mainFill = AdFill::always;
  AdFill backupReadiness = AdFill::always;
  double fillRate = 1;
  std::uint64_t fillSeed = 1;
  double videoSeconds = 5;  // the advert's countdown, in real time
  double interstitialSeconds = 3;
};

// Values a designer or the publisher sets, read once from assets/settings.json.
struct Settings {
  static constexpr const char* kFile = "settings.json";

  std::string packageIdentifier;
  std::string leaderboardId;
  std::string developerStoreUrl;
  std::string privacyPolicyUrl;
  std::string gameServicesFile;  // where the local game-services stand-in keeps scores
  std::string analyticsFile;     // where the local analytics stand-in sends events
  // The online leaderboard service (http://host:port); empty: the local stand-in alone.
  std::string onlineServer;
  std::vector<int> levelsEnemiesCounter;  // kills that win each level
  AdSettings ads;

  // Loaded on first use; every problem is logged, and a missing or malformed value is
  // left empty. The game does not start with a broken file (see RequiredAssets).
  static const Settings& get(engine::World& world);
  // The same, to change before anything reads it: tests script the ad networks here.
  static Settings& edit(engine::World& world);
  // The settings in `text`, and one line in `problems` per thing wrong with it.
  static Settings parse(std::string_view text, std::vector<std::string>& problems);
};

}  // namespace game
