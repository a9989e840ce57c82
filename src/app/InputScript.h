#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gillwick::app {

// A script of taps and keys for --input, one action a line:
//   AT tap NAME        the centre of the on-screen control of that name ("Row/Buy": the
//                      control "Buy" inside the object "Row")
//   AT tap FX FY       a point given as fractions of the game area (0 0 is the top left)
//   AT key NAME        a press and release of the key of that SDL name ("Escape", "Space")
//   AT hold NAME S     the control of that name (else the key of that name) held for S seconds
//   AT pad NAME        a press and release of the gamepad button of that name (South, East,
//                      DpadUp...), as from a pad plugged in
// AT is seconds of the frame clock. Blank lines and lines starting with '#' are skipped.
class InputScript {
  public:
    enum class Kind { TapControl, TapPoint, Key, Hold, Pad };

    struct Action {
        double at = 0.0;
        Kind kind = Kind::TapControl;
        // The control's, the key's or the pad button's name.
        std::string name;
        // TapPoint: fractions of the game area, x from the left, y from the top.
        double fx = 0.0;
        double fy = 0.0;
        // Hold: how long.
        double seconds = 0.0;
        // The line of the script, for messages.
        int line = 0;
    };

    // The actions in the order they are due (lines with the same time in their order).
    std::vector<Action> actions;

    // Either a script or a message naming the file, the line and what is wrong with it.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view origin,
                                            std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace gillwick::app
