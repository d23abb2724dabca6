#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>

namespace engine {
class TextMesh;
class World;
}  // namespace engine

namespace game {

// A comic word thrown up beside the player: tilts, swells, fades and removes itself.
class HitText final : public engine::Behaviour<HitText> {
 public:
  engine::Ref<engine::TextMesh> tm;

  // Copies the "Prefabs/hitText" template with this text (and colour, if given).
  static void spawn(engine::World& world, const std::string& text,
                    std::optional<engine::Color> color = std::nullopt);

 protected:
  void start() override;

 private:
  engine::Sequence run();
};

// Carried by the rig's blood effect; its one operation does nothing.
class Blood final : public engine::Behaviour<Blood> {
 public:
  void leaveBody() {}
};

}  // namespace game
