/*
 * Turns the touch list given to Process into notifications for a single finger going down and up
 * and for a pair of fingers starting and ending. down_ holds the fingers now on the screen in the
 * order they landed, and its size decides which gesture starts. seen_ holds the touches of the
 * latest Process call and answers questions about the GUI. Listeners run synchronously inside
 * these calls, so state is updated before they are invoked.
 */
#include "engine/input/Gestures.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

Gesture OneFinger(const Touch& touch) {
    Gesture gesture;
    gesture.fingerIndex = touch.fingerId;
    gesture.position = touch.position;
    return gesture;
}

}  // namespace

Gestures& Gestures::Current() {
    return Runtime::Current().Service<Gestures>();
}

ListenerToken Gestures::Subscribe(ListenerList<const Gesture&>& list, Listener listener) {
    ListenerToken token = nextToken_++;
    list.Add(token, std::move(listener));
    return token;
}

ListenerToken Gestures::AddTouchStart(Listener listener) {
    return Subscribe(touchStart_, std::move(listener));
}
ListenerToken Gestures::AddTouchEnd(Listener listener) {
    return Subscribe(touchEnd_, std::move(listener));
}
ListenerToken Gestures::AddTouchStart2Fingers(Listener listener) {
    return Subscribe(twoFingerStart_, std::move(listener));
}
ListenerToken Gestures::AddCancel2Fingers(Listener listener) {
    return Subscribe(twoFingerCancel_, std::move(listener));
}

void Gestures::Remove(ListenerToken token) {
    if (token == 0) {
        return;
    }
    // Subscribe numbers all four lists from one counter, so a token belongs to one list at most
    // and the chain can stop at the first that reports a removal.
    touchStart_.Remove(token) || touchEnd_.Remove(token) || twoFingerStart_.Remove(token) ||
        twoFingerCancel_.Remove(token);
}

bool Gestures::IsOverGui(Vec2 position) const {
    return guiTest_ && guiTest_(position, guiCameras());
}

// Searches seen_ rather than down_, so a touch-end listener can still ask about the finger that
// has just lifted. An unknown finger gives false.
bool Gestures::IsFingerOverGui(int fingerIndex) const {
    auto found = std::find_if(seen_.begin(), seen_.end(), [fingerIndex](const Finger& finger) {
        return finger.fingerIndex == fingerIndex;
    });
    return found != seen_.end() && IsOverGui(found->position);
}

void Gestures::AddGuiCamera(Camera* camera) {
    if (camera == nullptr) {
        return;
    }
    // Destroyed cameras are dropped on each add and remove, so the list does not fill up with dead
    // references.
    std::erase_if(guiCameras_, [](const Weak<Camera>& held) { return !held; });
    if (std::find(guiCameras_.begin(), guiCameras_.end(), camera) == guiCameras_.end()) {
        guiCameras_.emplace_back(camera);
    }
}

void Gestures::RemoveGuiCamera(Camera* camera) {
    std::erase_if(guiCameras_,
                  [camera](const Weak<Camera>& held) { return !held || held == camera; });
}

std::vector<Camera*> Gestures::guiCameras() const {
    std::vector<Camera*> cameras;
    for (const Weak<Camera>& held : guiCameras_) {
        if (Camera* camera = held.Get()) {
            cameras.push_back(camera);
        }
    }
    return cameras;
}

// Switching off ends a running pair with a cancel notification. Switching on starts none for
// fingers already down, because pairs begin only in FingerDown.
void Gestures::SetTwoFingerEnabled(bool enabled) {
    twoFingerEnabled_ = enabled;
    if (!enabled && pairActive_) {
        CancelPair();
    }
}

void Gestures::Process(const std::vector<Touch>& touches) {
    seen_.clear();
    // Filled completely before any finger is handled, so a listener called for the first touch can
    // already query the others.
    for (const Touch& touch : touches) {
        seen_.push_back({touch.fingerId, touch.position});
    }
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                FingerDown(touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                FingerMoved(touch);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                FingerUp(touch);
                break;
        }
    }
}

void Gestures::FingerDown(const Touch& touch) {
    down_.push_back({touch.fingerId, touch.position});
    // A third finger starts nothing. With 0, 1 and 2 down, lifting 0 cancels the pair, and 1 and 2
    // do not form a new one; one of them must lift and a finger land again.
    if (down_.size() == 1) {
        singleFinger_ = touch.fingerId;
        touchStart_.Invoke(OneFinger(touch));
    } else if (down_.size() == 2 && twoFingerEnabled_ && !pairActive_) {
        pairActive_ = true;
        pair_ = {down_[0].fingerIndex, down_[0].position, touch.fingerId, touch.position};
        twoFingerStart_.Invoke(pair_);
    }
}

void Gestures::FingerMoved(const Touch& touch) {
    for (Finger& finger : down_) {
        if (finger.fingerIndex == touch.fingerId) {
            finger.position = touch.position;
        }
    }
    if (pairActive_ && touch.fingerId == pair_.fingerIndex) {
        pair_.position = touch.position;
    } else if (pairActive_ && touch.fingerId == pair_.secondFingerIndex) {
        pair_.secondPosition = touch.position;
    }
}

void Gestures::FingerUp(const Touch& touch) {
    auto found = std::find_if(down_.begin(), down_.end(), [&touch](const Finger& finger) {
        return finger.fingerIndex == touch.fingerId;
    });
    if (found == down_.end()) {
        return;
    }
    down_.erase(found);
    // Still updates pair_ although the finger has left down_, so the cancel notification carries
    // its last position.
    FingerMoved(touch);
    if (pairActive_ &&
        (touch.fingerId == pair_.fingerIndex || touch.fingerId == pair_.secondFingerIndex)) {
        CancelPair();
    }
    // Only the finger that landed on an empty screen reports a touch end, even if others stay
    // down; a second finger lifting sends none.
    if (touch.fingerId == singleFinger_) {
        singleFinger_ = -1;
        touchEnd_.Invoke(OneFinger(touch));
    }
}

void Gestures::CancelPair() {
    // Cleared before the callbacks, so a listener that calls SetTwoFingerEnabled(false) does not
    // cancel the same pair twice.
    pairActive_ = false;
    Gesture pair = pair_;
    twoFingerCancel_.Invoke(pair);
}

}  // namespace engine
