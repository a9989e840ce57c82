/*
 * Computes the largest centred area of the design aspect that fits the drawable, and maps window
 * points into it by scaling to pixels, taking off the bars and flipping y.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Letterbox::Resize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = static_cast<float>(std::max(1, windowWidth));
    windowHeight_ = static_cast<float>(std::max(1, windowHeight));
    pixelWidth_ = static_cast<float>(std::max(1, pixelWidth));
    pixelHeight_ = static_cast<float>(std::max(1, pixelHeight));
    // Were the aspect 1.5, a 1000x500 drawable would give a width of min(1000, 750) = 750 and a
    // height of 500, so x is 125 and y is 0.
    float width = std::min(pixelWidth_, pixelHeight_ * DESIGN_ASPECT);
    float height = std::min(pixelHeight_, width / DESIGN_ASPECT);
    area_.width = std::max(1, static_cast<int>(std::lround(width)));
    area_.height = std::max(1, static_cast<int>(std::lround(height)));
    area_.x = (static_cast<int>(pixelWidth_) - area_.width) / 2;
    area_.y = (static_cast<int>(pixelHeight_) - area_.height) / 2;
}

Vec2 Letterbox::WindowPointToGameArea(float x, float y) const {
    float pixelX = x * pixelWidth_ / windowWidth_;
    float pixelY = y * pixelHeight_ / windowHeight_;
    return {pixelX - static_cast<float>(area_.x),
            static_cast<float>(area_.y + area_.height) - pixelY};
}

Vec2 Letterbox::WindowFractionToGameArea(float x, float y) const {
    return WindowPointToGameArea(x * windowWidth_, y * windowHeight_);
}

}  // namespace engine
