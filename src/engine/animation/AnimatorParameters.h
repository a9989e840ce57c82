#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class Component;

// One animator's values of its controller's parameters. Access by an unknown name, or as the
// wrong kind, is reported once per animator and name and otherwise ignored (reads give 0).
class AnimatorParameters {
  public:
    // owner names the animator in reports.
    explicit AnimatorParameters(const Component& owner);

    // Takes the controller's parameters with their defaults (null: none).
    void Reset(const AnimatorController* controller);

    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The value of a parameter by index, as the controller's conditions and speeds read it.
    float Value(int index) const { return values_[static_cast<std::size_t>(index)]; }
    bool Holds(const AnimatorController::Condition& condition) const;
    // Clears the triggers a transition tested: a trigger fires one transition.
    void ConsumeTriggers(const AnimatorController::Transition& transition);

    // Reports a problem of this animator once; later reports of the same text are dropped.
    void ReportOnce(const std::string& problem) const;

  private:
    // The index of a parameter of one of the accepted kinds, or -1 after reporting why not.
    int Find(std::string_view name, AnimatorController::ParameterType wanted,
             AnimatorController::ParameterType alsoAccepted) const;

    const Component& owner_;
    const AnimatorController* controller_ = nullptr;
    std::vector<float> values_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
