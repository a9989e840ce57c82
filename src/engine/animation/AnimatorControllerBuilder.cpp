/*
 * Collects parameters, layers, states and transitions by name, then turns them into one
 * AnimatorController whose links are indexes. The Add calls only store plans and turn away nothing
 * but a layer index that does not exist; names, types and numbers are judged in Build. Build goes
 * from parameters to states to transitions, since each step looks up what the earlier ones placed
 * in the controller. A faulty piece is logged through Fail and skipped, and Build returns a
 * controller even then, so the log is the one place where a caller learns of it.
 */
#include "engine/animation/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/Motion.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using ConditionMode = AnimatorController::ConditionMode;
using ParameterType = AnimatorController::ParameterType;

const char* ModeName(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::If:
            return "IsTrue";
        case ConditionMode::IfNot:
            return "IsFalse";
        case ConditionMode::Greater:
            return "Greater";
        case ConditionMode::Less:
            return "Less";
        case ConditionMode::Equals:
            return "Equals";
    }
    return "?";
}

// A trigger can be tested for being set but not for being clear, and floats and ints take the same
// three comparisons. A pair refused here costs the whole transition, not just the one condition.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If:
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::IfNot:
            return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
        case ConditionMode::Equals:
            return type == ParameterType::Float || type == ParameterType::Int;
    }
    return false;
}

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

using Builder = AnimatorControllerBuilder;

Builder::Condition Builder::Condition::IsTrue(std::string parameter) {
    return {std::move(parameter), ConditionMode::If, 0.0f};
}
Builder::Condition Builder::Condition::IsFalse(std::string parameter) {
    return {std::move(parameter), ConditionMode::IfNot, 0.0f};
}
// Makes the same If test as IsTrue. Whether the parameter is cleared afterwards depends on its
// declared type, not on which of the two was called.
Builder::Condition Builder::Condition::Triggered(std::string parameter) {
    return {std::move(parameter), ConditionMode::If, 0.0f};
}
Builder::Condition Builder::Condition::Greater(std::string parameter, float threshold) {
    return {std::move(parameter), ConditionMode::Greater, threshold};
}
Builder::Condition Builder::Condition::Less(std::string parameter, float threshold) {
    return {std::move(parameter), ConditionMode::Less, threshold};
}
Builder::Condition Builder::Condition::Equals(std::string parameter, float threshold) {
    return {std::move(parameter), ConditionMode::Equals, threshold};
}

Builder::AnimatorControllerBuilder(std::string controllerName) : name_(std::move(controllerName)) {}

Builder& Builder::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
Builder& Builder::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), ParameterType::Float, defaultValue);
}
// Defaults of every type travel as float: an int 3 becomes 3.0, as a bool true becomes 1.
Builder& Builder::AddInteger(std::string name, int defaultValue) {
    return AddParameter(std::move(name), ParameterType::Int, static_cast<float>(defaultValue));
}
Builder& Builder::AddTrigger(std::string name) {
    return AddParameter(std::move(name), ParameterType::Trigger, 0.0f);
}

// Stores the entry unchecked, even with an empty or repeated name; BuildParameters sorts those
// out.
Builder& Builder::AddParameter(std::string name, ParameterType type, float defaultValue) {
    parameters_.push_back({std::move(name), type, defaultValue});
    return *this;
}

// Layers are only ever appended, and Build makes one controller layer per plan even if it ends up
// without states. That is why the index returned here, 0 for the first call and 1 for the second,
// also holds in the finished controller.
int Builder::AddLayer(std::string name, float weight) {
    layers_.push_back({std::move(name), weight, {}, {}, {}});
    return static_cast<int>(layers_.size()) - 1;
}

// The pointer is good only until the next AddLayer, which may move the plans in memory, so callers
// use it at once and do not keep it. The piece text is used only in the message.
Builder::LayerPlan* Builder::FindLayer(int layer, std::string_view piece) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Fail(std::string(piece) + " was added to layer " + std::to_string(layer) +
             ", which does not exist; left out");
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(layer)];
}

Builder& Builder::AddState(int layer, State state) {
    if (LayerPlan* plan = FindLayer(layer, "state " + Quote(state.name))) {
        plan->states.push_back(std::move(state));
    }
    return *this;
}

Builder& Builder::AddTransition(int layer, Transition transition) {
    // Built before the transition is moved into the plan, because the move may leave its names
    // empty.
    std::string piece = "transition " + Quote(transition.from) + " -> " + Quote(transition.to);
    if (LayerPlan* plan = FindLayer(layer, piece)) {
        plan->transitions.push_back(std::move(transition));
    }
    return *this;
}

