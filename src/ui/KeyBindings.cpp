/*
 * Reads and changes key bindings held by the engine's Input, and passes each set of changes to
 * DesktopSettings in one save. The class keeps no state, so KeyOf reflects a new binding at once.
 */
#include "ui/KeyBindings.h"

#include <utility>

#include "core/DesktopSettings.h"
#include "engine/input/Input.h"

namespace gillwick {

using engine::Input;
using engine::KeyCode;

std::vector<std::string> KeyBindings::Controls() {
    std::vector<std::string> controls;
    for (const auto& [control, key] : Input::DefaultBindings()) {
        controls.emplace_back(control);
    }
    return controls;
}

KeyCode KeyBindings::KeyOf(std::string_view control) {
    return Input::ControlKey(control);
}

std::string_view KeyBindings::SteersAlways(KeyCode key) {
    switch (key) {
        case KeyCode::W:
            return Input::CONTROL_UP;
        case KeyCode::A:
            return Input::CONTROL_LEFT;
        case KeyCode::S:
            return Input::CONTROL_DOWN;
        case KeyCode::D:
            return Input::CONTROL_RIGHT;
        default:
            return {};
    }
}

KeyBindings::Result KeyBindings::Rebind(std::string_view control, KeyCode key) {
    // Read before binding, because afterwards KeyOf returns the new key and the swap below would
    // have nothing to hand over.
    const KeyCode old = KeyOf(control);
    // An empty result reads as Outcome::Same, so callers get Same for KeyCode::None and for a
    // failed bind too.
    if (key == old || key == KeyCode::None) {
        return {};
    }
    if (std::string_view steers = SteersAlways(key); !steers.empty() && steers != control) {
        return {Outcome::Refused, std::string(steers), KeyCode::None};
    }
    Input& input = Input::Current();
    if (!input.BindControl(control, key)) {
        return {};
    }
    Result result{Outcome::Bound, {}, KeyCode::None};
    std::vector<DesktopSettings::KeyChange> changes{{std::string(control), key}};
    for (const std::string& other : Controls()) {
        // Controls that may share a key keep it; only a real clash is swapped.
        if (other == control || KeyOf(other) != key || Input::ControlsMayShareKey(control, other)) {
            continue;
        }
        // If the changed control moves from Q to E and this one held E, this one now gets Q.
        input.BindControl(other, old);
        changes.push_back({other, old});
        result = {Outcome::Swapped, other, old};
    }
    // Saved after the loop, so both halves of a swap are written together.
    DesktopSettings::Current().SaveKeys(changes);
    return result;
}

void KeyBindings::ResetToDefaults() {
    Input& input = Input::Current();
    std::vector<DesktopSettings::KeyChange> changes;
    for (const auto& [control, key] : Input::DefaultBindings()) {
        input.BindControl(control, key);
        changes.push_back({std::string(control), key});
    }
    DesktopSettings::Current().SaveKeys(changes);
}

}  // namespace gillwick
