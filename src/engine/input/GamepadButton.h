#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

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

// The buttons' names as scripts and messages write them, in the order of the enum.
inline constexpr std::array<std::string_view, GAMEPAD_BUTTON_COUNT> GAMEPAD_BUTTON_NAMES = {
    "South",        "East",          "West",   "North",    "Back",     "Guide",    "Start",
    "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

inline std::optional<GamepadButton> GamepadButtonNamed(std::string_view name) {
    for (std::size_t i = 0; i < GAMEPAD_BUTTON_NAMES.size(); ++i) {
        if (GAMEPAD_BUTTON_NAMES[i] == name) {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
