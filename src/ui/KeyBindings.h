#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace gillwick {

// Changes which key each control of the game uses, at once and for the next start too (through
// DesktopSettings). A key another control already uses is swapped: that control takes the
// key the changed one gives up, so no control is ever left without a key and no key serves two
// controls that can be asked for at once (a menu control may keep the key of a level control).
// W, A, S and D steer the fish whatever the keys are, so they can only go to the direction
// each already steers.
class KeyBindings {
  public:
    enum class Outcome {
        // The control already used that key.
        Same,
        Bound,
        // Bound, and `other` took the control's old key.
        Swapped,
        // Refused: the key steers `other` always.
        Refused,
    };

    struct Result {
        Outcome outcome = Outcome::Same;
        std::string other{};
        // With Swapped: the key `other` has now.
        engine::KeyCode otherKey = engine::KeyCode::None;
    };

    KeyBindings() = delete;

    // Every control the game has, in the order the settings file lists them.
    static std::vector<std::string> Controls();
    static engine::KeyCode KeyOf(std::string_view control);
    static Result Rebind(std::string_view control, engine::KeyCode key);
    // Every control back to its first key.
    static void ResetToDefaults();
    // The direction control a key steers whatever the bindings are, or empty.
    static std::string_view SteersAlways(engine::KeyCode key);
};

}  // namespace gillwick
