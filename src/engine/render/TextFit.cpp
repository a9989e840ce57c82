/*
 * Finds the size and line breaks at which a text fits a box. Measurements are taken at a line
 * height of 1 and multiplied by the character size, so one measurement serves every size as long
 * as the breaks stay the same. Fit returns a text that already fits unchanged, shrinks it when
 * wrapping is not asked for or the width is free, and otherwise searches downwards for the largest
 * tried size whose fresh breaks fit. The shrunk first wrapping is the fallback.
 */
#include "engine/render/TextFit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/TextMetrics.h"

namespace engine {
namespace {

// Wrapping tries sizes this much apart, down to where plain shrinking of the first breaks
// would land; the steps are fine enough that the eye sees no difference to the best size.
constexpr float WRAP_STEP = 0.95f;
// Forty steps of 0.95 come down to about 0.13 of the size asked for; below that the fallback is
// used.
constexpr int MOST_WRAP_STEPS = 40;

// Zero, negative, infinite and NaN sides all count as free.
bool Bounded(float side) {
    return std::isfinite(side) && side > 0.0f;
}

// The share of its size a text of `size` (in line heights) must be set at to fit the box: 1 or
// more when it fits as it is.
float Room(Vec2 size, float characterSize, Vec2 box) {
    // Starting at 1 means a text is never enlarged. A text 10 wide at size 2 takes 20; in a box 15
    // wide the share is 0.75. The tighter side decides.
    float share = 1.0f;
    if (Bounded(box.x) && size.x * characterSize > box.x) {
        share = std::min(share, box.x / (size.x * characterSize));
    }
    if (Bounded(box.y) && size.y * characterSize > box.y) {
        share = std::min(share, box.y / (size.y * characterSize));
    }
    return share;
}

TextFit::Result Shrunk(std::string text, Vec2 measured, float characterSize, Vec2 box) {
    const float size = characterSize * Room(measured, characterSize, box);
    return {std::move(text), size, measured * size};
}

}  // namespace

TextFit::Result TextFit::Fit(std::string_view text, float characterSize, Vec2 box,
                             Overflow overflow, bool bold, TextMetrics& metrics) {
    // Such a size cannot be scaled or divided by, so the text goes back unmeasured with a zero
    // size.
    if (!std::isfinite(characterSize) || characterSize <= 0.0f) {
        return {std::string(text), characterSize, {}};
    }
    const Vec2 measured = metrics.Measure(text, bold);
    if (Room(measured, characterSize, box) >= 1.0f) {
        return {std::string(text), characterSize, measured * characterSize};
    }
    if (overflow == Overflow::Shrink || !Bounded(box.x)) {
        return Shrunk(std::string(text), measured, characterSize, box);
    }
    std::string lines = Wrap(text, characterSize, box.x, bold, metrics);
    // Its size is also the floor of the search. If the first wrapping fits as it is, this equals
    // the asked size and the loop never runs.
    Result best = Shrunk(lines, metrics.Measure(lines, bold), characterSize, box);
    float size = characterSize;
    for (int step = 0; step < MOST_WRAP_STEPS && best.characterSize < characterSize; ++step) {
        size *= WRAP_STEP;
        // From here on no step can beat the fallback. With 1 asked for and a fallback of 0.88,
        // sizes 0.95 and 0.9025 are tried and 0.857 ends the search.
        if (size <= best.characterSize) {
            break;
        }
        // Smaller letters let more words onto a line, so the breaks are made anew, which can save
        // whole lines of height.
        lines = Wrap(text, size, box.x, bold, metrics);
        const Vec2 wrapped = metrics.Measure(lines, bold);
        if (Room(wrapped, size, box) >= 1.0f) {
            return {std::move(lines), size, wrapped * size};
        }
    }
    return best;
}

// Fills each line greedily, word by word. The width must be above zero, which Fit checks before
// calling.
std::string TextFit::Wrap(std::string_view text, float characterSize, float width, bool bold,
                          TextMetrics& metrics) {
    std::string wrapped;
    std::string line;
    auto flushLine = [&wrapped, &line](bool last) {
        wrapped += line;
        if (!last) {
            // The last line gets no break, since an extra one would count as another line in the
            // measured height.
            wrapped += '\n';
        }
        line.clear();
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastParagraph = end == std::string_view::npos;
        std::string_view paragraph =
            text.substr(start, lastParagraph ? std::string_view::npos : end - start);
        std::size_t word = 0;
        while (word <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', word);
            std::string_view next = paragraph.substr(
                word, space == std::string_view::npos ? std::string_view::npos : space - word);
            // An empty line takes the next word whatever its width, so a word too wide for the box
            // stands uncut on its own line and is left to shrinking. Spaces at the start of a
            // paragraph are dropped this way.
            if (line.empty()) {
                line = next;
            } else {
                std::string longer = line + ' ' + std::string(next);
                // The whole candidate line is measured, so the spaces between words count towards
                // the width.
                if (metrics.Measure(longer, bold).x * characterSize <= width) {
                    line = std::move(longer);
                } else {
                    flushLine(false);
                    line = next;
                }
            }
            if (space == std::string_view::npos) {
                break;
            }
            word = space + 1;
        }
        flushLine(lastParagraph);
        if (lastParagraph) {
            break;
        }
        start = end + 1;
    }
    return wrapped;
}

}  // namespace engine
