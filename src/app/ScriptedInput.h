#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec2.h"

namespace engine {
class GameObject;
}

namespace gillwick::app {

// Plays an input script through the normal input path, as a player's hands would: taps are a
// finger put down on one frame and lifted on the next, keys a press and a release, holds a
// finger or a key kept down for their time, pad buttons a press and release of the pad the game
// plays with. Called between frames; what it sends arrives with
// the next frame's input. A control is found when its action is due, so a script can tap a
// button of a window that opens later in the run.
class ScriptedInput {
  public:
    explicit ScriptedInput(InputScript script);

    // Sends every action that is due at this time of the frame clock.
    void BeforeFrame(double now);
    // What could not be done as written ("line 4: no control named Play on screen"), in order.
    const std::vector<std::string>& misses() const { return misses_; }
    bool finished() const { return next_ >= script_.actions.size() && releases_.empty(); }

    // The active control of this name that takes touches: the focused window is searched
    // first, then the windows below it, then everything else on screen. A name may be a path,
    // "BigItem/Buy": the control "Buy" inside an object "BigItem". Null when none.
    static engine::GameObject* FindControl(const std::string& name);
    // Where a finger goes to press the control: its touch box's centre, in pixels of the game
    // area (origin bottom left); false when no interface camera shows it.
    static bool ControlCentre(engine::GameObject& control, engine::Vec2& centre);

  private:
    // A finger or a key to let go of once its time has come.
    struct Release {
        double at = 0.0;
        std::int64_t finger = -1;
        engine::KeyCode key = engine::KeyCode::None;
        engine::GamepadButton pad = engine::GamepadButton::Count;
    };

    void Send(const InputScript::Action& action, double now);
    void PressControl(const InputScript::Action& action, double until);
    void PressPoint(engine::Vec2 at, double until);
    void PressKey(engine::KeyCode key, double until);
    void PressPad(engine::GamepadButton button, double until);
    void Miss(const InputScript::Action& action, const std::string& what);

    InputScript script_;
    std::size_t next_ = 0;
    std::vector<Release> releases_;
    std::vector<std::string> misses_;
    std::int64_t nextFinger_;
};

}  // namespace gillwick::app
