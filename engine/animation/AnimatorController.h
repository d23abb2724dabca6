#pragma once

#include "engine/animation/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

// The state machine an Animator runs: parameters, states playing clips, transitions.
class AnimatorController {
 public:
  enum class ParameterType { boolean, integer, real };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::boolean;
    double defaultValue = 0;  // bools as 0 / 1; a double holds every int exactly
  };
  struct State {
    std::string name;
    std::string clipPath;
    std::shared_ptr<const AnimationClip> clip;  // empty when the clip did not load
    float speed = 1;
    bool loop = false;
    int speedParameter = -1;  // a float parameter multiplying `speed`, or -1
  };
  enum class Op { isTrue, isFalse, eq, ne, gt, lt };
  struct Condition {
    int parameter = 0;
    Op op = Op::isTrue;
    double value = 0;
  };
  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
  };
  static constexpr int kAnyState = -1;

  // Resources::asset<AnimatorController>(path) loads "<path>.controller.json" and the
  // clips it names; null (one log line) when it is missing or malformed. A clip that
  // fails to load leaves its state without poses or events (the clip says why).
  static std::shared_ptr<AnimatorController> load(Resources& resources, std::string_view path);
  // Throws AnimationFormatError; clips come from `resources` when given.
  static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& data,
                                                      Resources* resources);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  // Any-state transitions first, then each state's, each group in file order.
  const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
  const std::vector<Transition>& transitionsFrom(int state) const;
  int defaultState() const { return defaultState_; }

  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;

 private:
  // The steps of fromJson, in the order the file is read; each throws AnimationFormatError.
  void readParameters(const nlohmann::json& data);
  void readStates(const nlohmann::json& data, Resources* resources);
  State readState(const nlohmann::json& node, const std::string& where) const;
  void readDefaultState(const nlohmann::json& data);
  void readTransitions(const nlohmann::json& data);
  Transition readTransition(const nlohmann::json& node, const std::string& where) const;
  Condition readCondition(const nlohmann::json& node, const std::string& where) const;

  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> anyState_;
  std::vector<std::vector<Transition>> byState_;
  int defaultState_ = 0;
};

}  // namespace engine
