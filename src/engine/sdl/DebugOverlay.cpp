/*
 * Shows the frame rate and the current input state as lines of text on a dark box in the top left
 * corner. CountFrame takes the length of each frame and averages over a time window. Lines
 * combines that average with values read afresh from Input and Accelerometer, and Draw lays the
 * lines out from the top down.
 */
#include "engine/sdl/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Formats with fewer than three conversions ignore the spare arguments. Text beyond 127 characters
// is cut off.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "held";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "";
}

}  // namespace

void DebugOverlay::CountFrame(double seconds) {
    // A negative duration counts as 0, so the window never shrinks.
    windowSeconds_ += std::max(0.0, seconds);
    ++windowFrames_;
    if (windowSeconds_ >= AVERAGE_SECONDS) {
        // 30 frames over 0.5 s give 60. The figure then stands until the next window is full.
        framesPerSecond_ = windowFrames_ / windowSeconds_;
        windowSeconds_ = 0.0;
        windowFrames_ = 0;
    }
}

std::vector<std::string> DebugOverlay::Lines() const {
    std::vector<std::string> lines;
    lines.push_back(Format("FPS %.1f", framesPerSecond_));
    Vec2 joystick = Input::joystickValue();
    Vec2 steering = Input::GetSteering();
    lines.push_back(Format("joystick %+.2f %+.2f", joystick.x, joystick.y) +
                    Format("   keys/pad %+.2f %+.2f", steering.x, steering.y));
    std::string fingers = "fingers " + std::to_string(Input::touchCount());
    for (const Touch& touch : Input::touches()) {
        // Each touch adds a part such as "  #0 120,340 moved".
        fingers += "  #" + std::to_string(touch.fingerId) +
                   Format(" %.0f,%.0f ", touch.position.x, touch.position.y) +
                   PhaseName(touch.phase);
    }
    lines.push_back(fingers);
    const Accelerometer& accelerometer = Accelerometer::Current();
    Vec3 a = accelerometer.acceleration();
    lines.push_back(Format("accelerometer %+.2f %+.2f %+.2f", a.x, a.y, a.z) +
                    (accelerometer.hasSensor() ? " (sensor)" : " (keys)"));
    const std::string& pad = Input::gamepadName();
    lines.push_back("gamepad " + (pad.empty() ? std::string("none") : pad));
    return lines;
}

void DebugOverlay::Draw(RenderDevice& device) const {
    PixelRect area = device.area();
    // An area 1080 high gives lines of 30 pixels; at 360 the share would be 10, so the minimum of
    // 14 applies.
    float lineHeight = std::max(14.0f, area.height / 36.0f);
    float margin = lineHeight * 0.4f;
    std::vector<std::string> lines = Lines();
    // At 30 pixels a line, five lines and two margins of 12 make a box 174 high.
    float boxHeight = lineHeight * static_cast<float>(lines.size()) + margin * 2.0f;
    device.Clear(
        {0.0f, area.height - boxHeight, std::min(area.width, lineHeight * 30.0f), boxHeight},
        Color{0.0f, 0.0f, 0.0f, 0.75f});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextDraw text;
        text.text = lines[i];
        text.position = {margin, area.height - margin - lineHeight * static_cast<float>(i)};
        text.pixelHeight = lineHeight * 0.8f;
        text.anchor = {0.0f, 1.0f};
        text.color = Color{0.8f, 1.0f, 0.8f, 1.0f};
        device.DrawText(text);
    }
}

}  // namespace engine
