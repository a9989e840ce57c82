#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Input;

// The connected gamepads, opened and closed as they come and go. The pad that moved last
// drives the game's gamepad input: its left stick (with a dead zone) and its buttons. A pad
// unplugged is reported once in the log and to the lost-pad listener, which the game uses to
// pause a level the way a phone pauses when it is put down.
//
// Needs SDL's game-controller subsystem; without it no pad ever connects.
class SdlGamepads {
  public:
    // Stick values shorter than this (0..1) are the resting stick's noise.
    static constexpr float STICK_DEAD_ZONE = 0.2f;

    using LostListener = std::function<void(const std::string& name)>;

    explicit SdlGamepads(Input& input);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    void SetLostListener(LostListener listener) { lost_ = std::move(listener); }

    // False for events that are not a gamepad's.
    bool Handle(const SDL_Event& event);

    int count() const { return static_cast<int>(pads_.size()); }

    // A raw axis pair (SDL's -32768..32767, y down) as a stick value: y up, dead zone cut
    // away and the rest stretched back to 0..1.
    static Vec2 StickValue(int rawX, int rawY);

  private:
    struct ControllerClose {
        void operator()(SDL_GameController* controller) const;
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, ControllerClose> controller;
        SDL_JoystickID id = -1;
        std::string name;
        int rawX = 0;
        int rawY = 0;
    };

    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    Pad* Find(SDL_JoystickID id);
    // Makes this pad the one that drives the game.
    void Activate(Pad& pad);

    Input& input_;
    LostListener lost_;
    std::vector<Pad> pads_;
    SDL_JoystickID active_ = -1;
};

}  // namespace engine
