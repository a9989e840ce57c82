#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class Template;
}

namespace gillwick {

// One lesson of a tutorial's list: its kind, whose name the analytics report, and the template
// of the part object that runs it.
struct TutorialPart {
    enum class Part {
        MOVE = 0,
        ABILITY = 1,
        EAT = 2,
        FINISH = 3,
        AVOID = 4,
        EATBIG = 5,
        COMBO = 6,
        FINISH_LAST = 7,
        SCALE = 8,
        GROW_LVL2 = 9
    };

    static constexpr std::array<std::string_view, 10> NAMES{
        "MOVE",   "ABILITY", "EAT",         "FINISH", "AVOID",
        "EATBIG", "COMBO",   "FINISH_LAST", "SCALE",  "GROW_LVL2"};

    static std::string_view Name(Part kind) { return NAMES[static_cast<std::size_t>(kind)]; }
    static std::optional<Part> FromName(std::string_view name) {
        for (std::size_t i = 0; i < NAMES.size(); ++i) {
            if (NAMES[i] == name) {
                return static_cast<Part>(i);
            }
        }
        return std::nullopt;
    }

    Part part = Part::MOVE;
    const engine::Template* go = nullptr;
};

}  // namespace gillwick
