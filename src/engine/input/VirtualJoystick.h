#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/input/ListenerList.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelRect.h"

namespace engine {

class Camera;
class SpriteRenderer;
struct Touch;

// The on-screen stick: a finger (or the left mouse button) that goes down inside its zone
// grabs it, and the knob follows the finger within the base's ring. While nothing holds it,
// the direction keys, the d-pad and the gamepad's left stick push the knob instead, so that
// players steer without the mouse. Each frame the stick is off centre it reports its value
// (length up to 1, x right, y up) to the move listeners; when it comes back to the centre, is
// let go or is switched off, the move-end listeners hear it once.
//
// It draws itself with two child pictures, "Base" and "Knob", placed through a camera at the
// screen position of the stick; the camera should be one that does not move, such as the
// interface camera.
class VirtualJoystick : public Behaviour {
  public:
    static constexpr std::string_view BASE_ART = "ui/joystick_base.svg";
    static constexpr std::string_view KNOB_ART = "ui/joystick_knob.svg";
    // The base picture is 256 pixels across and the knob, 128 across, travels about 90 of
    // them from the centre.
    static constexpr float BASE_SIZE_PER_RADIUS = 256.0f / 90.0f;
    static constexpr float KNOB_SIZE_PER_RADIUS = 128.0f / 90.0f;

    using MoveListener = std::function<void(Vec2 value)>;
    using MoveEndListener = std::function<void()>;

    // Where a finger grabs the stick, in fractions of the game area (origin bottom left): the
    // lower left, where a thumb rests when the device is held sideways.
    PixelRect zone{0.0f, 0.0f, 0.45f, 0.7f};
    // Where the base waits while nothing holds it, in fractions of the game area.
    Vec2 restPosition{0.13f, 0.22f};
    // How far the knob travels from the centre for a full value, as a fraction of the game
    // area's height.
    float radius = 0.09f;
    // Values shorter than this (0..1) count as centred; longer ones are rescaled so that the
    // value still grows smoothly from 0 at the dead zone's edge.
    float deadZone = 0.12f;
    // The base jumps to where the finger lands (true) or stays at its rest position.
    bool floating = true;
    // Draws through this camera; the main camera when unset.
    Weak<Camera> camera;
    float idleAlpha = 0.5f;
    float activeAlpha = 0.95f;

    ListenerToken AddMoveListener(MoveListener listener);
    ListenerToken AddMoveEndListener(MoveEndListener listener);
    // An unknown or spent token does nothing.
    void RemoveListener(ListenerToken token);

    // The value of this frame (zero while centred).
    Vec2 value() const { return value_; }
    bool isMoving() const { return moving_; }
    // Whether a finger holds the stick.
    bool isHeld() const { return finger_ >= 0; }
    // Pixels of the game area, origin bottom left.
    Vec2 basePosition() const;
    Vec2 knobPosition() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    float RadiusPixels() const;
    Vec2 RestPixels() const;
    void TryGrab();
    Vec2 HeldOffset();
    Vec2 ApplyDeadZone(Vec2 raw) const;
    void Report(Vec2 value);
    void ShowPictures(bool visible);
    SpriteRenderer& MakePicture(std::string_view name, std::string_view art, int order);
    void Place(SpriteRenderer& picture, const Camera& view, Vec2 pixels, float diameter) const;

    ListenerList<Vec2> moveListeners_;
    ListenerList<> moveEndListeners_;
    ListenerToken nextToken_ = 1;

    Weak<SpriteRenderer> base_;
    Weak<SpriteRenderer> knob_;
    int finger_ = -1;
    Vec2 grabbedAt_;   // base centre while held, pixels
    Vec2 knobOffset_;  // pixels from the base centre
    Vec2 value_;
    bool moving_ = false;
};

}  // namespace engine
