#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;

// Runs an AnimatorController on its object: keeps the parameters, plays the current
// state's clip on the named descendants and sends the clip's events by name to the
// components of its own object. The AnimationSystem advances it once a frame.
class Animator final : public Behaviour<Animator> {
 public:
  Animator() = default;
  // A copy keeps the settings, parameters and playing state; it finds its own bones.
  Animator(const Animator& other);
  ~Animator() override;

  // Resource path of the controller, loaded on first use; or set `controller` in code.
  std::string controllerPath;
  std::shared_ptr<const AnimatorController> controller;
  // Multiplies every state's speed.
  float speed = 1;

  // Parameters by name; an unknown name (or one of another type) is ignored with one
  // log line per name.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name);
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name);
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name);

  // Enters the state at its start, or carries on if it is the current state already. The
  // state starts at the moment it is played: within a long frame, the sub-step it was
  // played in.
  void play(std::string_view stateName);
  // Back to the default state and every parameter's default; bones are looked up again.
  void rebind();

  // Empty without a controller.
  std::string_view currentStateName();
  // Clip lengths played in the current state; grows past 1 as a looping state repeats
  // or a finished one holds its last frame.
  double normalizedTime();
  bool isPlaying(std::string_view stateName);

  // One frame of `dtSec` scaled seconds: advance, take at most one transition, pose the
  // bones, then send the events the playhead crossed. Called by the AnimationSystem.
  void tick(double dtSec);

 protected:
  void awake() override;

 private:
  struct Bone {
    std::string name;
    Ref<GameObject> object;
    Ref<SpriteRenderer> renderer;
  };
  using ParameterType = AnimatorController::ParameterType;

  // Loads and binds the controller when needed; false when there is none.
  bool ready();
  void bind();
  // Bones are looked up by name again on their next use.
  void forgetBones();
  void enterState(int state);
  int parameterFor(std::string_view name, ParameterType type);
  void reportOnce(std::string key, std::string_view problem);

  double sincePlayedSec(double dtSec);
  void advancePlayhead(double clipSec);
  void collectEvents(double from, double to, bool includeEnd);
  bool takeTransition();
  bool holds(const AnimatorController::Transition& transition) const;
  void applyPose();
  const std::vector<int>& trackBones(int state);
  void fireEvents();

  const AnimatorController::State& currentState() const {
    return bound_->states()[static_cast<std::size_t>(state_)];
  }

  AnimationSystem* system_ = nullptr;
  std::string loadedPath_;
  std::shared_ptr<const AnimatorController> bound_;
  std::vector<double> values_;
  int state_ = 0;
  double playhead_ = 0;  // clip seconds into the current state's clip
  double played_ = 0;    // clip seconds since the state was entered
  // Scaled time at which play() entered the current state.
  double playedAtSec_ = -std::numeric_limits<double>::infinity();
  std::uint64_t stateChanges_ = 0;
  static constexpr std::uint64_t kNoHeldPose = ~std::uint64_t{0};
  std::uint64_t heldPoseOf_ = kNoHeldPose;  // the state entry whose final pose is applied

  std::vector<Bone> bones_;
  std::vector<std::vector<int>> trackBones_;  // per state: bone index per track, -1 none
  std::vector<bool> trackBonesResolved_;
  std::vector<const AnimationClip::Event*> crossed_;
  std::vector<std::string> reported_;
};

}  // namespace engine