// The state need not have been added yet, as the name is looked up in BuildLayer. A second call
// for the same layer replaces the first, and an empty name counts as no choice.
Builder& Builder::SetDefaultState(int layer, std::string stateName) {
    if (LayerPlan* plan = FindLayer(layer, "default state " + Quote(stateName))) {
        plan->defaultState = std::move(stateName);
    }
    return *this;
}

// Leaves the plans as they are, so it can be called again, and each call makes a separate
// controller.
std::shared_ptr<const AnimatorController> Builder::Build() const {
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = name_;
    // Has to come before the layers: BuildState looks up speed and motion parameters in the
    // controller itself.
    controller->parameters_ = BuildParameters();
    // States first, on every layer, so that transitions can point at any of them.
    for (const LayerPlan& plan : layers_) {
        controller->layers_.push_back(BuildLayer(*controller, plan));
    }
    // The same index fits both lists because the loop above added one layer per plan, in order.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        for (const Transition& transition : layers_[i].transitions) {
            BuildTransition(*controller, static_cast<int>(i), transition);
        }
    }
    return controller;
}

// The order of the kept entries fixes the indexes that states and conditions refer to. The first
// use of a name wins: a bool "eat" followed by a float "eat" leaves the bool, and conditions on
// "eat" are then checked against bool.
std::vector<AnimatorController::Parameter> Builder::BuildParameters() const {
    std::vector<AnimatorController::Parameter> kept;
    for (const AnimatorController::Parameter& parameter : parameters_) {
        bool taken = std::any_of(kept.begin(), kept.end(), [&](const auto& earlier) {
            return earlier.name == parameter.name;
        });
        if (parameter.name.empty()) {
            Fail("a " + std::string(AnimatorController::TypeName(parameter.type)) +
                 " parameter has no name; left out");
        } else if (taken) {
            Fail("parameter " + Quote(parameter.name) +
                 " is declared twice; the second is left out");
        } else {
            kept.push_back(parameter);
        }
    }
    return kept;
}

AnimatorController::Layer Builder::BuildLayer(const AnimatorController& controller,
                                              const LayerPlan& plan) const {
    AnimatorController::Layer layer;
    layer.name = plan.name;
    layer.weight = plan.weight;
    for (const State& state : plan.states) {
        bool taken = std::any_of(layer.states.begin(), layer.states.end(),
                                 [&](const auto& earlier) { return earlier.name == state.name; });
        // Only states already kept count as earlier. If the first "Swim" was refused for a bad
        // length, a second "Swim" with a good one is still used.
        if (taken) {
            Fail("state " + Quote(state.name) + " appears twice on layer " + Quote(plan.name) +
                 "; the second is left out");
        } else if (auto built = BuildState(controller, plan, state)) {
            layer.states.push_back(std::move(*built));
        }
    }
    // Such a layer goes out with defaultState at -1. It is still returned, as dropping it would
    // shift the indexes of the layers after it.
    if (layer.states.empty()) {
        Fail("layer " + Quote(plan.name) + " has no states; it plays nothing");
        return layer;
    }
    // The first kept state is the fallback. With states A, B and C and a plan that asks for C, the
    // loop below moves this from 0 to 2.
    layer.defaultState = 0;
    if (!plan.defaultState.empty()) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == plan.defaultState) {
                layer.defaultState = static_cast<int>(i);
            }
        }
        // A match at index 0 and no match at all both leave defaultState at 0, so the name at that
        // index is compared to tell them apart.
        if (layer.states[static_cast<std::size_t>(layer.defaultState)].name != plan.defaultState) {
            Fail("default state " + Quote(plan.defaultState) + " of layer " + Quote(plan.name) +
                 " is unknown; the layer starts in " + Quote(layer.states.front().name));
        }
    }
    return layer;
}

// A bad name, length or speed loses the whole state. A bad parameter costs only the speed
// parameter or the motion, so the state stays there for transitions to reach.
std::optional<AnimatorController::State> Builder::BuildState(const AnimatorController& controller,
                                                             const LayerPlan& plan,
                                                             const State& state) const {
    std::string where = "state " + Quote(state.name) + " on layer " + Quote(plan.name);
    // A state with the wildcard's name could not be told from "any state" in a transition's from.
    if (state.name.empty() || state.name == ANY_STATE) {
        Fail(where + " needs a name of its own; left out");
        return std::nullopt;
    }
    // Written as a negated test so that NaN, for which "above 0" is false, is refused along with 0
    // and negative lengths.
    if (!(state.length > 0.0f) || !std::isfinite(state.length)) {
        Fail(where + " has length " + std::to_string(state.length) +
             "; the length must be above 0; left out");
        return std::nullopt;
    }
    // Zero and negative speeds pass; only infinity and NaN are refused.
    if (!std::isfinite(state.speed)) {
        Fail(where + " has speed " + std::to_string(state.speed) + "; left out");
        return std::nullopt;
    }
    AnimatorController::State built;
    built.name = state.name;
    built.speed = state.speed;
    built.loop = state.loop;
    built.length = state.length;
    if (!state.speedParameter.empty()) {
        built.speedParameter = ResolveFloatParameter(
            controller, state.speedParameter,
            where + ": speed parameter " + Quote(state.speedParameter), "it plays without it");
    }
    if (state.motion) {
        std::vector<std::string> motionParameters;
        state.motion->CollectFloatParameters(motionParameters);
        bool usable = true;
        for (const std::string& name : motionParameters) {
            // The lookup stands before "&& usable" so that it runs for each name even after one
            // has failed, and every bad parameter gets its own message. A single miss is enough to
            // drop the motion.
            usable =
                ResolveFloatParameter(controller, name, where + ": motion parameter " + Quote(name),
                                      "it plays without its motion") >= 0 &&
                usable;
        }
        if (usable) {
            built.motion = state.motion;
        }
    }
    return built;
}

