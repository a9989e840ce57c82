#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

enum class MouseButton { Left, Right, Count };

// Keys, fingers, the mouse and the gamepad as the game sees them in the current frame. The
// platform backend feeds it between BeginFrame and EndFrame, before the frame's logic; game
// code reads it through the static functions. Down and up edges are true only in the frame
// they happened.
//
// The mouse plays a touch screen: the left button is a finger. The second-finger button (the
// right mouse button, the "ability" key or the gamepad's South button) adds one more finger at
// the first finger's point; with no finger down it puts two down at once, so that a single
// button makes a two-finger touch for players who have no touch screen.
class Input {
  public:
    // Control names, as the settings file spells them.
    static constexpr std::string_view CONTROL_UP = "up";
    static constexpr std::string_view CONTROL_DOWN = "down";
    static constexpr std::string_view CONTROL_LEFT = "left";
    static constexpr std::string_view CONTROL_RIGHT = "right";
    static constexpr std::string_view CONTROL_ABILITY = "ability";
    static constexpr std::string_view CONTROL_PAUSE = "pause";
    static constexpr std::string_view CONTROL_FULLSCREEN = "fullscreen";
    static constexpr std::string_view CONTROL_SCREENSHOT = "screenshot";
    static constexpr std::string_view CONTROL_FPS = "fps";
    // The menus' controls: they move the focus between a window's controls, press the
    // focused one and go back. They may share keys with the level's controls above (the
    // arrows steer in a level and move the focus in a menu), since the two never meet.
    static constexpr std::string_view CONTROL_CONFIRM = "confirm";
    static constexpr std::string_view CONTROL_BACK = "back";
    static constexpr std::string_view CONTROL_MENU_UP = "menu_up";
    static constexpr std::string_view CONTROL_MENU_DOWN = "menu_down";
    static constexpr std::string_view CONTROL_MENU_LEFT = "menu_left";
    static constexpr std::string_view CONTROL_MENU_RIGHT = "menu_right";

    Input();

    static Input& Current();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The key bound to a control; an unknown control name is reported once and reads false.
    static bool GetControl(std::string_view control);
    static bool GetControlDown(std::string_view control);
    static bool GetControlUp(std::string_view control);
    static KeyCode ControlKey(std::string_view control);
    // The back key: the back control's key, the phone's back button or the gamepad's East or
    // Back button, released during this frame.
    static bool GetBackReleased();
    // Whether two controls may have the same key: a menu control and a level control may,
    // since menus and levels never take keys at the same time; any other two may not.
    static bool ControlsMayShareKey(std::string_view a, std::string_view b);
    static bool IsMenuControl(std::string_view control);

    static int touchCount();
    // Fingers in the order they went down. An index out of range is reported and reads as a
    // lifted finger.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The finger with this id in this frame (also in the frame it was lifted), or null.
    static const Touch* FindTouch(int fingerId);

    // Pixels of the game area, origin bottom left; may lie outside it.
    static Vec2 mousePosition();
    static bool GetMouseButton(MouseButton button);
    // Notches the scroll wheel turned this frame; positive away from the player.
    static float mouseScrollDelta();

    // The steering of keys and gamepad together, length at most 1, y up: the direction controls
    // (and W, A, S, D beside them), the d-pad and the left stick.
    static Vec2 GetSteering();
    static Vec2 gamepadStick();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    // The mouse moved, clicked or scrolled, or a touch-screen finger went down, this frame.
    static bool pointerUsed();
    // Empty while no gamepad is connected.
    static const std::string& gamepadName();
    // What the on-screen joystick reported this frame, for the debug overlay.
    static Vec2 joystickValue();

    // --- Fed by the platform backend (and by tests and the autopilot) ---

    // Starts a frame: lifted fingers go, moving fingers become stationary, edges clear.
    void BeginFrame();
    // Ends the feeding: places the second-finger button's fingers, then hands the frame's
    // fingers and scrolling to the interface toolkit's touch router (all but the fingers that
    // buttons make, which must not press interface controls) and to the gesture service, and
    // moves the accelerometer's emulation on.
    void EndFrame();

