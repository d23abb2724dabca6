#pragma once

#include "engine/backend/sdl/SdlControllers.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/frame/Backend.h"
#include "engine/render/FrameRenderer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Input;
class SdlDrawListExecutor;

// The desktop runtime: a resizable, high-DPI window with an accelerated renderer
// (software if none), taps from mouse clicks and touches, keys, game controllers (plugged
// in or out at any time), and focus changes, all pushed into the frame's input as events.
class SdlBackend final : public Backend, private FrameRenderer {
 public:
  // Called with true when the window loses focus, false when it regains it (audio pauses).
  using FocusListener = std::function<void(bool inBackground)>;

  // Opens the window; null (with the reason in `error`) when there is no display.
  static std::unique_ptr<SdlBackend> create(const std::string& title, std::string* error = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  Platform& platform() override { return platform_; }
  // Starts opening the sound output, off the game's thread (the game carries on silent
  // without one), and pauses it while the window is in the background.
  void attach(FramePipeline& frame) override;
  bool pollEvents(FramePipeline& frame) override;
  double frameDeltaSec(World& world) override;
  FrameRenderer* renderer() override { return this; }
  bool inBackground() const override { return inBackground_; }

  void addFocusListener(FocusListener listener) { focusListeners_.push_back(std::move(listener)); }
  // The game goes to the background or comes back for a reason the window's events do not
  // carry (a browser tab hidden): the same as losing or regaining focus.
  void setInBackground(bool background);
  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SdlPlatform& sdlPlatform() { return platform_; }
  // Where attach keeps the tiles and sounds it makes for the next launch ("tiles" and
  // "sounds" in it); empty keeps none. A window's default is DiskCache::defaultRoot().
  void keepMadeThingsIn(std::filesystem::path root) { cacheRoot_ = std::move(root); }

 private:
  SdlBackend() = default;
  Vector2i beginFrame() override;
  void expect(const std::vector<SpritePlan::Entry>& plan) override;
  void sceneLoaded() override;
  void draw(const DrawList& list) override;
  bool showedLastFrame() const override;
  Vector2i drawableSize() const;
  void toggleFullscreen();
  void handleControllerEvent(const SDL_Event& event, Input& input);

  SdlPlatform platform_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawListExecutor> executor_;
  std::vector<FocusListener> focusListeners_;
  std::unique_ptr<SdlControllers> controllers_ = std::make_unique<SdlControllers>();
  Input* input_ = nullptr;
  bool inBackground_ = false;
  std::filesystem::path cacheRoot_;
  // The frame's pace (see frameDeltaSec).
  using FrameClock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kHeldFrameRetry{2};
  FrameClock::time_point lastFrameStart_{};
  FrameClock::time_point lastDrawStart_{};
  FrameClock::time_point lastPresent_{};
  bool windowPixelsTouched_ = false;
  // Writes the software window's pixels once before they are first shown.
  void touchWindowPixels();
};

}  // namespace engine
