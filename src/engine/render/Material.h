#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/render/Color.h"

namespace engine {

// How one layer of a renderer is drawn: which picture (an SVG under assets/art, by relative
// path), tinted with which colour, flipped or tiled by the texture scale, with named float
// parameters. "_Outline" draws an outline of that width (in world units) around the picture.
struct Material {
    static constexpr std::string_view OUTLINE = "_Outline";
    static constexpr std::string_view OUTLINE_COLOR_ALPHA = "_OutlineAlpha";

    std::string name;
    std::string mainTexture;
    Color color;
    Color outlineColor{1.0f, 0.85f, 0.2f, 1.0f};
    // (1, -1) mirrors the picture top to bottom, (-1, 1) left to right.
    Vec2 textureScale{1.0f, 1.0f};
    std::map<std::string, float, std::less<>> floats;

    float GetFloat(std::string_view key) const {
        auto found = floats.find(key);
        return found != floats.end() ? found->second : 0.0f;
    }
    void SetFloat(std::string_view key, float value) { floats.insert_or_assign(std::string(key), value); }
    bool operator==(const Material&) const = default;
};

}  // namespace engine
