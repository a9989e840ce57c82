/*
 * Turns SDL's game controller events into the state of the one gamepad that the Input knows.
 * Handle() sorts them: device events open and close pads, stick and button events go to the pad
 * they name. One open pad at a time is active and only its state is passed on; a button press or a
 * left stick pushed out of its dead zone makes another pad active through Activate(). A negative
 * active_ means that there is none.
 */
#include "engine/sdl/SdlGamepads.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float AXIS_RANGE = 32767.0f;

GamepadButton ToButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        // Buttons not listed, such as the stick clicks, come out as Count, and Handle() passes
        // that on like any other value.
        default:
            return GamepadButton::Count;
    }
}

}  // namespace

void SdlGamepads::ControllerClose::operator()(SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

SdlGamepads::SdlGamepads(Input& input) : input_(input) {}

SdlGamepads::~SdlGamepads() = default;

// The dead zone is a circle around the centre, and the rest is stretched so that the value grows
// from 0 at its edge instead of jumping. Were the zone 0.2, a push of 0.6 would give 0.4 / 0.8 =
// 0.5 in the same direction.
Vec2 SdlGamepads::StickValue(int rawX, int rawY) {
    // Raw values run from -32768 to 32767, so the negative end needs the clamp. SDL counts y
    // downwards; the minus makes up positive.
    Vec2 value{std::clamp(static_cast<float>(rawX) / AXIS_RANGE, -1.0f, 1.0f),
               std::clamp(-static_cast<float>(rawY) / AXIS_RANGE, -1.0f, 1.0f)};
    float length = value.Length();
    if (length <= STICK_DEAD_ZONE) {
        return {};
    }
    // A corner push can be longer than 1, up to about 1.41, so the result is capped at 1.
    float stretched = std::min(1.0f, (length - STICK_DEAD_ZONE) / (1.0f - STICK_DEAD_ZONE));
    return value * (stretched / length);
}

// True means that the event was a gamepad one, even if it changed nothing, as for a pad that is
// not open; false leaves it to the caller.
bool SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL gives a device index when a pad is added but an instance id in the other events,
            // so Open() has to look up the id itself.
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            if (pad == nullptr) {
                return true;
            }
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pad->rawX = event.caxis.value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                pad->rawY = event.caxis.value;
            } else {
                // The right stick and the triggers are taken but not used.
                return true;
            }
            // A resting stick's noise does not take the game away from the pad in use.
            if (pad->id == active_ || StickValue(pad->rawX, pad->rawY) != Vec2{}) {
                // For the active pad this also runs when the stick comes back to the centre, so
                // that the Input gets the zero.
                Activate(*pad);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            if (pad == nullptr) {
                return true;
            }
            bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (pressed) {
                // Has to come before the button is set, because switching pads resets the Input
                // and would wipe out this press.
                Activate(*pad);
            }
            // Releases from a pad that is not in use are dropped; its buttons were let go when the
            // other pad took over.
            if (pad->id == active_) {
                input_.SetGamepadButtonState(ToButton(event.cbutton.button), pressed);
            }
            return true;
        }
        default:
            return false;
    }
}

void SdlGamepads::Open(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The id is negative when the device is no longer there. A pad already open is skipped, so
    // that each id stands in pads_ once.
    if (id < 0 || Find(id) != nullptr) {
        return;
    }
    Pad pad;
    pad.controller.reset(SDL_GameControllerOpen(deviceIndex));
    if (!pad.controller) {
        Log::Warning(std::string("A gamepad was plugged in but cannot be used: ") + SDL_GetError());
        return;
    }
    pad.id = id;
    const char* name = SDL_GameControllerName(pad.controller.get());
    pad.name = name != nullptr ? name : "Gamepad";
    Log::Info("Gamepad connected: " + pad.name);
    pads_.push_back(std::move(pad));
    if (active_ < 0) {
        Activate(pads_.back());
    }
}

void SdlGamepads::Close(SDL_JoystickID id) {
    auto found =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    if (found == pads_.end()) {
        return;
    }
    // Copied before the erase destroys the pad, as the log and lost_ still need it.
    std::string name = found->name;
    pads_.erase(found);
    Log::Warning("Gamepad disconnected: " + name);
    if (id == active_) {
        active_ = -1;
        input_.ResetGamepad();
        // The pad that has been open longest takes over at once, without waiting for a press.
        if (!pads_.empty()) {
            Activate(pads_.front());
        }
    }
    // Called last, when active_ and the Input are settled. It also runs for a pad that was not in
    // use.
    if (lost_) {
        lost_(name);
    }
}

// The pointer is for use at once; opening or closing a pad may make it invalid.
SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) {
    auto found =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    return found != pads_.end() ? &*found : nullptr;
}

void SdlGamepads::Activate(Pad& pad) {
    if (pad.id != active_) {
        // Buttons held on the pad that drove the game until now are let go.
        input_.ResetGamepad();
        active_ = pad.id;
        input_.SetGamepadName(pad.name);
    }
    // Sent on a switch too, after the reset, so that a stick already held on the new pad counts
    // straight away.
    input_.SetGamepadStickValue(StickValue(pad.rawX, pad.rawY));
}

}  // namespace engine
