/*
 * Drives one object's animation from a shared controller: it holds the parameter values and the
 * current state, and writes sampled clip values to the object's descendants. Methods that need the
 * controller call ready first, which loads and binds it on demand. A tick moves the playhead and
 * gathers the events it passes, then may change state, then poses, and sends the events last. Each
 * state change goes through enterState, whose counter tells the later steps whether a held pose or
 * a batch of events is out of date.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A frame that would wrap a tiny looping clip more often than this skips the events of
// the extra loops instead of stalling the frame.
constexpr int kMaxWrapsPerFrame = 64;
// Clip time is a sum of frame times: within this of the end counts as the end, so the
// end's events and an exit time of 1 agree on the frame the clip finished.
constexpr double kEndSlackSec = 1e-6;

const char* typeName(AnimatorController::ParameterType type) {
  switch (type) {
    case AnimatorController::ParameterType::boolean:
      return "bool";
    case AnimatorController::ParameterType::integer:
      return "int";
    case AnimatorController::ParameterType::real:
    default:
      return "float";
  }
}

}  // namespace

Animator::Animator(const Animator& other)
    : Behaviour<Animator>(other),
      controllerPath(other.controllerPath),
      controller(other.controller),
      speed(other.speed),
      loadedPath_(other.loadedPath_),
      bound_(other.bound_),
      values_(other.values_),
      state_(other.state_),
      playhead_(other.playhead_),
      played_(other.played_),
      playedAtSec_(other.playedAtSec_) {
  // Sizes the per-state tables for the copied controller; bind will not do it, because controller
  // and bound_ already match. The system pointer, the held-pose mark and the reported problems are
  // not copied, so the copy registers itself in awake and poses afresh.
  forgetBones();
}

Animator::~Animator() {
  // Null when awake never ran, in which case there is nothing to leave.
  if (system_) system_->remove(this);
}

void Animator::awake() {
  system_ = &world().system<AnimationSystem>();
  system_->add(this);
}

bool Animator::ready() {
  if (!controllerPath.empty() && controllerPath != loadedPath_) {
    // Recorded before loading, so a path that fails is not tried again on every call; only a
    // different path starts a new load.
    loadedPath_ = controllerPath;
    controller = world().resources().asset<AnimatorController>(controllerPath);
  }
  // Also catches a controller assigned in code, since the two pointers then differ.
  if (controller != bound_) bind();
  return bound_ != nullptr;
}

void Animator::bind() {
  // Must come before forgetBones, which sizes its tables from bound_.
  bound_ = controller;
  values_.clear();
  forgetBones();
  if (!bound_) return;
  // values_ runs parallel to the controller's parameters, so the indexes stored in conditions and
  // speedParameter work on it directly.
  for (const auto& p : bound_->parameters()) values_.push_back(p.defaultValue);
  enterState(bound_->defaultState());
}

void Animator::forgetBones() {
  bones_.clear();
  trackBones_.clear();
  trackBonesResolved_.clear();
  const std::size_t states = bound_ ? bound_->states().size() : 0;
  trackBones_.resize(states);
  trackBonesResolved_.assign(states, false);
}

void Animator::enterState(int state) {
  state_ = state;
  playhead_ = 0;
  played_ = 0;
  // Counts entries rather than states, so a state that transitions to itself still registers as a
  // change.
  ++stateChanges_;
}

void Animator::reportOnce(std::string key, std::string_view problem) {
  // Keys carry a prefix such as "bone:" or "state:", so a bone and a state of the same name are
  // reported separately. The list survives rebind, so a known problem is not logged again.
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(std::move(key));
  world().log("Animator on \"" + gameObject().name() + "\": " + std::string(problem));
}

// Gives the index into values_, or -1, which setters take as "do nothing" and getters as false or
// zero. An unknown name and a wrong type share one key, so a name is logged once whichever comes
// first.
int Animator::parameterFor(std::string_view name, ParameterType type) {
  if (!ready()) {
    reportOnce("controller", controllerPath.empty()
                                 ? "no controller"
                                 : "controller \"" + controllerPath + "\" did not load");
    return -1;
  }
  const int index = bound_->parameterIndex(name);
  if (index < 0) {
    reportOnce("parameter:" + std::string(name), "no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  if (bound_->parameters()[static_cast<std::size_t>(index)].type != type) {
    reportOnce("parameter:" + std::string(name),
               "parameter \"" + std::string(name) + "\" is not a " + typeName(type));
    return -1;
  }
  return index;
}

void Animator::setBool(std::string_view name, bool value) {
  const int i = parameterFor(name, ParameterType::boolean);
  // Every parameter type is stored as a double, with booleans as 1 and 0.
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}
bool Animator::getBool(std::string_view name) {
  const int i = parameterFor(name, ParameterType::boolean);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
void Animator::setInteger(std::string_view name, int value) {
  const int i = parameterFor(name, ParameterType::integer);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
int Animator::getInteger(std::string_view name) {
  const int i = parameterFor(name, ParameterType::integer);
  return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
  const int i = parameterFor(name, ParameterType::real);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
float Animator::getFloat(std::string_view name) {
  const int i = parameterFor(name, ParameterType::real);
  return i >= 0 ? static_cast<float>(values_[static_cast<std::size_t>(i)]) : 0.0f;
}

void Animator::play(std::string_view stateName) {
  if (!ready()) {
    reportOnce("controller", controllerPath.empty()
                                 ? "no controller"
                                 : "controller \"" + controllerPath + "\" did not load");
    return;
  }
  const int index = bound_->stateIndex(stateName);
  if (index < 0) {
    reportOnce("state:" + std::string(stateName), "no state \"" + std::string(stateName) + "\"");
    return;
  }
  // Makes it harmless to call play with the same name every frame.
  if (index == state_) return;
  enterState(index);
  // Lets sincePlayedSec shorten the state's first tick. Transitions do not set this, as they
  // happen inside a tick.
  playedAtSec_ = world().time().time();
}

void Animator::rebind() {
  // Dropping the binding makes ready see a difference from controller and run bind again, without
  // reloading the file.
  bound_.reset();
  ready();
}

std::string_view Animator::currentStateName() {
  if (!ready()) return {};
  return currentState().name;
}

double Animator::normalizedTime() {
  if (!ready()) return 0;
  const auto& clip = currentState().clip;
  const double length = clip ? clip->length() : 0;
  // Without a length there is no fraction to give, so the state counts as unplayed until it first
  // moves and as complete after that.
  if (length <= 0) return played_ > 0 ? 1 : 0;
  // Uses played_ rather than the playhead, so 3 s in a looping 2 s clip gives 1.5.
  return played_ / length;
}

bool Animator::isPlaying(std::string_view stateName) {
  return ready() && currentState().name == stateName;
}

void Animator::tick(double dtSec) {
  if (!ready()) return;
  const AnimatorController::State& state = currentState();
  double rate = static_cast<double>(speed) * state.speed;
  if (state.speedParameter >= 0) rate *= values_[static_cast<std::size_t>(state.speedParameter)];
  // The pointers left from the last tick may belong to a controller that has since been replaced.
  crossed_.clear();
  // Keep the clip alive while its events are sent, whatever the handlers change.
  const std::shared_ptr<const AnimatorController> keep = bound_;
  // A negative rate is clamped to zero, so clips pause rather than run backwards.
  advancePlayhead(std::max(0.0, sincePlayedSec(dtSec) * rate));
  // Comes after the advance, so an exit time reached in this frame takes effect in this frame, and
  // before posing, so the new state shows its first pose at once. Events already gathered from the
  // state being left are still sent.
  takeTransition();
  // A finished clip holds its last frame: once that pose is on the bones, posing again
  // changes nothing (corpses hold theirs for the rest of a run).
  const AnimatorController::State& now = currentState();
  const bool holding = !now.loop && now.clip && playhead_ >= now.clip->length();
  // Comparing entries instead of a plain flag means that re-entering the same finished state poses
  // it again.
  if (!holding || heldPoseOf_ != stateChanges_) {
    applyPose();
    heldPoseOf_ = holding ? stateChanges_ : kNoHeldPose;
  }
  fireEvents();
}

// A state played during this frame moves only over the physics sub-steps from the one it
// was played in: played on a contact, from that contact on; played in an update, one
// step's worth. So a long frame takes a new clip as far as 60 fps frames would, and its
// events keep their order with the contacts of the frames after it.
double Animator::sincePlayedSec(double dtSec) {
  const Clock& clock = world().time();
  // With dtSec 0.1, a fixed step of 0.02 and a state played 0.02 s before the clock's present
  // time, the result is 0.04. If play never entered a state, playedAtSec_ is minus infinity and
  // the whole dtSec is used.
  return std::min(dtSec, clock.time() - playedAtSec_ + clock.fixedStepSec());
}

void Animator::advancePlayhead(double clipSec) {
  // A paused state does not move, so events at time 0 wait for the first real advance.
  if (clipSec <= 0) return;
  const AnimatorController::State& state = currentState();
  const double playedBefore = played_;
  // Counted even without a clip, because exit times and normalizedTime depend on it.
  played_ += clipSec;
  if (!state.clip) return;
  const double length = state.clip->length();
  if (length <= 0) {
    // An instant clip: its events go off once, on the state's first move.
    if (playedBefore == 0) collectEvents(0, 0, true);
    return;
  }
  if (!state.loop) {
    const double from = playhead_;
    // Snaps to the exact length, so the tests for the end here and in tick can compare directly.
    playhead_ = playhead_ + clipSec >= length - kEndSlackSec ? length : playhead_ + clipSec;
    // Once the clip is at its end the playhead no longer moves, which keeps the end's events from
    // being sent again every frame.
    if (playhead_ > from) collectEvents(from, playhead_, playhead_ >= length);
    return;
  }
  double remaining = clipSec;
  // Each pass covers the rest of one loop. With length 1, playhead 0.8 and 0.5 to go, it collects
  // from 0.8 through 1, wraps with 0.3 left, then collects from 0 up to 0.3.
  for (int wraps = 0; remaining > 0; ++wraps) {
    if (wraps == kMaxWrapsPerFrame) {
      playhead_ = std::fmod(playhead_ + remaining, length);
      break;
    }
    const double room = length - playhead_;
    // Landing exactly on the end counts as a wrap: the end's events are collected and the playhead
    // returns to 0, while events at 0 wait for the next move.
    if (remaining < room) {
      collectEvents(playhead_, playhead_ + remaining, false);
      playhead_ += remaining;
      break;
    }
    collectEvents(playhead_, length, true);
    remaining -= room;
    playhead_ = 0;
  }
}

// Events in [from, to), or [from, to] when the playhead reached `to` as the clip's end.
void Animator::collectEvents(double from, double to, bool includeEnd) {
  for (const AnimationClip::Event& event : currentState().clip->events()) {
    const double t = event.t;
    if (t < from) continue;
    // An event exactly at `to` is left to the next range, which starts there, so it is sent once
    // and not twice.
    if (t > to || (t == to && !includeEnd)) break;
    crossed_.push_back(&event);
  }
}

bool Animator::takeTransition() {
  for (const auto& transition : bound_->anyStateTransitions()) {
    // Skipping the current state keeps a condition that stays true from restarting its target
    // every frame. A state can still restart itself through its own transitions below.
    if (transition.to != state_ && holds(transition)) {
      enterState(transition.to);
      return true;
    }
  }
  // Tried only when no any-state transition held. In both lists the first match wins, so their
  // order is the priority.
  for (const auto& transition : bound_->transitionsFrom(state_)) {
    if (holds(transition)) {
      enterState(transition.to);
      return true;
    }
  }
  return false;
}

bool Animator::holds(const AnimatorController::Transition& transition) const {
  using Op = AnimatorController::Op;
  if (transition.exitTime) {
    const auto& clip = currentState().clip;
    const double length = clip ? clip->length() : 0;
    // played_ runs on across loops, so on a 2 s clip an exit time of 0.5 is reached after 1 s and
    // 1.5 after 3 s. Without a length, any movement is enough, and an exit time of zero or less
    // needs none.
    const bool reached = length > 0 ? played_ + kEndSlackSec >= *transition.exitTime * length
                                    : played_ > 0 || *transition.exitTime <= 0;
    if (!reached) return false;
  }
  for (const auto& c : transition.conditions) {
    const double v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.op) {
      case Op::isTrue:
        ok = v != 0;
        break;
      case Op::isFalse:
        ok = v == 0;
        break;
      case Op::eq:
        ok = v == c.value;
        break;
      case Op::ne:
        ok = v != c.value;
        break;
      case Op::gt:
        ok = v > c.value;
        break;
      case Op::lt:
        ok = v < c.value;
        break;
    }
    // Conditions are joined by "and": one failure rejects the transition. An empty list passes,
    // leaving the exit time to decide.
    if (!ok) return false;
  }
  return true;
}

const std::vector<int>& Animator::trackBones(int state) {
  const auto s = static_cast<std::size_t>(state);
  if (trackBonesResolved_[s]) return trackBones_[s];
  // Marked before the clip is tested, so a state without one is also settled after a single visit.
  trackBonesResolved_[s] = true;
  const auto& clip = bound_->states()[s].clip;
  if (!clip) return trackBones_[s];
  for (const AnimationClip::Track& track : clip->tracks()) {
    // Bones are shared by all states and tracks that name them, so each name is searched for once
    // until forgetBones runs.
    auto known = std::find_if(bones_.begin(), bones_.end(),
                              [&](const Bone& b) { return b.name == track.target; });
    if (known == bones_.end()) {
      Bone bone{track.target, gameObject().findChild(track.target), {}};
      if (!bone.object) {
        reportOnce("bone:" + track.target, "state \"" + bound_->states()[s].name +
                                               "\" animates \"" + track.target +
                                               "\", which is not below this object");
      }
      // A bone that was not found is stored too: the list stays in step with the tracks, and the
      // search is not repeated every frame.
      bones_.push_back(std::move(bone));
      // push_back may have moved the vector's storage, so the iterator has to be taken anew.
      known = bones_.end() - 1;
    }
    trackBones_[s].push_back(static_cast<int>(known - bones_.begin()));
  }
  return trackBones_[s];
}

void Animator::applyPose() {
  const auto& clip = currentState().clip;
  if (!clip) return;
  const std::vector<int>& boneOfTrack = trackBones(state_);
  const auto t = static_cast<float>(playhead_);
  const auto& tracks = clip->tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    Bone& bone = bones_[static_cast<std::size_t>(boneOfTrack[i])];
    GameObject* object = bone.object.get();
    if (!object) continue;
    const AnimationClip::Track& track = tracks[i];
    const Vector2 v = AnimationClip::sample(track, t);
    Transform& transform = object->transform();
    switch (track.property) {
      case AnimationClip::Property::rotation: {
        Vector3 e = transform.localEulerAngles();
        // Only z is animated; x and y are written back as they were, and an unchanged angle skips
        // the write.
        if (e.z != v.x) {
          e.z = v.x;
          transform.setLocalEulerAngles(e);
        }
        break;
      }
      case AnimationClip::Property::position: {
        const Vector3 p = transform.localPosition();
        // Tracks hold two values, so the object's own z is kept.
        transform.setLocalPosition({v.x, v.y, p.z});
        break;
      }
      case AnimationClip::Property::scale: {
        const Vector3 s = transform.localScale();
        transform.setLocalScale({v.x, v.y, s.z});
        break;
      }
      case AnimationClip::Property::visible: {
        // The sprite may be added after the bone was found (a held item, say).
        if (!bone.renderer) bone.renderer = object->getComponent<SpriteRenderer>();
        // The track yields 0 or 1, and the threshold in the middle turns that back into a boolean.
        if (SpriteRenderer* renderer = bone.renderer.get()) renderer->visible = v.x > 0.5f;
        break;
      }
    }
  }
}

void Animator::fireEvents() {
  if (crossed_.empty()) return;
  // Taken after this tick's transition, so that change does not cancel the events; only a change
  // made by a handler does.
  const std::uint64_t changes = stateChanges_;
  // Copied: a handler may start something that ticks this animator's list again.
  const std::vector<const AnimationClip::Event*> events = crossed_;
  for (const AnimationClip::Event* event : events) {
    gameObject().sendMessage(event->name);
    // A handler that switched state or stopped the animator ends this frame's events.
    if (stateChanges_ != changes || !isActiveAndEnabled()) break;
  }
}

}  // namespace engine
