/*
 * Sorts SDL events by type and passes them on as calls to Input, Accelerometer or the gamepad
 * handler, which gets whatever the switch does not name. Mouse and finger positions first go
 * through the stored letterbox, so SetLetterbox must be called again after a layout change, before
 * further events are translated. Sensor updates count only after OpenAccelerometer has opened a
 * device and noted its instance id.
 */
#include "engine/sdl/SdlInputTranslator.h"

#include <SDL_touch.h>

#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdl/SdlKeyMap.h"

namespace engine {
namespace {

// Touch fingers of different touch devices must not share numbers.
std::int64_t DeviceFinger(const SDL_TouchFingerEvent& finger) {
    // The touch id goes into the upper half and the finger id is mixed in below: touch id 1 with
    // finger id 2 gives 4294967298, touch id 3 with the same finger gives 12884901890. The casts
    // come first because shifting a signed id into its sign bit is not portable.
    auto mixed = (static_cast<std::uint64_t>(finger.touchId) << 32u) ^
                 static_cast<std::uint64_t>(finger.fingerId);
    return static_cast<std::int64_t>(mixed);
}

}  // namespace

void SdlInputTranslator::SensorClose::operator()(SDL_Sensor* sensor) const {
    SDL_SensorClose(sensor);
}

// Both references are kept, and gamepads_ works on the same Input, so Input and Accelerometer must
// outlive this object.
SdlInputTranslator::SdlInputTranslator(Input& input, Accelerometer& accelerometer)
    : input_(input), accelerometer_(accelerometer), gamepads_(input) {}

SdlInputTranslator::~SdlInputTranslator() = default;

bool SdlInputTranslator::OpenAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) {
            continue;
        }
        // i is a device index, used only for this scan. A failed open leaves sensor_ empty and the
        // loop tries the next accelerometer.
        sensor_.reset(SDL_SensorOpen(i));
        if (sensor_) {
            // Sensor events carry the instance id, not the device index, so this is what Translate
            // compares.
            sensorId_ = SDL_SensorGetInstanceID(sensor_.get());
            const char* name = SDL_SensorGetName(sensor_.get());
            Log::Info(std::string("Accelerometer: ") + (name != nullptr ? name : "sensor"));
            return true;
        }
    }
    return false;
}

bool SdlInputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; the game wants the press, not the typing.
            if (event.key.repeat == 0) {
                input_.SetKeyState(SdlKeyMap::FromSdl(event.key.keysym.sym),
                                   event.type == SDL_KEYDOWN);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse clicks; they are taken as fingers instead.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            Vec2 at = letterbox_.WindowPointToGameArea(static_cast<float>(event.button.x),
                                                       static_cast<float>(event.button.y));
            bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            // Other buttons are consumed without reaching Input.
            if (event.button.button == SDL_BUTTON_LEFT) {
                input_.SetMouseButtonState(MouseButton::Left, pressed, at);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                input_.SetMouseButtonState(MouseButton::Right, pressed, at);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input_.MoveMouse(letterbox_.WindowPointToGameArea(
                    static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // preciseY can hold part of a notch. A flipped wheel reports the opposite sign, so
                // its -1.5 is passed on as 1.5.
                float notches = event.wheel.preciseY;
                input_.AddScrollWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches
                                                                                      : notches);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse clicks may also arrive as fingers; the mouse is handled as a mouse.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return true;
            }
            std::int64_t finger = DeviceFinger(event.tfinger);
            // SDL gives fingers as fractions of the window, unlike the mouse's window points,
            // hence the other conversion.
            Vec2 at = letterbox_.WindowFractionToGameArea(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) {
                input_.BeginTouch(finger, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input_.MoveTouch(finger, at);
            } else {
                // The lift has a position of its own, so the touch is moved there before it ends.
                input_.MoveTouch(finger, at);
                input_.EndTouch(finger);
            }
            return true;
        }
        case SDL_SENSORUPDATE:
            // Readings of other sensors are dropped, yet still count as handled.
            if (sensor_ && event.sensor.which == sensorId_) {
                // SDL reports the push against gravity in m/s²; the game reads the direction
                // of gravity in units of g (a phone lying screen up reads z = -1).
                accelerometer_.SetSensorReading({-event.sensor.data[0] / SDL_STANDARD_GRAVITY,
                                                 -event.sensor.data[1] / SDL_STANDARD_GRAVITY,
                                                 -event.sensor.data[2] / SDL_STANDARD_GRAVITY});
            }
            return true;
        default:
            return gamepads_.Handle(event);
    }
}

}  // namespace engine
