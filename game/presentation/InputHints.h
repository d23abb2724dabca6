#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <vector>

namespace game {

// Shows what to press with the device the player used last: finger hints for taps, clicks
// and keys, a controller's buttons once a controller was pressed (back to the fingers when
// the last one is unplugged).
class InputHints final : public engine::Behaviour<InputHints> {
 public:
  struct Art {
    engine::Ref<engine::UiImage> image;
    std::shared_ptr<engine::Sprite> screen, controller;
  };
  std::vector<Art> images;
  // Shown only while the controller is the device in use.
  std::vector<engine::Ref<engine::GameObject>> controllerOnly;
  // While any of these is up, the hints are not drawn: a panel hides what is behind it.
  std::vector<engine::Ref<engine::GameObject>> panels;

  bool showingController() const { return controller_; }

 protected:
  void start() override { apply(); }
  void update() override;

 private:
  void apply();
  void hideUnderPanels();
  bool controller_ = false;
};

}  // namespace game
