#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;

// Steps every running tween once a frame, after the animators.
class TweenSystem final : public WorldSystem {
 public:
  enum class Kind { move, scale, rotate };

  explicit TweenSystem(World& world);

  // Starts a to-tween of `kind` on `object`, replacing one of the same kind.
  void start(GameObject& object, Kind kind, const TweenParams& params);
  void stop(const GameObject& object);
  void stopKind(const GameObject& object, Kind kind);
  bool isTweening(const GameObject& object) const;
  std::size_t runningCount() const { return tweens_.size(); }

  // Steps every running tween by this frame's scaled or unscaled time, as each asks.
  void advance(double scaledDtSec, double unscaledDtSec);

  // The property a tween of `kind` drives, in the space `isLocal` picks.
  static Vector3 read(const GameObject& object, Kind kind, bool isLocal);
  static void write(GameObject& object, Kind kind, bool isLocal, Vector3 value);

 private:
  struct Running {
    Ref<GameObject> object;
    Kind kind = Kind::move;
    TweenParams params;
    std::uint64_t startedFrame = 0;
    double delayLeftSec = 0;
    double elapsedSec = 0;
    bool begun = false;
    Vector3 from;
    Vector3 to;
  };

  // False once the tween is over.
  bool advance(Running& tween, double scaledDt, double unscaledDt);
  void begin(Running& tween, GameObject& object);
  static void apply(Running& tween, GameObject& object, float progress);

  World& world_;
  std::vector<Running> tweens_;
};

}  // namespace engine