int Builder::ResolveFloatParameter(const AnimatorController& controller, const std::string& name,
                                   const std::string& where, const char* otherwise) const {
    int index = controller.FindParameter(name);
    if (index < 0) {
        Fail(where + " is unknown; " + otherwise);
        return -1;
    }
    ParameterType type = controller.parameters()[static_cast<std::size_t>(index)].type;
    // Ints are refused too, although their values are also kept as floats.
    if (type != ParameterType::Float) {
        Fail(where + " is " + AnimatorController::TypeName(type) + ", not float; " + otherwise);
        return -1;
    }
    return index;
}

// Nothing is attached to the controller until all checks have passed, so a transition goes in
// whole or not at all.
void Builder::BuildTransition(AnimatorController& controller, int layerIndex,
                              const Transition& transition) const {
    AnimatorController::Layer& layer = controller.layers_[static_cast<std::size_t>(layerIndex)];
    std::string where = "transition " + Quote(transition.from) + " -> " + Quote(transition.to) +
                        " on layer " + Quote(layer.name);
    bool fromAny = transition.from == ANY_STATE;
    int from = fromAny ? -1 : controller.FindState(layerIndex, transition.from);
    // Searches the states that were kept, so a transition to a state refused by BuildState is
    // reported here as well.
    int to = controller.FindState(layerIndex, transition.to);
    if (!fromAny && from < 0) {
        Fail(where + " starts from unknown state " + Quote(transition.from) + "; left out");
        return;
    }
    if (to < 0) {
        Fail(where + " leads to unknown state " + Quote(transition.to) + "; left out");
        return;
    }
    // Zero and values above 1 are allowed: on a looping state 2.5 means half way through the third
    // play. The negated form refuses NaN too.
    if (transition.exitTime &&
        !(*transition.exitTime >= 0.0f && std::isfinite(*transition.exitTime))) {
        Fail(where + " has exit time " + std::to_string(*transition.exitTime) +
             "; it must be 0 or more; left out");
        return;
    }
    AnimatorController::Transition built;
    built.to = to;
    built.exitTime = transition.exitTime;
    built.canTransitionToSelf = transition.canTransitionToSelf;
    for (const Condition& condition : transition.conditions) {
        std::optional<AnimatorController::Condition> resolved =
            BuildCondition(controller, condition, where);
        // Leaving out just the bad condition would loosen the transition: one that needs both
        // "eat" and "near" would fire on "eat" alone. BuildCondition has already logged the
        // reason.
        if (!resolved) {
            return;
        }
        built.conditions.push_back(*resolved);
    }
    if (fromAny) {
        layer.anyStateTransitions.push_back(std::move(built));
    } else {
        layer.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(built));
    }
}

std::optional<AnimatorController::Condition> Builder::BuildCondition(
    const AnimatorController& controller, const Condition& condition,
    const std::string& where) const {
    int index = controller.FindParameter(condition.parameter);
    if (index < 0) {
        Fail(where + " tests unknown parameter " + Quote(condition.parameter) + "; left out");
        return std::nullopt;
    }
    ParameterType type = controller.parameters()[static_cast<std::size_t>(index)].type;
    if (!ModeFits(condition.mode, type)) {
        Fail(where + " tests " + AnimatorController::TypeName(type) + " parameter " +
             Quote(condition.parameter) + " with " + ModeName(condition.mode) +
             ", which does not apply to " + AnimatorController::TypeName(type) + "; left out");
        return std::nullopt;
    }
    return AnimatorController::Condition{index, condition.mode, condition.threshold};
}

// Only logs, so each caller must skip the faulty piece itself. The controller's name tells
// messages from different builds apart.
void Builder::Fail(const std::string& problem) const {
    Log::Error("Animator controller " + Quote(name_) + ": " + problem);
}

}  // namespace engine
