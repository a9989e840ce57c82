#include "engine/render/TextMeasure.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Characters of the longest line and the number of lines; UTF-8 continuation bytes do not
// start a character.
Vec2 Estimate(std::string_view text) {
    float longest = 0.0f;
    float line = 0.0f;
    float lines = 1.0f;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, line);
            line = 0.0f;
            lines += 1.0f;
        } else if ((c & 0xC0u) != 0x80u) {
            line += 1.0f;
        }
    }
    return {std::max(longest, line) * TextMeasure::ESTIMATED_ADVANCE, lines};
}

}  // namespace

void TextMeasure::Install(std::unique_ptr<TextMetrics> metrics) {
    installed_ = std::move(metrics);
    ++generation_;
}

Vec2 TextMeasure::Measure(std::string_view text, bool bold) {
    return installed_ ? installed_->Measure(text, bold) : Estimate(text);
}

TextMeasure& TextMeasure::Current() {
    return Runtime::Current().Service<TextMeasure>();
}

}  // namespace engine
