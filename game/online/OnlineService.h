#pragma once

#include "engine/platform/HttpClient.h"
#include "engine/scene/WorldSystem.h"
#include "game/online/BoardView.h"
#include "game/online/PlayerToken.h"
#include "game/online/UploadQueue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace game {

// The game's side of the online leaderboard: signs in by itself on first need, sends the
// proof of every new best (kept on disk until the service has taken it, retried with a
// growing wait), and fetches the board for the leaderboard panel. Every request runs off
// the frame and answers on it; nothing ever waits for the network. Without a configured
// service it does nothing, and the local game-services stand-in keeps the best.
class OnlineService final : public engine::WorldSystem {
 public:
  static constexpr const char* kTokenFile = "online-player.json";
  static constexpr const char* kQueueFolder = "online-uploads";
  // The first retry waits this long, each next one twice as long, up to the last.
  static constexpr double kFirstRetrySec = 2;
  static constexpr double kLongestRetrySec = 300;
  // How long the end of the process gives the uploads under way.
  static constexpr double kQuitGraceSec = 2;

  // A run's end and the replay that proves it.
  struct Proof {
    int score = 0;
    std::string replay;
  };

  explicit OnlineService(engine::World& world);

  static OnlineService& get(engine::World& world);

  // Talks to the service at `serverUrl` (http://host:port) through `http` from now on, on
  // every frame from here; an empty address keeps it off.
  void configure(const std::string& serverUrl, std::unique_ptr<engine::HttpClient> http);
  bool enabled() const { return http_ != nullptr; }

  // The frame loop's turn: answers that came, then the next request due.
  void tick();
  // The proof of a run that set a new best: on disk at once, sent when it can be.
  void submitRun(int score, const std::string& replayText);
  // Asks for the board; the panel shows the answer when it comes.
  void refreshBoard();
  const BoardView& board() const { return board_; }
  // The end of the process: what waits is sent, with a little time for it; whatever is
  // not through by then goes at the next launch.
  void finish(double graceSec = kQuitGraceSec);

  // The last new best's proof this launch, sent or not.
  const std::optional<Proof>& lastProof() const { return lastProof_; }
  const UploadQueue& queue() const { return *queue_; }
  const std::optional<PlayerToken>& player() const { return player_; }
  // For the cloud save and the analytics beside the board: the client requests go through,
  // a request to the service (signed in when the player is known), a sign-in asked for
  // without anything to upload, and the player a link code gave this device.
  engine::HttpClient* http() const { return http_.get(); }
  engine::HttpRequest request(const std::string& method, const std::string& path) const;
  void requestSignIn();
  void adoptPlayer(const PlayerToken& player);

  // When the next upload may go, in unscaled seconds of the world's clock.
  double nextAttemptSec() const { return nextAttemptSec_; }
  int failedAttempts() const { return failedAttempts_; }

 private:
  // Sends whatever is due: the sign-in first, then the board and the oldest upload.
  void next();
  void signIn();
  void uploadFront();
  void uploadAnswered(const std::string& uploadId, const engine::HttpResponse& response);
  void boardAnswered(const engine::HttpResponse& response);
  void retryLater(double retryAfterSec);
  double now() const;
  void log(const std::string& line) const;
  std::string url(const std::string& path) const;

  engine::World& world_;
  std::string server_;
  std::unique_ptr<engine::HttpClient> http_;
  std::filesystem::path tokenFile_;
  std::optional<PlayerToken> player_;
  std::unique_ptr<UploadQueue> queue_;
  BoardView board_;
  std::optional<Proof> lastProof_;
  bool signingIn_ = false;
  bool uploading_ = false;
  bool boardWanted_ = false;
  bool boardAsked_ = false;
  bool signInWanted_ = false;
  int failedAttempts_ = 0;
  double nextAttemptSec_ = 0;
};

}  // namespace game
