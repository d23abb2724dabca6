#pragma once

#include "engine/backend/web/WebPlatform.h"
#include "engine/frame/Backend.h"
#include "engine/math/Vector2.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct EmscriptenVisibilityChangeEvent;
union SDL_Event;

namespace engine {

class SdlBackend;

// The browser runtime, over the SDL one: the window is the page's canvas, sized by the
// page; a touch is one tap where it lands, never a mouse press as well; frames come from
// the browser's animation frames, and one that comes before the scene's frame rate asks is
// skipped rather than waited for; a hidden tab, or a phone held upright behind the page's
// "turn your phone", is the game gone to the background.
class WebBackend final : public Backend {
 public:
  // Called when the game goes out of the player's sight (the tab hidden, the phone turned
  // upright) or comes back. A hidden page draws no more frames, so this comes at once,
  // from the browser's event, between two frames.
  using VisibilityListener = std::function<void(bool away)>;
  // Touch starts remembered for taps(): the last few only.
  static constexpr std::size_t kTapsKept = 32;

  // Opens the canvas; null (with the reason in `error`) when the browser gives no renderer.
  static std::unique_ptr<WebBackend> create(const std::string& title, std::string* error);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  Platform& platform() override { return platform_; }
  WebPlatform& webPlatform() { return platform_; }
  void attach(FramePipeline& frame) override;
  bool pollEvents(FramePipeline& frame) override;
  double frameDeltaSec(World& world) override;
  FrameRenderer* renderer() override;
  bool inBackground() const override;

  // Whether the scene's frame rate asks for a frame now (a 30 fps menu on a 60 Hz screen
  // takes every other animation frame).
  bool frameDue(World& world) const;
  // Whether the player cannot see the game: the tab is hidden or the page asks for the
  // phone to be turned. Looks at the page each call (once an animation frame); no frame
  // is stepped meanwhile.
  bool awayFromGame();
  // Where the tiles and sounds made are kept for the next visit (see SdlBackend).
  void keepMadeThingsIn(const std::filesystem::path& root);
  // The last touch starts, in page pixels, oldest first.
  const std::deque<Vector2i>& taps() const { return taps_; }
  void setVisibilityListener(VisibilityListener listener) {
    visibilityListener_ = std::move(listener);
  }

 private:
  explicit WebBackend(std::unique_ptr<SdlBackend> sdl);
  static int onVisibilityChange(int eventType, const EmscriptenVisibilityChangeEvent* event,
                                void* self);
  static int rememberTap(void* self, SDL_Event* event);
  void setAway(bool hidden, bool upright);

  std::unique_ptr<SdlBackend> sdl_;
  WebPlatform platform_;
  VisibilityListener visibilityListener_;
  bool hidden_ = false;
  bool upright_ = false;
  std::deque<Vector2i> taps_;
  double lastFrameMs_ = 0;  // 0 before the first frame and after the game comes back
};

}  // namespace engine
