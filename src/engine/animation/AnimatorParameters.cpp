/*
 * Keeps one animator's parameter values as floats in a list that runs parallel to the controller's
 * parameters, so an index found in the controller also picks the value here. Access by name goes
 * through Find, which checks name and type; after a miss, reads give false or 0 and writes do
 * nothing. Conditions already carry an index, so Holds and ConsumeTriggers skip that check and fit
 * only transitions of the controller last given to Reset. Reset must run again when the controller
 * changes, or indexes and values no longer match.
 */
#include "engine/animation/AnimatorParameters.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

using ParameterType = AnimatorController::ParameterType;

AnimatorParameters::AnimatorParameters(const Component& owner) : owner_(owner) {}

// The controller is held by plain pointer, so the caller must keep it alive while it is set here.
// With null the list stays empty, and Find turns each access by name away.
void AnimatorParameters::Reset(const AnimatorController* controller) {
    controller_ = controller;
    values_.clear();
    if (controller != nullptr) {
        for (const AnimatorController::Parameter& parameter : controller->parameters()) {
            values_.push_back(parameter.defaultValue);
        }
    }
}

// Reading a trigger this way is allowed and does not clear it. Writing is stricter: SetBool takes
// bools only.
bool AnimatorParameters::GetBool(std::string_view name) const {
    int index = Find(name, ParameterType::Bool, ParameterType::Trigger);
    return index >= 0 && Value(index) != 0.0f;
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
    int index = Find(name, ParameterType::Bool, ParameterType::Bool);
    if (index >= 0) {
        values_[static_cast<std::size_t>(index)] = value ? 1.0f : 0.0f;
    }
}

float AnimatorParameters::GetFloat(std::string_view name) const {
    int index = Find(name, ParameterType::Float, ParameterType::Float);
    return index >= 0 ? Value(index) : 0.0f;
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
    int index = Find(name, ParameterType::Float, ParameterType::Float);
    if (index < 0) {
        return;
    }
    // The old value stays. A NaN let in here would make every Greater, Less and Equals test on it
    // false.
    if (!std::isfinite(value)) {
        ReportOnce("float parameter '" + std::string(name) + "' cannot be set to " +
                   std::to_string(value) + "; ignored");
        return;
    }
    values_[static_cast<std::size_t>(index)] = value;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    int index = Find(name, ParameterType::Int, ParameterType::Int);
    return index >= 0 ? static_cast<int>(Value(index)) : 0;
}

void AnimatorParameters::SetInteger(std::string_view name, int value) {
    int index = Find(name, ParameterType::Int, ParameterType::Int);
    if (index >= 0) {
        values_[static_cast<std::size_t>(index)] = static_cast<float>(value);
    }
}

void AnimatorParameters::SetTrigger(std::string_view name) {
    int index = Find(name, ParameterType::Trigger, ParameterType::Trigger);
    if (index >= 0) {
        // Stays at 1 until ConsumeTriggers, ResetTrigger or Reset clears it, so setting it twice
        // before then counts once.
        values_[static_cast<std::size_t>(index)] = 1.0f;
    }
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
    int index = Find(name, ParameterType::Trigger, ParameterType::Trigger);
    if (index >= 0) {
        values_[static_cast<std::size_t>(index)] = 0.0f;
    }
}

// Greater and Less leave out the threshold itself: at threshold 2 a value of 2 passes only Equals,
// which compares exactly, without a tolerance.
bool AnimatorParameters::Holds(const AnimatorController::Condition& condition) const {
    float value = Value(condition.parameter);
    switch (condition.mode) {
        case AnimatorController::ConditionMode::If:
            return value != 0.0f;
        case AnimatorController::ConditionMode::IfNot:
            return value == 0.0f;
        case AnimatorController::ConditionMode::Greater:
            return value > condition.threshold;
        case AnimatorController::ConditionMode::Less:
            return value < condition.threshold;
        case AnimatorController::ConditionMode::Equals:
            return value == condition.threshold;
    }
    return false;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorController::Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        auto index = static_cast<std::size_t>(condition.parameter);
        // A transition may test bools and numbers beside its triggers; those keep their values,
        // and triggers it does not test stay set.
        if (controller_->parameters()[index].type == ParameterType::Trigger) {
            values_[index] = 0.0f;
        }
    }
}

// The whole text is the key, so the same fault on two parameters is logged twice, but a fault
// repeated every frame only once. Reset does not clear this memory.
void AnimatorParameters::ReportOnce(const std::string& problem) const {
    if (reported_.insert(problem).second) {
        const GameObject* object = owner_.gameObject();
        Log::Error("Animator on '" + (object != nullptr ? object->name() : std::string("?")) +
                   "': " + problem);
    }
}

// The second type lets GetBool read triggers as well; the other callers pass the same type twice.
// The controller is checked first, as the lookups below go through it.
int AnimatorParameters::Find(std::string_view name, ParameterType wanted,
                             ParameterType alsoAccepted) const {
    if (controller_ == nullptr) {
        ReportOnce("has no controller; parameter '" + std::string(name) + "' ignored");
        return -1;
    }
    int index = controller_->FindParameter(name);
    if (index < 0) {
        ReportOnce("controller '" + controller_->name() + "' has no parameter '" +
                   std::string(name) + "'; ignored");
        return -1;
    }
    ParameterType type = controller_->parameters()[static_cast<std::size_t>(index)].type;
    if (type != wanted && type != alsoAccepted) {
        ReportOnce("parameter '" + std::string(name) + "' of controller '" + controller_->name() +
                   "' is " + AnimatorController::TypeName(type) + ", not " +
                   AnimatorController::TypeName(wanted) + "; ignored");
        return -1;
    }
    return index;
}

}  // namespace engine
