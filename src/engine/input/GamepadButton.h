#pragma once

#include <cstddef>

namespace engine {

// Gamepad buttons by position, whatever the pad prints on them: South is A on an Xbox pad
// and the cross on a PlayStation pad.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

inline constexpr std::size_t GAMEPAD_BUTTON_COUNT = static_cast<std::size_t>(GamepadButton::Count);

}  // namespace engine
