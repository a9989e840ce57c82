#pragma once

#include "engine/math/Vec2.h"
#include "engine/render/Screen.h"

namespace engine {

// Fits the game area into the window at the design aspect, with bars on the two sides that
// are left over, and maps window points onto it. Windows count in points (what mouse events
// use) and draw in pixels; on a high-density display a point is several pixels.
class Letterbox {
  public:
    static constexpr float DESIGN_ASPECT =
        static_cast<float>(Screen::DESIGN_WIDTH) / static_cast<float>(Screen::DESIGN_HEIGHT);

    // A rectangle of the drawable, in pixels from its top left (as SDL counts).
    struct Area {
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
    };

    // Sizes of the window in points and of its drawable in pixels; zero sizes count as one.
    void Resize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    const Area& area() const { return area_; }
    // A window point (from the top left, in points) as pixels of the game area, origin bottom
    // left; points on the bars map outside 0..width, 0..height.
    Vec2 WindowPointToGameArea(float x, float y) const;
    // A touch-screen point given as fractions (0..1) of the window.
    Vec2 WindowFractionToGameArea(float x, float y) const;

  private:
    float windowWidth_ = 1.0f;
    float windowHeight_ = 1.0f;
    float pixelWidth_ = 1.0f;
    float pixelHeight_ = 1.0f;
    Area area_;
};

}  // namespace engine
