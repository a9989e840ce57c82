#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/Motion.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Which clock drives an animator.
enum class AnimatorUpdateMode {
    Normal,        // game time: stands still at time scale 0
    UnscaledTime,  // interface time: windows and icons keep moving while play is frozen
};

// Where one layer of an animator is.
struct AnimatorStateInfo {
    // Empty when the layer does not exist or has no states.
    std::string name;
    // Plays completed so far: 0.5 is half way through the first play, 2.25 a quarter into the
    // third loop. Keeps growing past 1 in a play-once state that has ended.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
};

// Plays a shared AnimatorController on one object: keeps this object's parameter values and
// the current state and time of every layer, takes transitions, and drives the motion of each
// layer's current state. Each Update first takes the transitions the parameters allow (at
// most one per layer), then advances the layers' clocks and applies their motions in layer
// order, so a later layer has the last word on a part. An animator on an inactive object
// stands still and carries on from there when the object is active again.
class Animator : public Behaviour {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Overall pace: 0 freezes the animation (a frozen or stunned fish), 1 is normal.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Switches controllers; the animator starts over from the new one's defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    int layerCount() const;

    bool GetBool(std::string_view name) const { return parameters_.GetBool(name); }
    void SetBool(std::string_view name, bool value) { parameters_.SetBool(name, value); }
    float GetFloat(std::string_view name) const { return parameters_.GetFloat(name); }
    void SetFloat(std::string_view name, float value) { parameters_.SetFloat(name, value); }
    int GetInteger(std::string_view name) const { return parameters_.GetInteger(name); }
    void SetInteger(std::string_view name, int value) { parameters_.SetInteger(name, value); }
    void SetTrigger(std::string_view name) { parameters_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { parameters_.ResetTrigger(name); }
    const AnimatorParameters& parameters() const { return parameters_; }

    // Jumps to the start of a state; an unknown layer or state is reported once and ignored.
    void Play(std::string_view stateName, int layer = 0);
    // The name of the layer's current state, or "" (reported once) for a layer that does not
    // exist.
    const std::string& GetCurrentState(int layer) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInState(int layer, std::string_view stateName) const;
    // Every parameter back to its default and every layer to the start of its default state.
    void Rebind();

    void Update() override;

  private:
    struct LayerPlayback {
        int state = -1;
        // Seconds into the state at its own pace; double, as a swim loop runs for a long time.
        double time = 0.0;
        MotionPlayback motion;
    };

    const AnimatorController::State* CurrentState(int layer) const;
    bool CheckLayer(int layer) const;
    void EnterState(int layer, int state);
    void TakeTransition(int layer);
    bool CanTake(const AnimatorController::Transition& transition, int layer) const;
    void Advance(int layer, float deltaTime);

    std::shared_ptr<const AnimatorController> controller_;
    AnimatorParameters parameters_{*this};
    std::vector<LayerPlayback> layers_;
};

}  // namespace engine
