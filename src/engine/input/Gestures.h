#pragma once

#include <functional>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/input/Gesture.h"
#include "engine/input/ListenerList.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class Camera;

// Turns fingers into the gestures the controls listen to:
// - a one-finger start when a finger goes down on an empty screen, and its end when that
//   finger lifts (or is cancelled);
// - a two-finger start when a second finger joins a single one, and a two-finger cancel when
//   either finger of that pair lifts. Further fingers make no gesture.
// It also answers whether a point lies over an interface item, through the hit test the
// interface toolkit installs, so that a tap on a button does not also steer or use the ability.
//
// Components subscribe in OnEnable and remove their token in OnDisable. Gestures are sent
// while the frame's input is read, before any Update.
class Gestures {
  public:
    using Listener = std::function<void(const Gesture&)>;
    // Answers whether a point of the game area lies over an interface item seen by one of
    // these cameras.
    using GuiTest = std::function<bool(Vec2 position, const std::vector<Camera*>& guiCameras)>;

    static Gestures& Current();

    ListenerToken AddTouchStart(Listener listener);
    ListenerToken AddTouchEnd(Listener listener);
    ListenerToken AddTouchStart2Fingers(Listener listener);
    ListenerToken AddCancel2Fingers(Listener listener);
    // Removes a subscription of any kind; an unknown or spent token does nothing.
    void Remove(ListenerToken token);

    void SetGuiTest(GuiTest test) { guiTest_ = std::move(test); }
    // False while no toolkit has installed its test.
    bool IsOverGui(Vec2 position) const;
    // Whether the finger with this id, in this frame, is over an interface item; false for a
    // finger that is not on the screen.
    bool IsFingerOverGui(int fingerIndex) const;

    // Cameras whose interface items count for IsOverGui; each is listed once, and destroyed
    // cameras drop out by themselves.
    void AddGuiCamera(Camera* camera);
    void RemoveGuiCamera(Camera* camera);
    std::vector<Camera*> guiCameras() const;

    // Switching two-finger gestures off while a pair is down sends its cancel first, so that a
    // listener holding something for the pair lets go.
    void SetTwoFingerEnabled(bool enabled);
    bool twoFingerEnabled() const { return twoFingerEnabled_; }

    // Reads one frame of fingers (called by Input at the end of its feeding).
    void Process(const std::vector<Touch>& touches);

  private:
    struct Finger {
        int fingerIndex;
        Vec2 position;
    };

    ListenerToken Subscribe(ListenerList<const Gesture&>& list, Listener listener);
    void FingerDown(const Touch& touch);
    void FingerMoved(const Touch& touch);
    void FingerUp(const Touch& touch);
    void CancelPair();

    ListenerList<const Gesture&> touchStart_;
    ListenerList<const Gesture&> touchEnd_;
    ListenerList<const Gesture&> twoFingerStart_;
    ListenerList<const Gesture&> twoFingerCancel_;
    ListenerToken nextToken_ = 1;

    GuiTest guiTest_;
    std::vector<Weak<Camera>> guiCameras_;
    bool twoFingerEnabled_ = true;

    // Every finger of the last frame read, lifted ones included, for the GUI question.
    std::vector<Finger> seen_;
    // The fingers on the screen, in the order they went down.
    std::vector<Finger> down_;
    int singleFinger_ = -1;
    // The two fingers of the pair while a two-finger gesture lasts.
    Gesture pair_;
    bool pairActive_ = false;
};

}  // namespace engine
