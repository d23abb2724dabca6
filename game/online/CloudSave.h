#pragma once

#include "engine/scene/WorldSystem.h"
#include "game/online/SaveDocument.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class World;
struct HttpResponse;
}  // namespace engine

namespace game {

class OnlineService;

// The player's progress kept with the online service, so every device of the player ends
// with all of it (SaveDocument.h has the rules). At launch the save is pulled before the
// menu shows balances (the splash waits for it up to a second, then the game plays on the
// local save and merges when the answer comes); after every flush of the preferences that
// changed what is kept, it is pushed off the frame. This device's running totals of coins
// earned and spent, read from how the balances moved, live in a file beside the
// preferences, so what a device did offline goes out at its next chance, once.
class CloudSave final : public engine::WorldSystem {
 public:
  static constexpr const char* kStateFile = "cloud-save.json";
  static constexpr double kLaunchWaitSec = 1;
  static constexpr double kPullEverySec = 60;
  static constexpr double kFirstRetrySec = 2;
  static constexpr double kLongestRetrySec = 300;
  static constexpr double kQuitGraceSec = 2;

  explicit CloudSave(engine::World& world);
  static CloudSave& get(engine::World& world);

  // Starts syncing through the online service (already configured) from this frame on;
  // `redeemCode` links this device to the player that showed it, `showLinkCode` asks for
  // a code for another device (logged).
  void start(const std::string& redeemCode = {}, bool showLinkCode = false);
  bool enabled() const { return started_; }

  // The frame loop's turn (after the online service's answers).
  void tick();
  // Whether the menu may show: the launch pull has answered, failed, or had its second.
  bool launchSettled() const;

  const std::string& deviceId() const { return deviceId_; }
  long long version() const { return version_; }
  // The link code the service gave, once it has.
  const std::string& linkCode() const { return linkCode_; }
  // A link code is still to be redeemed.
  bool linking() const { return !redeemCode_.empty(); }
  // The end of the process: the last changes are pushed in the time the online service
  // gives its requests.
  void finish(double graceSec = kQuitGraceSec);
  // What this device holds and has done, as it would push it.
  SaveDocument local() const;

 private:
  void load();
  void save() const;
  void writeState(const nlohmann::json& state) const;
  void writeStateWithApplying(const nlohmann::json& applying) const;
  // Folds how the balances moved since last seen into this device's totals; false while
  // the first launch's setup has not run yet.
  bool observe();
  bool pushWanted() const;
  // Nothing left to send or merge.
  bool settled() const;
  void pull();
  void push();
  void redeem();
  void askLinkCode();
  // A pull's answer (`pushedSeq` -1) or a push's, of the totals up to `pushedSeq`.
  void answered(const engine::HttpResponse& response, long long pushedSeq);
  // A save from the service, merged into the preferences once no street is open.
  void applyWhenSafe();
  void retryLater();
  double now() const;
  void log(const std::string& line) const;

  engine::World& world_;
  std::filesystem::path stateFile_;
  bool started_ = false;
  std::string deviceId_;
  DeviceLedger own_;
  std::map<std::string, long long, std::less<>> baseline_;  // balances as last seen
  long long pushedSeq_ = -1;
  long long version_ = 0;
  // The last save the service answered, and one waiting to be merged into the preferences.
  std::optional<SaveDocument> server_;
  std::optional<SaveDocument> toApply_;

  double launchSec_ = 0;
  bool launchAnswered_ = false;
  bool flushed_ = false;
  bool inFlight_ = false;
  std::string redeemCode_;
  bool linkCodeWanted_ = false;
  std::string linkCode_;
  double nextPullSec_ = 0;
  double nextAttemptSec_ = 0;
  int failures_ = 0;
};

}  // namespace game
