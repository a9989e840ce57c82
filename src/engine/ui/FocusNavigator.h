#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/math/Vec2.h"

namespace engine {

class Camera;
class GameObject;
class TouchItem;

// The keyboard and gamepad players' hand (an engine service): one control at a time has the
// focus. The direction keys, the d-pad and the left stick move it to the nearest control in
// that direction by where the controls are on screen, wrapping round to the far side of its row
// or column when none lies that way; the confirm key or the pad's South button presses it exactly
// as a finger taps it, down with the key and a click when the key comes up.
//
// Only controls inside the scope take the focus (the game makes its top window the scope, so
// nothing of a window below is ever reached): enabled items with an enabled touch box on an
// active object, shown by an interface camera, on screen or inside a scroll area that can
// bring them into view. A scope that is left keeps its focus, which comes back when the scope
// does, so a closed window hands the focus back to the control that opened it. A new scope
// asks its chooser for the first focus, and keeps asking until the player moves it, since a
// window may fill itself in after it opens.
//
// The ring that shows the focus is the game's own: it reads Focused() and ringShown(). The
// ring shows as soon as a key or a pad button is used and hides again when the mouse or a
// finger is.
class FocusNavigator {
  public:
    enum class Direction { Up, Down, Left, Right };

    // A box in pixels of the game area, origin bottom left.
    struct Rect {
        Vec2 min;
        Vec2 max;
        Vec2 Centre() const { return (min + max) * 0.5f; }
    };

    using Chooser = std::function<TouchItem*()>;

    // How long a held direction waits before it repeats, and then between repeats, in seconds
    // of the interface clock.
    static constexpr float REPEAT_DELAY = 0.4f;
    static constexpr float REPEAT_INTERVAL = 0.15f;
    // How far the stick must lean (0..1) to count as a direction, and how far back it must come
    // before it counts again.
    static constexpr float STICK_PRESS = 0.5f;
    static constexpr float STICK_RELEASE = 0.3f;
    // An item covering more than this share of the game area along both axes is a catcher of
    // stray taps (a veil, a tap-anywhere area), not a control the focus goes to.
    static constexpr float CATCHER_SHARE = 0.9f;

    // The object whose controls take the focus; null: none (a level's own display, where the
    // keys steer the fish). Entering the scope already held only changes its chooser.
    void SetScope(GameObject* scope, Chooser firstFocus = {});
    // An object shown over every window but not one of the game's windows (an advert): while
    // it lives its controls take the focus instead of the scope's, and once it is gone the
    // scope has its focus back. Null takes it away at once.
    void SetOverlay(GameObject* overlay, Chooser firstFocus = {});

    // The control with the focus now, after making sure it still can have it; null when the
    // scope has no control at all.
    TouchItem* Focused();
    bool ringShown() const { return ringShown_; }
    // Gives the focus to a control of the scope (false when it cannot take it).
    bool Focus(TouchItem& item);
    // Moves the focus as the direction key does (a snapping strip around it may move on by an
    // item instead); false when there is nowhere to go.
    bool Move(Direction direction);
    // Whether the control may have the focus now.
    bool CanFocus(const TouchItem& item) const;
    // The controls that may have the focus now, each with its box on screen.
    std::vector<std::pair<TouchItem*, Rect>> Candidates() const;
    // Where a control lies on screen (its focus box, else its touch boxes), and the camera
    // showing it; empty when no interface camera does.
    static std::optional<Rect> ScreenRect(const TouchItem& item, Camera** camera = nullptr);
    // The same in world units (x and y), for the ring.
    static std::optional<Rect> WorldRect(const TouchItem& item);

    // The index of the box nearest to `from` in the direction, among `boxes`; with nothing that
    // way, the nearest of its row or column once the boxes are carried round the game area of
    // that size (wrapping). -1 when there is none. `from` itself should not be among them.
    static int Nearest(const Rect& from, Direction direction, const std::vector<Rect>& boxes,
                       Vec2 area);

    // While a window reads the keys itself (waiting for the key a control is to get), the focus
    // neither moves nor presses; a press begun before is let go without a click.
    void SetKeysTaken(bool taken);
    bool keysTaken() const { return keysTaken_; }

    // Once a frame, after the touch router has had the fingers: reads the keys and the pad.
    void Update();

  private:
    struct Remembered {
        Weak<GameObject> scope;
        Weak<TouchItem> focus;
    };
    struct Held {
        bool held = false;
        float repeatIn = 0.0f;
    };

    // Makes the overlay, while it lives, else the scope the one the focus keeps to.
    void Refresh();
    void Enter(GameObject* scope, const Chooser& firstFocus);
    bool InScope(const TouchItem& item) const;
    // A control to fall back on: the chooser's, else the nearest to where the focus was, else
    // the one nearest the middle of the screen.
    TouchItem* Choose();
    void SetFocus(TouchItem* item);
    bool MoveToNearest(Direction direction);
    // The direction keys, pad and stick this frame: which were pressed or are due to repeat.
    std::vector<Direction> DirectionsThisFrame();
    void ReadConfirm();
    void PressFocused();
    void ReleasePress(bool click);

    // What the game asked for, and what the focus keeps to now.
    Weak<GameObject> base_;
    Chooser baseChooser_;
    Weak<GameObject> overlay_;
    Chooser overlayChooser_;
    Weak<GameObject> scope_;
    Chooser chooser_;
    Weak<TouchItem> focus_;
    // Where the focus was last, for finding the nearest control when it is taken away.
    std::optional<Rect> lastRect_;
    // The player has not moved the focus since the scope was entered.
    bool chosenForPlayer_ = true;
    bool ringShown_ = false;
    std::vector<Remembered> remembered_;
    Weak<TouchItem> pressed_;
    bool confirmHeld_ = false;
    bool keysTaken_ = false;
    Held held_[4];
    // The direction the stick leans (an index of Direction), -1 for none.
    int stickDirection_ = -1;
};

}  // namespace engine
