#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Platform;
}

namespace game {

// Shows a short system message. Our desktop and browser builds stand where the phone
// stands: the platform's toast shows it for a moment near the bottom of the window, and
// a headless run logs it.
class ToastMessage final : public engine::Behaviour<ToastMessage> {
 public:
  struct Statics {
    // The toast component started last.
    engine::Ref<ToastMessage> Instance;
  };
  static Statics statics;

  std::string toastString;
  // What shows the toast: the platform stands in for the phone's activity.
  engine::Platform* currentActivity = nullptr;

  void ShowToastMessage(const std::string& Message);
  // Through the toast component started last, when there is one.
  static void say(const std::string& message);

 protected:
  void start() override;

 private:
  // The step the activity runs on its interface thread; it only reads what was stored.
  void showToast();
};

inline ToastMessage::Statics ToastMessage::statics;

}  // namespace game
