#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Motion;

// The shared description of how a kind of object animates: its parameters and its layers of
// states joined by transitions. Content code makes one with AnimatorControllerBuilder, which
// checks every name and resolves it to an index, and many animators then play it at once.
// Nothing changes after the build, so one controller serves every fish of a pool.
class AnimatorController {
  public:
    enum class ParameterType { Bool, Float, Int, Trigger };
    // If/IfNot test a bool (If also a trigger); Greater/Less/Equals compare a float or an int
    // with the threshold.
    enum class ConditionMode { If, IfNot, Greater, Less, Equals };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        // Bools and triggers are 0 or 1; ints are whole numbers.
        float defaultValue = 0.0f;
    };

    struct Condition {
        int parameter = 0;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };

    struct Transition {
        int to = 0;
        // All must hold at once.
        std::vector<Condition> conditions;
        // When set, the transition waits until the current state's normalized time reaches it.
        std::optional<float> exitTime;
        // Lets an any-state transition restart the state it leads to.
        bool canTransitionToSelf = false;
    };

    struct State {
        std::string name;
        float speed = 1.0f;
        // A float parameter multiplying the speed, or -1.
        int speedParameter = -1;
        std::shared_ptr<const Motion> motion;
        bool loop = true;
        // Seconds of one play at speed 1; normalized time counts in these.
        float length = 1.0f;
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        // A layer at weight 0 runs its states but moves nothing.
        float weight = 1.0f;
        std::vector<State> states;
        // -1 only when the layer has no states at all.
        int defaultState = -1;
        // Checked before the current state's own transitions.
        std::vector<Transition> anyStateTransitions;
    };

    // "bool", "float", "int" or "trigger", for messages.
    static const char* TypeName(ParameterType type);

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Index of the parameter or state with this name, or -1.
    int FindParameter(std::string_view parameterName) const;
    int FindState(int layer, std::string_view stateName) const;

  private:
    friend class AnimatorControllerBuilder;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace engine
