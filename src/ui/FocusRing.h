#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace gillwick {

// Shows the keyboard and gamepad focus: four yellow brackets at the corners of the focused
// control, drawn just in front of it by the cameras that show it, and breathing a little so
// the eye finds them. Hidden while the player uses the mouse or a finger. It lives on an
// object kept across scene loads.
class FocusRing : public engine::Behaviour {
  public:
    static constexpr const char* CORNER_ART = "ui/focus_corner.svg";
    // The brackets stand this far outside the control's box, in world units, and breathe by
    // up to this much more.
    static constexpr float MARGIN = 0.08f;
    static constexpr float BREATH = 0.05f;
    // A bracket's size in world units, at most this share of the control's shorter side.
    static constexpr float CORNER_SIZE = 0.5f;
    static constexpr float CORNER_SHARE = 0.45f;
    // How far in front of the control the brackets are drawn (smaller z is nearer); windows
    // lie 20 apart, so the ring never shows over a window above.
    static constexpr float IN_FRONT = 1.0f;

    ~FocusRing() override;

    void Awake() override;
    void LateUpdate() override;

  private:
    void Hide();

    std::array<engine::Weak<engine::SpriteRenderer>, 4> corners_;
};

}  // namespace gillwick
