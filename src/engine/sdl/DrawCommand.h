#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// One call a frame made on the drawing device, kept with the words it names (the picture's
// path, the text) so that it can be told apart from the same call of another frame and be made
// again later.
class DrawCommand {
  public:
    enum class Kind { Clip, Clear, Sprite, Text };

    static DrawCommand Clip(const PixelRect& rect);
    static DrawCommand Clear(const PixelRect& rect, const Color& color);
    static DrawCommand Sprite(const SpriteDraw& sprite);
    static DrawCommand Text(const TextDraw& text);

    Kind kind() const { return kind_; }
    const PixelRect& rect() const { return rect_; }
    const Color& color() const { return color_; }
    // The draws with their words, valid while this command lives.
    SpriteDraw sprite() const;
    TextDraw text() const;

    bool operator==(const DrawCommand& other) const;

  private:
    Kind kind_ = Kind::Clip;
    PixelRect rect_;
    Color color_;
    SpriteDraw sprite_;  // its texture left empty: the words hold it
    TextDraw text_;      // its text left empty: the words hold it
    std::string words_;
};

}  // namespace engine
