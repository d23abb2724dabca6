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

// A comic word thrown up beside the player: tilts, swells, fades and removes itself. It
// rises from where it pops to a resting height clear of the fighters' heads, and a newer
// word pushes it further up while it fades out quickly, so words never land on each other.
class HitText final : public engine::Behaviour<HitText> {
 public:
  engine::Ref<engine::TextMesh> tm;

  // Above the feet of the player: a fighter's head ends about 10 units up.
  static constexpr float kRestAbove = 17;
  // How far a newer word pushes an older one: taller than the largest word's letters.
  static constexpr float kStackStep = 9;

  // Copies the "Prefabs/hitText" template with this text (and colour, if given).
  static void spawn(engine::World& world, const std::string& text,
                    std::optional<engine::Color> color = std::nullopt);

 protected:
  void start() override;

 private:
  engine::Sequence run();
  // A newer word has popped up: move up out of its way and clear out.
  void pushUp();
  // One frame of the rise toward the resting height.
  void rise(float dt);

  float restingY_ = 0;
  bool placed_ = false;
  bool shownAtPop_ = false;
  float fadeRate_ = 1;
};

// Carried by the rig's blood effect; its one operation does nothing.
class Blood final : public engine::Behaviour<Blood> {
 public:
  void leaveBody() {}
};

}  // namespace game
