/*
 * Holds an on/off state and shows it by activating one of two objects, notifying only when SetOn
 * really changes the state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetOnWithoutNotify(on);
    if (onChange) {
        onChange(*this);
    }
}

void Toggle::SetOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::Awake() {
    // Brings both objects in line with the initial state, without notifying.
    Show();
}

void Toggle::OnClicked() {
    SetOn(!isOn_);
}

void Toggle::Show() {
    if (GameObject* shown = onState.Get()) {
        shown->SetActive(isOn_);
    }
    if (GameObject* shown = offState.Get()) {
        shown->SetActive(!isOn_);
    }
}

}  // namespace engine
