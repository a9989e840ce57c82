#pragma once

namespace engine {

// The game area in pixels: the part of the window the game draws in, kept at the design
// aspect with bars around it. Headless runs use the default 1280 x 720.
class Screen {
public:
    static constexpr int DESIGN_WIDTH = 1280;
    static constexpr int DESIGN_HEIGHT = 720;

    static int width();
    static int height();
    // Set by the platform backend when the window or the display scale changes.
    static void SetSize(int width, int height);
    // Whether the display may dim and sleep while the game runs.
    static bool neverSleep();
    static void SetNeverSleep(bool value);
};

}  // namespace engine
