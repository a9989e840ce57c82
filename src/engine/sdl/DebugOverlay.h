#pragma once

#include <string>
#include <vector>

namespace engine {

class RenderDevice;

// The F3 overlay: the frame rate and what the input services see this frame (joystick,
// fingers, accelerometer, gamepad), as lines of text in the top left corner of the game area.
class DebugOverlay {
  public:
    // The frame rate shown is the average over this many seconds, so that it can be read.
    static constexpr double AVERAGE_SECONDS = 0.5;

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Counts one frame that took this many seconds of the real clock.
    void CountFrame(double seconds);
    double framesPerSecond() const { return framesPerSecond_; }

    // The text, from the running game's input services.
    std::vector<std::string> Lines() const;
    void Draw(RenderDevice& device) const;

  private:
    bool visible_ = false;
    double framesPerSecond_ = 0.0;
    double windowSeconds_ = 0.0;
    int windowFrames_ = 0;
};

}  // namespace engine
