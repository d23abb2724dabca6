/*
 * Builds a state machine from JSON and answers lookups on it. Names used by states, transitions
 * and conditions are resolved to indexes while reading, so the Animator can run on plain indexes.
 * An unknown or duplicate name throws and rejects the whole controller, so a finished one holds
 * only references that resolve. The lists keep file order, which later decides between transitions
 * that hold at the same time.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationJson.h"
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;
namespace aj = animation_json;
using Type = AnimatorController::ParameterType;
using Op = AnimatorController::Op;

constexpr std::string_view kSuffix = ".controller.json";
constexpr std::string_view kKind = "Animator controller";

Type typeNamed(const std::string& name, const std::string& where) {
  if (name == "bool") return Type::boolean;
  if (name == "int") return Type::integer;
  if (name == "float") return Type::real;
  throw AnimationFormatError(where + ".type: unknown type \"" + name + "\"");
}

double readDefault(const json& node, Type type, const std::string& where) {
  const json* value = aj::optionalField(node, "default");
  // A parameter without a default starts at zero, which reads as false for a bool.
  if (!value) return 0;
  if (type == Type::boolean) {
    if (!value->is_boolean()) throw AnimationFormatError(where + ".default: not true or false");
    return value->get<bool>() ? 1.0 : 0.0;
  }
  // The JSON library tells 2 from 2.0 by how it is written, so 2.0 is refused for an int
  // parameter.
  if (type == Type::integer && !value->is_number_integer()) {
    throw AnimationFormatError(where + ".default: not an integer");
  }
  if (!value->is_number()) throw AnimationFormatError(where + ".default: not a number");
  return value->get<double>();
}

// Ties the operator to the parameter's type: a bool takes only "true" and "false", numbers take
// only the four comparisons.
Op opNamed(const std::string& name, Type type, const std::string& where) {
  const bool isBool = type == Type::boolean;
  if (name == "true" || name == "false") {
    if (!isBool) throw AnimationFormatError(where + ".op: \"" + name + "\" needs a bool");
    return name == "true" ? Op::isTrue : Op::isFalse;
  }
  Op op;
  if (name == "eq") {
    op = Op::eq;
  } else if (name == "ne") {
    op = Op::ne;
  } else if (name == "gt") {
    op = Op::gt;
  } else if (name == "lt") {
    op = Op::lt;
  } else {
    throw AnimationFormatError(where + ".op: unknown op \"" + name + "\"");
  }
  // Tested after the name, so a misspelt operator on a bool is reported as unknown and not as a
  // type mismatch.
  if (isBool) throw AnimationFormatError(where + ".op: \"" + name + "\" needs an int or float");
  return op;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::load(Resources& resources,
                                                             std::string_view path) {
  // Passing resources makes the states load their clips as part of loading the controller.
  return aj::loadAsset(resources, path, kSuffix, kKind,
                       [&](const json& data) { return fromJson(data, &resources); });
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const json& data,
                                                                 Resources* resources) {
  auto controller = std::make_shared<AnimatorController>();
  // The order matters: states look up speed parameters, the default state needs the states, and
  // transitions need both states and parameters. Each step searches what the earlier ones stored.
  controller->readParameters(data);
  controller->readStates(data, resources);
  controller->readDefaultState(data);
  controller->readTransitions(data);
  return controller;
}

void AnimatorController::readParameters(const json& data) {
  if (!aj::optionalField(data, "parameters")) return;
  const json& parameters = aj::array(data, "parameters", "controller");
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string where = "parameters[" + std::to_string(i) + "]";
    Parameter p;
    p.name = aj::text(parameters[i], "name", where);
    // Lookups return the first match, so a second parameter of the same name could never be
    // reached.
    if (parameterIndex(p.name) >= 0) {
      throw AnimationFormatError(where + ": parameter \"" + p.name + "\" listed twice");
    }
    p.type = typeNamed(aj::text(parameters[i], "type", where), where);
    p.defaultValue = readDefault(parameters[i], p.type, where);
    parameters_.push_back(std::move(p));
  }
}

void AnimatorController::readStates(const json& data, Resources* resources) {
  const json& states = aj::array(data, "states", "controller");
  if (states.empty()) throw AnimationFormatError("states: empty");
  for (std::size_t i = 0; i < states.size(); ++i) {
    State s = readState(states[i], "states[" + std::to_string(i) + "]");
    // A clip that fails to load does not reject the controller: the state stays without one, and
    // the Animator runs it without posing. With no resources, just the clip path is kept.
    if (resources) s.clip = resources->asset<AnimationClip>(s.clipPath);
    states_.push_back(std::move(s));
  }
}

AnimatorController::State AnimatorController::readState(const json& node,
                                                        const std::string& where) const {
  State s;
  s.name = aj::text(node, "name", where);
  // Searches only the states stored so far, as this one is added after readState returns.
  if (stateIndex(s.name) >= 0) {
    throw AnimationFormatError(where + ": state \"" + s.name + "\" listed twice");
  }
  s.clipPath = aj::text(node, "clip", where);
  if (aj::optionalField(node, "speed"))
    s.speed = static_cast<float>(aj::number(node, "speed", where));
  if (const json* loop = aj::optionalField(node, "loop")) {
    if (!loop->is_boolean()) throw AnimationFormatError(where + ".loop: not true or false");
    s.loop = loop->get<bool>();
  }
  if (aj::optionalField(node, "speedParameter")) {
    const std::string name = aj::text(node, "speedParameter", where);
    s.speedParameter = parameterIndex(name);
    // The value multiplies the playback rate, and only float parameters are accepted for that.
    if (s.speedParameter < 0 ||
        parameters_[static_cast<std::size_t>(s.speedParameter)].type != Type::real) {
      throw AnimationFormatError(where + ".speedParameter: no float parameter \"" + name + "\"");
    }
  }
  return s;
}

void AnimatorController::readDefaultState(const json& data) {
  const std::string defaultName = aj::text(data, "defaultState", "controller");
  defaultState_ = stateIndex(defaultName);
  if (defaultState_ < 0) {
    throw AnimationFormatError("defaultState: no state \"" + defaultName + "\"");
  }
}

void AnimatorController::readTransitions(const json& data) {
  // Done before the early return, so every state has a list, even an empty one, and t.from can
  // index it directly below.
  byState_.resize(states_.size());
  if (!aj::optionalField(data, "transitions")) return;
  const json& transitions = aj::array(data, "transitions", "controller");
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    Transition t = readTransition(transitions[i], "transitions[" + std::to_string(i) + "]");
    // Any-state transitions are kept apart because the Animator tries them before those of the
    // current state.
    if (t.from == kAnyState) {
      anyState_.push_back(std::move(t));
    } else {
      byState_[static_cast<std::size_t>(t.from)].push_back(std::move(t));
    }
  }
}

AnimatorController::Transition AnimatorController::readTransition(const json& node,
                                                                  const std::string& where) const {
  Transition t;
  const std::string from = aj::text(node, "from", where);
  // For "*" the from field keeps its initial value, which readTransitions compares with kAnyState.
  if (from != "*") {
    t.from = stateIndex(from);
    if (t.from < 0) throw AnimationFormatError(where + ".from: no state \"" + from + "\"");
  }
  const std::string to = aj::text(node, "to", where);
  t.to = stateIndex(to);
  if (t.to < 0) throw AnimationFormatError(where + ".to: no state \"" + to + "\"");
  if (aj::optionalField(node, "exitTime")) {
    // Counted in clip lengths and not limited to 1, so 2.5 on a looping state means halfway
    // through the third round.
    t.exitTime = static_cast<float>(aj::number(node, "exitTime", where));
  }
  if (aj::optionalField(node, "conditions")) {
    const json& conditions = aj::array(node, "conditions", where);
    for (std::size_t k = 0; k < conditions.size(); ++k) {
      t.conditions.push_back(
          readCondition(conditions[k], where + ".conditions[" + std::to_string(k) + "]"));
    }
  }
  // Animator::holds accepts a transition that has neither, so its state would be left on its first
  // tick.
  if (t.conditions.empty() && !t.exitTime) {
    throw AnimationFormatError(where + ": neither conditions nor exitTime");
  }
  return t;
}

AnimatorController::Condition AnimatorController::readCondition(const json& node,
                                                                const std::string& where) const {
  Condition cond;
  const std::string param = aj::text(node, "param", where);
  cond.parameter = parameterIndex(param);
  if (cond.parameter < 0) {
    throw AnimationFormatError(where + ".param: no parameter \"" + param + "\"");
  }
  // The index was checked just above, so the type can be read directly.
  const Type type = parameters_[static_cast<std::size_t>(cond.parameter)].type;
  cond.op = opNamed(aj::text(node, "op", where), type, where);
  // "true" and "false" are complete tests, so they need no value and one given in the file is
  // ignored; the comparisons require a number.
  if (cond.op != Op::isTrue && cond.op != Op::isFalse)
    cond.value = aj::number(node, "value", where);
  return cond;
}

const std::vector<AnimatorController::Transition>& AnimatorController::transitionsFrom(
    int state) const {
  // The result is a reference, so the empty answer needs a list that outlives the call.
  static const std::vector<Transition> none;
  if (state < 0 || static_cast<std::size_t>(state) >= byState_.size()) return none;
  return byState_[static_cast<std::size_t>(state)];
}

// Gives the position in file order, or -1 if the name is absent. It is also used during loading,
// when the list is still growing.
int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// As with parameters, -1 means not found, and readers turn that into an error before storing the
// index.
int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
