/*
 * Picks an object by App::isTilt during Awake, so changing the setting later does not switch it.
 */
#include "level/ControlSelecter.h"

#include "core/App.h"
#include "engine/core/GameObject.h"

namespace gillwick {

ControlSelecter::~ControlSelecter() = default;

void ControlSelecter::Awake() {
    engine::GameObject* shown = App::isTilt ? tilt : touch;
    if (shown != nullptr) {
        shown->SetActive(true);
    }
}

}  // namespace gillwick