    void SetKeyState(KeyCode key, bool pressed);
    // Positions in pixels of the game area, origin bottom left. A press outside the game area
    // (on the bars around it) puts no finger down.
    void SetMouseButtonState(MouseButton button, bool pressed, Vec2 position);
    void MoveMouse(Vec2 position);
    void AddScrollWheel(float notches) {
        scrollDelta_ += notches;
        pointerUsed_ = true;
    }
    // Touch-screen fingers, named by the device's own finger number.
    void BeginTouch(std::int64_t deviceFinger, Vec2 position);
    void MoveTouch(std::int64_t deviceFinger, Vec2 position);
    void EndTouch(std::int64_t deviceFinger);
    // The window lost focus: every key and button is let go and every finger cancelled, so
    // that nothing stays held while the player is elsewhere. Keys go without an up edge: a
    // held Escape must not count as released (on the main screen that quits the game).
    void ReleaseEverything();

    void SetGamepadStickValue(Vec2 value);
    void SetGamepadButtonState(GamepadButton button, bool pressed);
    void SetGamepadName(std::string name);
    // No pad drives the game any more: its buttons are let go without up edges (a held East
    // button must not count as the back key) and its stick centres.
    void ResetGamepad();
    void SetJoystickValue(Vec2 value) { joystickValue_ = value; }

    // False (and nothing changes) for a control the game does not have.
    bool BindControl(std::string_view control, KeyCode key);
    // Every control with its default key.
    static const std::vector<std::pair<std::string_view, KeyCode>>& DefaultBindings();

    // Input made by the game itself (the autopilot): applied by the platform at the start of
    // the next frame, between BeginFrame and EndFrame, as if a device had sent it.
    void Enqueue(std::function<void(Input&)> feed) { queued_.push_back(std::move(feed)); }
    void ApplyQueued();

  private:
    std::vector<std::function<void(Input&)>> queued_;
    static constexpr std::uint8_t HELD = 1;
    static constexpr std::uint8_t WENT_DOWN = 2;
    static constexpr std::uint8_t WENT_UP = 4;

    // What a finger needs beyond what game code sees.
    struct FingerState {
        std::int64_t device = 0;  // the touch screen's finger number; 0 for the others
        Vec2 frameStart;
        // A finger lifted in the frame it went down still shows Began in that frame and its
        // end in the next one, so that every press is seen.
        std::optional<TouchPhase> endNextFrame;
    };

    static void SetButtonBits(std::uint8_t& bits, bool pressed);
    bool ControlBits(std::string_view control, std::uint8_t bits) const;
    bool KeyBits(KeyCode key, std::uint8_t bits) const;

    int AddFinger(Vec2 position, TouchSource source, std::int64_t device);
    void MoveFinger(std::size_t index, Vec2 position);
    void LiftFinger(std::size_t index, TouchPhase endPhase);
    // The index of the finger still down that came from this source (and device finger, and
    // with this id when one is given), or -1.
    int FindHeld(TouchSource source, std::int64_t device, int fingerId = -1) const;
    bool AnyFingerHeld() const;
    bool IsHeld(std::size_t index) const;
    void UpdateButtonFingers();
    std::optional<Vec2> ButtonFingerAnchor() const;
    void FeedTouchRouter() const;

    std::array<std::uint8_t, KEY_CODE_COUNT> keys_{};
    std::array<std::uint8_t, static_cast<std::size_t>(MouseButton::Count)> mouseButtons_{};
    std::array<std::uint8_t, GAMEPAD_BUTTON_COUNT> padButtons_{};
    std::map<std::string, KeyCode, std::less<>> bindings_;

    std::vector<Touch> touches_;
    std::vector<FingerState> fingers_;  // parallel to touches_
    int mouseFinger_ = -1;
    std::vector<int> buttonFingers_;

    Vec2 mousePosition_;
    bool pointerUsed_ = false;
    float scrollDelta_ = 0.0f;
    Vec2 gamepadStick_;
    std::string gamepadName_;
    Vec2 joystickValue_;
};

}  // namespace engine
