#pragma once

#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

// How large a text comes out in the font it is drawn with, for laying texts out before they are
// drawn. Sizes are in line heights: a text set one unit high is Measure().x units wide, and
// Measure().y units high (one per line; lines are broken at '\n' only).
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual Vec2 Measure(std::string_view text, bool bold) = 0;
};

}  // namespace engine
