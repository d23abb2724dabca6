/*
 * Passes short texts to the platform's toast, going through the component that started last.
 */
#include "game/services/ToastMessage.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace game {

void ToastMessage::start() { statics.Instance = *this; }

void ToastMessage::ShowToastMessage(const std::string& Message) {
  toastString = Message;
  currentActivity = &world().platform();
  showToast();
}

void ToastMessage::say(const std::string& message) {
  // With no live component to go through, the message is dropped without a log line.
  if (ToastMessage* toast = statics.Instance.get()) toast->ShowToastMessage(message);
}

void ToastMessage::showToast() {
  world().log("Running on UI thread");
  if (currentActivity) currentActivity->toast(toastString);
}

}  // namespace game
