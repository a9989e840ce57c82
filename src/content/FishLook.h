#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace gillwick::content {

// How a fish's pictures fit together: the three part files (tail, body, jaw) share one frame,
// and the tail and jaw turn about pivots given in that frame's units (origin top left, y down).
struct FishLook {
    std::string_view art;  // file prefix under assets/art, e.g. "fish/fishgold"
    engine::Vec2 frame;    // width and height of the shared frame
    engine::Vec2 tailPivot;
    engine::Vec2 jawPivot;
    engine::Vec2 mouth;  // middle of the closed lips

    std::string Part(std::string_view part) const {
        return std::string(art) + "_" + std::string(part) + ".svg";
    }

    // The look of a fish picture set by its name ("fishgold", "mainfish2", "shark"); null
    // when there is none.
    static const FishLook* Find(std::string_view name);
};

}  // namespace gillwick::content
