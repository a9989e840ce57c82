/*
 * Holds one drawing call as a value that owns its words, so that it can be compared with another
 * and made again. The four factories fill in just the fields their kind uses and leave the rest at
 * their defaults. For a sprite or a text the words go into words_ and are blanked in the stored
 * draw; sprite() and text() join the two again. Equality checks the kind and the words first, then
 * the fields of that kind.
 */
#include "engine/sdl/DrawCommand.h"

namespace engine {
namespace {

// Leaves the texture out, because it is blank in stored draws and operator== has compared words_
// by then. A field added to SpriteDraw has to be added here too, or draws that differ in it would
// count as equal.
bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
    return a.position == b.position && a.size == b.size && a.pivot == b.pivot &&
           a.angleDegrees == b.angleDegrees && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.color == b.color && a.outlineWidth == b.outlineWidth &&
           a.outlineColor == b.outlineColor && a.fillMethod == b.fillMethod &&
           a.fillAmount == b.fillAmount && a.fillClockwise == b.fillClockwise;
}

bool SameText(const TextDraw& a, const TextDraw& b) {
    return a.position == b.position && a.pixelHeight == b.pixelHeight && a.maxWidth == b.maxWidth &&
           a.maxHeight == b.maxHeight && a.anchor == b.anchor && a.angleDegrees == b.angleDegrees &&
           a.color == b.color && a.bold == b.bold && a.outlineWidth == b.outlineWidth &&
           a.outlineColor == b.outlineColor;
}

}  // namespace

DrawCommand DrawCommand::Clip(const PixelRect& rect) {
    DrawCommand command;
    command.kind_ = Kind::Clip;
    command.rect_ = rect;
    return command;
}

DrawCommand DrawCommand::Clear(const PixelRect& rect, const Color& color) {
    DrawCommand command;
    command.kind_ = Kind::Clear;
    command.rect_ = rect;
    command.color_ = color;
    return command;
}

DrawCommand DrawCommand::Sprite(const SpriteDraw& sprite) {
    DrawCommand command;
    command.kind_ = Kind::Sprite;
    command.sprite_ = sprite;
    command.sprite_.texture = {};
    command.words_ = sprite.texture;
    return command;
}

DrawCommand DrawCommand::Text(const TextDraw& text) {
    DrawCommand command;
    command.kind_ = Kind::Text;
    command.text_ = text;
    command.text_.text = {};
    command.words_ = text.text;
    return command;
}

SpriteDraw DrawCommand::sprite() const {
    SpriteDraw sprite = sprite_;
    sprite.texture = words_;
    return sprite;
}

TextDraw DrawCommand::text() const {
    TextDraw text = text_;
    text.text = words_;
    return text;
}

bool DrawCommand::operator==(const DrawCommand& other) const {
    if (kind_ != other.kind_ || words_ != other.words_) {
        return false;
    }
    // Angles are compared as plain numbers, so a sprite at 0 degrees differs from one at 360
    // though both look alike.
    switch (kind_) {
        case Kind::Clip:
            return rect_ == other.rect_;
        case Kind::Clear:
            return rect_ == other.rect_ && color_ == other.color_;
        case Kind::Sprite:
            return SameSprite(sprite_, other.sprite_);
        case Kind::Text:
            return SameText(text_, other.text_);
    }
    // Reached only if kind_ holds a value outside the enum.
    return false;
}

}  // namespace engine
