/*
 * Plays the states of an AnimatorController, one current state per layer, and applies their
 * motions to the object's transform. Each Update first lets a layer take at most one transition
 * and then advances its clock and motion. The controller is shared and read only; parameter values
 * and playback positions belong to this object and are reset by Rebind. Requests for an unknown
 * layer or state are reported through the parameters and otherwise ignored.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

int Animator::layerCount() const {
    return controller_ ? controller_->layerCount() : 0;
}

// Resets the parameters and puts each layer at the start of its default state, dropping all
// playback progress. Without a controller the layer list ends up empty.
void Animator::Rebind() {
    parameters_.Reset(controller_.get());
    layers_.assign(static_cast<std::size_t>(layerCount()), LayerPlayback{});
    for (int layer = 0; layer < layerCount(); ++layer) {
        EnterState(layer, controller_->layers()[static_cast<std::size_t>(layer)].defaultState);
    }
}

void Animator::Play(std::string_view stateName, int layer) {
    if (!CheckLayer(layer)) {
        return;
    }
    int state = controller_->FindState(layer, stateName);
    if (state < 0) {
        parameters_.ReportOnce("layer " + std::to_string(layer) + " of controller '" +
                               controller_->name() + "' has no state '" + std::string(stateName) +
                               "'; ignored");
        return;
    }
    // Restarts the state from time 0 even if it is already the current one.
    EnterState(layer, state);
}

// The reference points into the controller or at a static empty string, so copy the name if it
// must outlive a change of controller.
const std::string& Animator::GetCurrentState(int layer) const {
    static const std::string none;
    if (!CheckLayer(layer)) {
        return none;
    }
    const AnimatorController::State* state = CurrentState(layer);
    return state != nullptr ? state->name : none;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!CheckLayer(layer)) {
        return info;
    }
    if (const AnimatorController::State* state = CurrentState(layer)) {
        info.name = state->name;
        info.length = state->length;
        info.loop = state->loop;
        // Time is not wrapped for looping states: a state of length 2 at time 5 reports 2.5,
        // halfway through its third round.
        info.normalizedTime =
            static_cast<float>(layers_[static_cast<std::size_t>(layer)].time / state->length);
    }
    return info;
}

bool Animator::IsInState(int layer, std::string_view stateName) const {
    // Reports a name the layer does not have, since a misspelt one would otherwise just compare as
    // false forever. A bad layer is already reported by CheckLayer.
    if (CheckLayer(layer) && controller_->FindState(layer, stateName) < 0) {
        parameters_.ReportOnce("layer " + std::to_string(layer) + " of controller '" +
                               controller_->name() + "' has no state '" + std::string(stateName) +
                               "' to compare with");
        return false;
    }
    return GetCurrentState(layer) == stateName;
}

void Animator::Update() {
    if (!controller_) {
        return;
    }
    float deltaTime =
        updateMode == AnimatorUpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime();
    for (int layer = 0; layer < layerCount(); ++layer) {
        // Transitions come first: the game's own Update may run before or after this one, and
        // either way the parameters it set last frame are seen now.
        TakeTransition(layer);
        Advance(layer, deltaTime);
    }
}

const AnimatorController::State* Animator::CurrentState(int layer) const {
    int state = layers_[static_cast<std::size_t>(layer)].state;
    if (state < 0) {
        return nullptr;
    }
    return &controller_->layers()[static_cast<std::size_t>(layer)]
                .states[static_cast<std::size_t>(state)];
}

// Guards the public calls. It must pass before controller_ or layers_ is used, as CurrentState and
// EnterState index without checks.
bool Animator::CheckLayer(int layer) const {
    if (!controller_) {
        parameters_.ReportOnce("has no controller; layer " + std::to_string(layer) + " ignored");
        return false;
    }
    if (layer < 0 || layer >= layerCount()) {
        parameters_.ReportOnce("controller '" + controller_->name() + "' has no layer " +
                               std::to_string(layer) + "; ignored");
        return false;
    }
    return true;
}

void Animator::EnterState(int layer, int state) {
    // Transitions cut over at once. A cross-fade would begin here, keeping the state being
    // left playing (and its motion applied with a falling weight) until it has faded out.
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    playback.state = state;
    playback.time = 0.0;
    playback.motion = MotionPlayback{};
}

// Any-state transitions are tried before the state's own, each list in order, and the first that
// can be taken wins.
void Animator::TakeTransition(int layer) {
    const AnimatorController::State* state = CurrentState(layer);
    if (state == nullptr) {
        return;
    }
    int current = layers_[static_cast<std::size_t>(layer)].state;
    const AnimatorController::Transition* taken = nullptr;
    for (const auto& transition :
         controller_->layers()[static_cast<std::size_t>(layer)].anyStateTransitions) {
        // Without the self check, a condition that stays true would re-enter the same state every
        // frame and hold it at its start.
        if ((transition.canTransitionToSelf || transition.to != current) &&
            CanTake(transition, layer)) {
            taken = &transition;
            break;
        }
    }
    for (auto at = state->transitions.begin(); taken == nullptr && at != state->transitions.end();
         ++at) {
        if (CanTake(*at, layer)) {
            taken = &*at;
        }
    }
    if (taken != nullptr) {
        // Only the chosen transition consumes its triggers; rejected ones leave them set for
        // later.
        parameters_.ConsumeTriggers(*taken);
        EnterState(layer, taken->to);
    }
}

bool Animator::CanTake(const AnimatorController::Transition& transition, int layer) const {
    if (transition.exitTime) {
        const LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
        // With length 2 and exit time 0.75 the transition opens at time 1.5, and in a looping
        // state it stays open in later rounds because time keeps growing.
        double normalizedTime = playback.time / CurrentState(layer)->length;
        if (normalizedTime < *transition.exitTime) {
            return false;
        }
    }
    // An empty condition list counts as true, so such a transition depends on its exit time alone.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const auto& condition) { return parameters_.Holds(condition); });
}

void Animator::Advance(int layer, float deltaTime) {
    const AnimatorController::State* state = CurrentState(layer);
    if (state == nullptr) {
        return;
    }
    // The factors multiply: animator speed 1, state speed 2 and a parameter of 0.5 give normal
    // pace.
    float pace = speed * state->speed;
    if (state->speedParameter >= 0) {
        pace *= parameters_.Value(state->speedParameter);
    }
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    double before = playback.time;
    playback.time += static_cast<double>(deltaTime) * pace;
    // The clock has already moved, so exit times still work for states without a motion and on
    // layers with no weight.
    if (!state->motion || controller_->layers()[static_cast<std::size_t>(layer)].weight <= 0.0f) {
        return;
    }
    double shown = playback.time;
    if (!state->loop) {
        // A play-once state holds its last pose.
        before = std::clamp(before, 0.0, static_cast<double>(state->length));
        // With length 1, a step from 0.9 to 1.2 is shown as 0.9 to 1.0, a delta of 0.1. On the
        // next frame both ends clamp to 1.0, so the delta is 0 and the pose rests.
        shown = std::clamp(shown, 0.0, static_cast<double>(state->length));
    }
    MotionFrame frame{*transform(), parameters_, static_cast<float>(shown),
                      static_cast<float>(shown - before)};
    state->motion->Apply(frame, playback.motion);
}

}  // namespace engine
