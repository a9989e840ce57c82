#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class Motion;

// Assembles an AnimatorController from names. Pieces may be added in any order; Build()
// resolves every name, logs each fault with the controller, the piece and the name at fault,
// and leaves the faulty piece out so that the rest still plays.
//
//   AnimatorControllerBuilder fish("Fish");
//   fish.AddBool("eat");
//   int action = fish.AddLayer("Action");
//   fish.AddState(action, {.name = "Action.Off"});
//   fish.AddState(action, {.name = "Action.Eat", .loop = false, .length = 0.3f});
//   fish.AddTransition(action, {.from = "Action.Off", .to = "Action.Eat",
//                               .conditions = {Condition::IsTrue("eat")}});
class AnimatorControllerBuilder {
  public:
    // As a transition's `from`: whatever state the layer is in.
    static constexpr std::string_view ANY_STATE = "Any State";

    struct Condition {
        std::string parameter{};
        AnimatorController::ConditionMode mode = AnimatorController::ConditionMode::If;
        float threshold = 0.0f;

        // A bool that is true.
        static Condition IsTrue(std::string parameter);
        static Condition IsFalse(std::string parameter);
        // A trigger that is set; taking the transition clears it.
        static Condition Triggered(std::string parameter);
        // A float or int above, below or exactly at the threshold.
        static Condition Greater(std::string parameter, float threshold);
        static Condition Less(std::string parameter, float threshold);
        static Condition Equals(std::string parameter, float threshold);
    };

    struct State {
        std::string name{};
        float speed = 1.0f;
        // Optional float parameter multiplying the speed (the swim speed driving the tail).
        std::string speedParameter{};
        std::shared_ptr<const Motion> motion{};
        bool loop = true;
        float length = 1.0f;
    };

    struct Transition {
        std::string from{};
        std::string to{};
        std::vector<Condition> conditions{};
        std::optional<float> exitTime{};
        bool canTransitionToSelf = false;
    };

    explicit AnimatorControllerBuilder(std::string controllerName);

    AnimatorControllerBuilder& AddBool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& AddInteger(std::string name, int defaultValue = 0);
    AnimatorControllerBuilder& AddTrigger(std::string name);

    // Returns the index the layer will have in the controller.
    int AddLayer(std::string name, float weight = 1.0f);
    AnimatorControllerBuilder& AddState(int layer, State state);
    AnimatorControllerBuilder& AddTransition(int layer, Transition transition);
    // Without this the layer starts in its first state.
    AnimatorControllerBuilder& SetDefaultState(int layer, std::string stateName);

    std::shared_ptr<const AnimatorController> Build() const;

  private:
    struct LayerPlan {
        std::string name;
        float weight = 1.0f;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::string defaultState;
    };

    AnimatorControllerBuilder& AddParameter(std::string name,
                                            AnimatorController::ParameterType type,
                                            float defaultValue);
    LayerPlan* FindLayer(int layer, std::string_view piece);

    std::vector<AnimatorController::Parameter> BuildParameters() const;
    AnimatorController::Layer BuildLayer(const AnimatorController& controller,
                                         const LayerPlan& plan) const;
    std::optional<AnimatorController::State> BuildState(const AnimatorController& controller,
                                                        const LayerPlan& plan,
                                                        const State& state) const;
    // The index of a float parameter, or -1 after reporting where it was wanted and what
    // happens without it.
    int ResolveFloatParameter(const AnimatorController& controller, const std::string& name,
                              const std::string& where, const char* otherwise) const;
    void BuildTransition(AnimatorController& controller, int layerIndex,
                         const Transition& transition) const;
    std::optional<AnimatorController::Condition> BuildCondition(
        const AnimatorController& controller, const Condition& condition,
        const std::string& where) const;
    void Fail(const std::string& problem) const;

    std::string name_;
    std::vector<AnimatorController::Parameter> parameters_;
    std::vector<LayerPlan> layers_;
};

}  // namespace engine
