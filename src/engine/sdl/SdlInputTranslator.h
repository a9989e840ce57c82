#pragma once

#include <SDL_events.h>
#include <SDL_sensor.h>

#include <memory>

#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlGamepads.h"

namespace engine {

class Accelerometer;
class Input;

// Turns SDL's input events into the game's input: keys, the mouse, touch-screen fingers,
// gamepads and the accelerometer sensor. Window events are not its business. Positions are
// mapped onto the game area through the letterbox of the window.
class SdlInputTranslator {
  public:
    SdlInputTranslator(Input& input, Accelerometer& accelerometer);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    SdlGamepads& gamepads() { return gamepads_; }

    // Opens the device's accelerometer, if it has one (needs SDL's sensor subsystem). True
    // when one reports from now on.
    bool OpenAccelerometer();

    // False for events that are not input.
    bool Translate(const SDL_Event& event);

  private:
    struct SensorClose {
        void operator()(SDL_Sensor* sensor) const;
    };

    Input& input_;
    Accelerometer& accelerometer_;
    Letterbox letterbox_;
    SdlGamepads gamepads_;
    std::unique_ptr<SDL_Sensor, SensorClose> sensor_;
    SDL_SensorID sensorId_ = -1;
};

}  // namespace engine
