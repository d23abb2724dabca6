/*
 * Hands platform requests to SDL and standard error, opening a game controller only when a
 * vibration needs one and keeping it open until it is forgotten or the platform is destroyed.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

SdlPlatform::~SdlPlatform() { forgetController(); }

void SdlPlatform::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) log("Cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::vibrate() {
  if (!controller_) {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
  }
  // A phone's short buzz; a desktop without a rumbling controller stays still.
  if (controller_) SDL_GameControllerRumble(controller_, 0xC000, 0xC000, 200);
}

// Clearing the pointer makes the next vibrate() scan again, and a second call finds nothing left
// to close.
void SdlPlatform::forgetController() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}

void SdlPlatform::toast(const std::string& message) {
  toastText_ = message;
  toastShownAtMs_ = SDL_GetTicks64();
  log("Toast: " + message);
}

void SdlPlatform::log(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace engine
