#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

class TextMetrics;

// Fits a text into the room it has. A box side of 0 (or less) leaves that side free. A text
// that does not fit is set smaller (Shrink), or first broken at spaces onto more lines, at the
// largest size at which the lines fit, and only then set smaller (Wrap). A text is never set
// larger than asked.
class TextFit {
  public:
    enum class Overflow { Shrink, Wrap };

    struct Result {
        // With the line breaks wrapping added.
        std::string text;
        // The line height it is set at.
        float characterSize = 0.0f;
        // The room it takes, in the units of characterSize.
        Vec2 size;
    };

    static Result Fit(std::string_view text, float characterSize, Vec2 box, Overflow overflow,
                      bool bold, TextMetrics& metrics);

  private:
    // The text broken at spaces so that each line, set `characterSize` high, is at most `width`
    // wide where a break allows it; '\n' always breaks.
    static std::string Wrap(std::string_view text, float characterSize, float width, bool bold,
                            TextMetrics& metrics);
};

}  // namespace engine
