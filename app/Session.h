#pragma once

#include "app/FrameTimes.h"
#include "app/FrameTrace.h"
#include "app/Options.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {
class Backend;
class FramePipeline;
class World;
}  // namespace engine

namespace app {

// One run of the game, stepped a frame at a time: by the desktop loop, or by the browser
// once per animation frame, which cannot wait in a loop of ours.
class Session {
 public:
  // Builds the world on `backend` with the store in `prefsFile` and the assets in `assets`,
  // and loads the first scene. The exit code instead when the run must not start. Headless
  // runs stop by themselves (60 s of game time unless the options say).
  static std::variant<std::unique_ptr<Session>, int> start(const Options& options,
                                                           const std::filesystem::path& assets,
                                                           const std::filesystem::path& prefsFile,
                                                           std::unique_ptr<engine::Backend> backend,
                                                           bool headlessRun);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One frame: the events, a change of background, every phase. False once the run is over:
  // its length reached, the window closed, or the game asked to end.
  bool stepFrame();
  // The game went to the background or came back: components store what must survive a
  // process the system may end. Repeating the current state does nothing.
  void setInBackground(bool inBackground);
  // Ends the run: the screenshot if asked, everything stored, the summary line printed.
  // Returns the exit code.
  int finish();

  // "summary: frames=... seconds=... scene=..." and the game's own keys.
  std::string summaryLine() const;
  engine::World& world() const { return *world_; }

 private:
  Session(const Options& options, std::unique_ptr<engine::Backend> backend, bool headlessRun);
  bool limitReached() const;

  Options options_;
  std::unique_ptr<engine::Backend> backend_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FramePipeline> frame_;
  bool unbounded_ = false;
  double secondsLimit_ = 0;
  long framesLimit_ = -1;
  long frames_ = 0;
  double seconds_ = 0;
  bool inBackground_ = false;
  bool window_ = false;
  FrameTimes frameTimes_;
  FrameTrace trace_;
  std::optional<int> exitCode_;  // set when the game itself asked to end
  bool finished_ = false;
};

}  // namespace app
