/*
 * Sizes text with SDL_ttf and returns width and height as multiples of the font's line height.
 * InstallInto hands an instance over only after its non-bold face could be had. Measure then takes
 * the requested face or, failing that, the other one, and splits the text at newlines.
 */
#include "engine/sdl/SdlTextMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/render/TextMeasure.h"
#include "engine/sdl/FontFaces.h"

namespace engine {

SdlTextMetrics::SdlTextMetrics() : fonts_(std::make_unique<FontFaces>()) {}

// Defined here, where FontFaces is complete, because unique_ptr needs the full type to delete it.
SdlTextMetrics::~SdlTextMetrics() = default;

bool SdlTextMetrics::InstallInto(TextMeasure& measure) {
    auto metrics = std::make_unique<SdlTextMetrics>();
    if (metrics->fonts_->Get(false) == nullptr) {
        return false;
    }
    measure.Install(std::move(metrics));
    return true;
}

Vec2 SdlTextMetrics::Measure(std::string_view text, bool bold) {
    FontFaces::Face* face = fonts_->Get(bold);
    if (face == nullptr) {
        face = fonts_->Get(!bold);
    }
    if (face == nullptr) {
        return {};
    }
    TTF_Font* font = face->font.get();
    // The faces stay at their reference size: the drawing device sets sizes on faces of its own.
    const float lineHeight = static_cast<float>(std::max(1, TTF_FontHeight(font)));
    int widest = 0;
    int lines = 0;
    std::string line;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        line.assign(text.substr(start, end == std::string_view::npos ? end : end - start));
        int width = 0;
        int height = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0) {
            widest = std::max(widest, width);
        }
        ++lines;
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Lines of a wrapped text follow each other at the font's line skip.
    const float skip = static_cast<float>(TTF_FontLineSkip(font));
    // With a line height of 20, a skip of 24 and three lines, the height is (20 + 2 * 24) / 20 =
    // 3.4. Empty text counts as one line.
    return {static_cast<float>(widest) / lineHeight,
            (lineHeight + static_cast<float>(lines - 1) * skip) / lineHeight};
}

}  // namespace engine
