/*
 * Finds parameters and states by exact name and gives type names for messages. The builder already
 * uses these lookups on a controller it is still filling in, so they see only what has been placed
 * there so far.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

const char* AnimatorController::TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Float:
            return "float";
        case ParameterType::Int:
            return "int";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Controllers hold a handful of parameters and states, so a walk beats hashing the name.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A layer index out of range gives -1 just as an unknown name does, so a caller that must tell the
// two apart has to check the layer itself.
int AnimatorController::FindState(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= layerCount()) {
        return -1;
    }
    const std::vector<State>& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
