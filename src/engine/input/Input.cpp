/*
 * Turns raw device events into one frame's picture of keys, buttons and fingers. BeginFrame drops
 * lifted fingers and clears edges, the feeding methods then change key bits and the finger list,
 * and EndFrame adds the fingers that buttons make before passing the list to the touch router and
 * the gesture service. The static readers look at the instance held by Runtime. touches_ and
 * fingers_ are parallel, so whatever adds or erases an entry in one must do the same in the other
 * at the same index.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Gestures.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchRouter.h"

namespace engine {
namespace {

std::size_t Index(KeyCode key) {
    return static_cast<std::size_t>(key);
}
// Left is slot 0 and Right slot 1; Count is 2, one past the end of mouseButtons_, so a caller that
// may receive Count has to turn it away before indexing.
std::size_t Index(MouseButton button) {
    return static_cast<std::size_t>(button);
}
std::size_t Index(GamepadButton button) {
    return static_cast<std::size_t>(button);
}

TouchRouter::Phase RouterPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return TouchRouter::Phase::Began;
        case TouchPhase::Moved:
            return TouchRouter::Phase::Moved;
        case TouchPhase::Stationary:
            return TouchRouter::Phase::Stationary;
        case TouchPhase::Ended:
            return TouchRouter::Phase::Ended;
        case TouchPhase::Cancelled:
            return TouchRouter::Phase::Canceled;
    }
    // A value that matches no case above ends the router's finger as cancelled rather than leaving
    // it pressed.
    return TouchRouter::Phase::Canceled;
}

// Both limits are inclusive: on an 800 pixel wide area x = 900 becomes 800 and x = -5 becomes 0.
Vec2 ClampToGameArea(Vec2 position) {
    return {std::clamp(position.x, 0.0f, static_cast<float>(Screen::width())),
            std::clamp(position.y, 0.0f, static_cast<float>(Screen::height()))};
}

// The right and top edges are exclusive: with a width of 800, x = 799.5 is inside and x = 800 is
// not.
bool InsideGameArea(Vec2 position) {
    return position.x >= 0.0f && position.y >= 0.0f &&
           position.x < static_cast<float>(Screen::width()) &&
           position.y < static_cast<float>(Screen::height());
}

}  // namespace

// The set of control names is fixed here, since BindControl changes existing entries and adds
// none.
Input::Input() {
    for (const auto& [control, key] : DefaultBindings()) {
        bindings_.emplace(std::string(control), key);
    }
}

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. Up, Down, Left, Right and Escape each appear twice, once for a level control and once for
// a menu control, which ControlsMayShareKey allows.
const std::vector<std::pair<std::string_view, KeyCode>>& Input::DefaultBindings() {
    static const std::vector<std::pair<std::string_view, KeyCode>> defaults = {
        {CONTROL_UP, KeyCode::Up},
        {CONTROL_DOWN, KeyCode::Down},
        {CONTROL_LEFT, KeyCode::Left},
        {CONTROL_RIGHT, KeyCode::Right},
        {CONTROL_ABILITY, KeyCode::Space},
        {CONTROL_PAUSE, KeyCode::Escape},
        {CONTROL_FULLSCREEN, KeyCode::F11},
        {CONTROL_SCREENSHOT, KeyCode::F12},
        {CONTROL_FPS, KeyCode::F3},
        {CONTROL_CONFIRM, KeyCode::Return},
        {CONTROL_BACK, KeyCode::Escape},
        {CONTROL_MENU_UP, KeyCode::Up},
        {CONTROL_MENU_DOWN, KeyCode::Down},
        {CONTROL_MENU_LEFT, KeyCode::Left},
        {CONTROL_MENU_RIGHT, KeyCode::Right},
    };
    return defaults;
}

Input& Input::Current() {
    return Runtime::Current().Service<Input>();
}

// None and Count are refused before the array is indexed. With several bits given, one of them
// being set is enough.
bool Input::KeyBits(KeyCode key, std::uint8_t bits) const {
    return key != KeyCode::None && key != KeyCode::Count && (keys_[Index(key)] & bits) != 0;
}

bool Input::ControlBits(std::string_view control, std::uint8_t bits) const {
    auto found = bindings_.find(control);
    if (found == bindings_.end()) {
        Log::ErrorOnce("Input: the game has no control named \"" + std::string(control) + "\"");
        return false;
    }
    return KeyBits(found->second, bits);
}

bool Input::GetKey(KeyCode key) {
    return Current().KeyBits(key, HELD);
}
bool Input::GetKeyDown(KeyCode key) {
    return Current().KeyBits(key, WENT_DOWN);
}
bool Input::GetKeyUp(KeyCode key) {
    return Current().KeyBits(key, WENT_UP);
}
bool Input::GetControl(std::string_view control) {
    return Current().ControlBits(control, HELD);
}
bool Input::GetControlDown(std::string_view control) {
    return Current().ControlBits(control, WENT_DOWN);
}
bool Input::GetControlUp(std::string_view control) {
    return Current().ControlBits(control, WENT_UP);
}

// Unlike ControlBits, an unknown name is not logged here; the caller sees None.
KeyCode Input::ControlKey(std::string_view control) {
    const Input& input = Current();
    auto found = input.bindings_.find(control);
    return found != input.bindings_.end() ? found->second : KeyCode::None;
}

// This reads up edges, so code that zeroes the state bytes, as ReleaseEverything and ResetGamepad
// do, cannot make it true.
bool Input::GetBackReleased() {
    const Input& input = Current();
    return input.ControlBits(CONTROL_BACK, WENT_UP) || input.KeyBits(KeyCode::Back, WENT_UP) ||
           (input.padButtons_[Index(GamepadButton::East)] & WENT_UP) != 0 ||
           (input.padButtons_[Index(GamepadButton::Back)] & WENT_UP) != 0;
}

bool Input::IsMenuControl(std::string_view control) {
    return control == CONTROL_CONFIRM || control == CONTROL_BACK || control == CONTROL_MENU_UP ||
           control == CONTROL_MENU_DOWN || control == CONTROL_MENU_LEFT ||
           control == CONTROL_MENU_RIGHT;
}

// Fullscreen, screenshot and fps belong to neither group, so they may share with nothing. For
// example pause and back may share a key, while up and down, or fps and confirm, may not.
bool Input::ControlsMayShareKey(std::string_view a, std::string_view b) {
    auto inLevel = [](std::string_view control) {
        return control == CONTROL_UP || control == CONTROL_DOWN || control == CONTROL_LEFT ||
               control == CONTROL_RIGHT || control == CONTROL_ABILITY || control == CONTROL_PAUSE;
    };
    return (IsMenuControl(a) && inLevel(b)) || (inLevel(a) && IsMenuControl(b));
}

int Input::touchCount() {
    return static_cast<int>(Current().touches_.size());
}

const Touch& Input::GetTouch(int index) {
    const Input& input = Current();
    if (index < 0 || index >= static_cast<int>(input.touches_.size())) {
        // Static because the function returns a reference, which must outlive the call.
        static const Touch lifted{-1, {}, {}, TouchPhase::Ended, TouchSource::Screen};
        Log::ErrorOnce("Input: asked for touch " + std::to_string(index) + " of " +
                       std::to_string(input.touches_.size()));
        return lifted;
    }
    return input.touches_[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return Current().touches_;
}

// The pointer leads into touches_, so it must not be kept: adding a finger can move the entries
// and BeginFrame erases some of them.
const Touch* Input::FindTouch(int fingerId) {
    for (const Touch& touch : Current().touches_) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

Vec2 Input::mousePosition() {
    return Current().mousePosition_;
}

bool Input::GetMouseButton(MouseButton button) {
    return (Current().mouseButtons_[Index(button)] & HELD) != 0;
}

Vec2 Input::GetSteering() {
    const Input& input = Current();
    // The three sources are joined with "or", so holding an arrow, its letter and the d-pad
    // together still counts as 1, and opposite directions cancel out.
    auto held = [&input](std::string_view control, KeyCode beside, GamepadButton pad) {
        return input.ControlBits(control, HELD) || input.KeyBits(beside, HELD) ||
               (input.padButtons_[Index(pad)] & HELD) != 0;
    };
    Vec2 keys{static_cast<float>(held(CONTROL_RIGHT, KeyCode::D, GamepadButton::DpadRight)) -
                  static_cast<float>(held(CONTROL_LEFT, KeyCode::A, GamepadButton::DpadLeft)),
              static_cast<float>(held(CONTROL_UP, KeyCode::W, GamepadButton::DpadUp)) -
                  static_cast<float>(held(CONTROL_DOWN, KeyCode::S, GamepadButton::DpadDown))};
    // Normalizing the keys first gives a diagonal the same strength as a straight direction: right
    // and up make (1, 1), then about (0.71, 0.71).
    Vec2 steering = keys.Normalized() + input.gamepadStick_;
    // Keys and stick can add up to more than 1: right held with the stick at (0.5, 0) gives (1.5,
    // 0), which is cut back to (1, 0). Shorter sums keep their length, so a gentle stick still
    // steers gently.
    return steering.Length() > 1.0f ? steering.Normalized() : steering;
}

float Input::mouseScrollDelta() {
    return Current().scrollDelta_;
}

Vec2 Input::gamepadStick() {
    return Current().gamepadStick_;
}

bool Input::GetGamepadButton(GamepadButton button) {
    return (Current().padButtons_[Index(button)] & HELD) != 0;
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    return (Current().padButtons_[Index(button)] & WENT_DOWN) != 0;
}

bool Input::pointerUsed() {
    return Current().pointerUsed_;
}

const std::string& Input::gamepadName() {
    return Current().gamepadName_;
}

Vec2 Input::joystickValue() {
    return Current().joystickValue_;
}

void Input::BeginFrame() {
    // Walking backwards keeps the indices still to be visited valid after an erase, and both
    // vectors lose the same index so that they stay parallel.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (!touches_[i].IsDown()) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        FingerState& finger = fingers_[i];
        // An end that LiftFinger put off is shown now; other fingers start the frame as stationary
        // until MoveFinger says otherwise.
        touches_[i].phase = finger.endNextFrame.value_or(TouchPhase::Stationary);
        touches_[i].deltaPosition = {};
        finger.endNextFrame.reset();
        // MoveFinger measures this frame's movement from here.
        finger.frameStart = touches_[i].position;
    }
    auto clearEdges = [](auto& states) {
        for (std::uint8_t& bits : states) {
            // Only the edges go; a key that is still down stays held without a new press event.
            bits &= HELD;
        }
    };
    clearEdges(keys_);
    clearEdges(mouseButtons_);
    clearEdges(padButtons_);
    joystickValue_ = {};
    scrollDelta_ = 0.0f;
    pointerUsed_ = false;
}

void Input::EndFrame() {
    // This must run first, because the gesture service below reads touches_ and would otherwise
    // see the button's fingers a frame late.
    UpdateButtonFingers();
    FeedTouchRouter();
    Runtime& runtime = Runtime::Current();
    runtime.Service<FocusNavigator>().Update();
    runtime.Service<Gestures>().Process(touches_);
    runtime.Service<Accelerometer>().Update(Time::unscaledDeltaTime(), GetSteering());
}

void Input::FeedTouchRouter() const {
    TouchRouter& router = Runtime::Current().Service<TouchRouter>();
    // Each finger is fed once a frame with its final phase and position, however many moves the
    // device sent in between.
    for (const Touch& touch : touches_) {
        if (touch.source != TouchSource::Button) {
            router.Feed(touch.fingerId, RouterPhase(touch.phase), touch.position);
        }
    }
    if (scrollDelta_ != 0.0f) {
        router.ScrollWheel(mousePosition_, scrollDelta_);
    }
}

// Edges are set only on a real change, so repeated press reports from a held key make no second
// down edge. A tap within one frame goes from 0 to 3 (held, went down) and then to 6 (went down,
// went up), so both edges can be read; the next BeginFrame brings it to 0.
void Input::SetButtonBits(std::uint8_t& bits, bool pressed) {
    if (pressed && (bits & HELD) == 0) {
        bits |= HELD | WENT_DOWN;
    } else if (!pressed && (bits & HELD) != 0) {
        bits = static_cast<std::uint8_t>((bits & ~HELD) | WENT_UP);
    }
}

void Input::SetKeyState(KeyCode key, bool pressed) {
    if (key == KeyCode::None || key == KeyCode::Count) {
        return;
    }
    SetButtonBits(keys_[Index(key)], pressed);
}

void Input::SetMouseButtonState(MouseButton button, bool pressed, Vec2 position) {
    if (button == MouseButton::Count) {
        return;
    }
    std::uint8_t& bits = mouseButtons_[Index(button)];
    // Has to be read before SetButtonBits, which changes the same byte through the reference.
    bool wasHeld = (bits & HELD) != 0;
    SetButtonBits(bits, pressed);
    // Moving before the lift below makes the finger end at the point of release, not at the last
    // reported move.
    MoveMouse(position);
    if (wasHeld != pressed) {
        pointerUsed_ = true;
    }
    // The right button makes no finger here; UpdateButtonFingers reads its bits at the end of the
    // frame. A repeated report of the same state also stops here.
    if (button != MouseButton::Left || wasHeld == pressed) {
        return;
    }
    if (pressed) {
        if (InsideGameArea(position)) {
            mouseFinger_ = AddFinger(position, TouchSource::Mouse, 0);
        }
        return;
    }
    // Finds nothing when the press was outside the game area, as no finger was added then.
    int index = FindHeld(TouchSource::Mouse, 0, mouseFinger_);
    if (index >= 0) {
        LiftFinger(static_cast<std::size_t>(index), TouchPhase::Ended);
    }
    mouseFinger_ = -1;
}

void Input::MoveMouse(Vec2 position) {
    if (position != mousePosition_) {
        pointerUsed_ = true;
    }
    // The raw position is kept, even outside the game area; MoveFinger clamps the finger's own
    // copy.
    mousePosition_ = position;
    int index = FindHeld(TouchSource::Mouse, 0, mouseFinger_);
    if (index >= 0) {
        MoveFinger(static_cast<std::size_t>(index), position);
    }
}

void Input::BeginTouch(std::int64_t deviceFinger, Vec2 position) {
    // A second down report for a finger still held is dropped. One already lifted this frame no
    // longer counts as held, so the same device number can go down again and gets a new entry with
    // another id.
    if (FindHeld(TouchSource::Screen, deviceFinger) >= 0 || !InsideGameArea(position)) {
        return;
    }
    pointerUsed_ = true;
    AddFinger(position, TouchSource::Screen, deviceFinger);
}

void Input::MoveTouch(std::int64_t deviceFinger, Vec2 position) {
    int index = FindHeld(TouchSource::Screen, deviceFinger);
    if (index >= 0) {
        MoveFinger(static_cast<std::size_t>(index), position);
    }
}

void Input::EndTouch(std::int64_t deviceFinger) {
    int index = FindHeld(TouchSource::Screen, deviceFinger);
    if (index >= 0) {
        LiftFinger(static_cast<std::size_t>(index), TouchPhase::Ended);
    }
}

// Call this after BeginFrame: fingers cancelled here stay in touches_ so that EndFrame can pass
// the cancel on, and a BeginFrame in between would erase them first.
void Input::ReleaseEverything() {
    keys_.fill(0);
    mouseButtons_.fill(0);
    padButtons_.fill(0);
    gamepadStick_ = {};
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (IsHeld(i)) {
            LiftFinger(i, TouchPhase::Cancelled);
        }
    }
    mouseFinger_ = -1;
    buttonFingers_.clear();
}

void Input::SetGamepadStickValue(Vec2 value) {
    // Only the length is limited, so the direction survives: (1, 1) becomes about (0.71, 0.71),
    // and (0.3, 0) stays as it is.
    gamepadStick_ = value.Length() > 1.0f ? value.Normalized() : value;
}

void Input::SetGamepadButtonState(GamepadButton button, bool pressed) {
    if (button == GamepadButton::Count) {
        return;
    }
    SetButtonBits(padButtons_[Index(button)], pressed);
}

void Input::SetGamepadName(std::string name) {
    gamepadName_ = std::move(name);
}

void Input::ResetGamepad() {
    padButtons_.fill(0);
    gamepadStick_ = {};
    gamepadName_.clear();
}

// Refusing None and Count keeps a real key behind every control, which UpdateButtonFingers relies
// on when it indexes keys_ without a check. Clashes with other controls are not looked for here;
// ControlsMayShareKey answers that.
bool Input::BindControl(std::string_view control, KeyCode key) {
    auto found = bindings_.find(control);
    if (found == bindings_.end() || key == KeyCode::None || key == KeyCode::Count) {
        return false;
    }
    found->second = key;
    return true;
}

int Input::AddFinger(Vec2 position, TouchSource source, std::int64_t device) {
    // Takes the lowest id not in the list: with 0 and 2 present the new finger is 1. Fingers
    // lifted this frame still hold their ids, so an id is not reused until BeginFrame has dropped
    // its entry.
    int id = 0;
    while (std::any_of(touches_.begin(), touches_.end(),
                       [id](const Touch& touch) { return touch.fingerId == id; })) {
        ++id;
    }
    touches_.push_back({id, ClampToGameArea(position), {}, TouchPhase::Began, source});
    fingers_.push_back({device, touches_.back().position, std::nullopt});
    return id;
}

void Input::MoveFinger(std::size_t index, Vec2 position) {
    Touch& touch = touches_[index];
    touch.position = ClampToGameArea(position);
    // Measured from the start of the frame, not added up per event: from x = 100 to 130 and back
    // to 100 in one frame gives zero, and the finger reads as stationary again.
    touch.deltaPosition = touch.position - fingers_[index].frameStart;
    // A finger that began this frame keeps Began even if it moves, or readers would miss the
    // press.
    if (touch.phase == TouchPhase::Stationary || touch.phase == TouchPhase::Moved) {
        touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

// A press and release in one frame shows Began now, endPhase in the next frame, and is erased in
// the one after. Overwriting Began at once would hide the press.
void Input::LiftFinger(std::size_t index, TouchPhase endPhase) {
    if (touches_[index].phase == TouchPhase::Began) {
        fingers_[index].endNextFrame = endPhase;
    } else {
        touches_[index].phase = endPhase;
    }
}

// A finger whose end is waiting still looks down to readers, but must not be moved or lifted
// again.
bool Input::IsHeld(std::size_t index) const {
    return touches_[index].IsDown() && !fingers_[index].endNextFrame;
}

// Both button fingers share source Button and device 0, so for them the id is what tells one from
// the other.
int Input::FindHeld(TouchSource source, std::int64_t device, int fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].source == source && fingers_[i].device == device && IsHeld(i) &&
            (fingerId < 0 || touches_[i].fingerId == fingerId)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Input::AnyFingerHeld() const {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (IsHeld(i)) {
            return true;
        }
    }
    return false;
}

std::optional<Vec2> Input::ButtonFingerAnchor() const {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // Button fingers are skipped so that they follow a real finger and not themselves.
        if (IsHeld(i) && touches_[i].source != TouchSource::Button) {
            return touches_[i].position;
        }
    }
    if ((mouseButtons_[Index(MouseButton::Right)] & HELD) != 0) {
        return ClampToGameArea(mousePosition_);
    }
    return std::nullopt;
}

void Input::UpdateButtonFingers() {
    auto bound = bindings_.find(CONTROL_ABILITY);
    auto any = [&](std::uint8_t bits) {
        return (mouseButtons_[Index(MouseButton::Right)] & bits) != 0 ||
               (bound != bindings_.end() && (keys_[Index(bound->second)] & bits) != 0) ||
               (padButtons_[Index(GamepadButton::South)] & bits) != 0;
    };
    // A press and release inside one frame still puts the fingers down for that frame.
    bool held = any(HELD | WENT_DOWN);
    // Differs from held after a tap inside one frame: a key byte of 6 has its down edge but is no
    // longer held, so the fingers are placed and lifted in the same call.
    bool stillDown = any(HELD);
    std::optional<Vec2> anchor = ButtonFingerAnchor();
    // An empty list means this press has no fingers yet, so holding the button does not add more
    // each frame.
    if (held && buttonFingers_.empty()) {
        // Keys and pads have no point of their own; the middle of the game area is where the
        // player's fish usually is, away from the buttons along the edges.
        Vec2 at = anchor.value_or(Vec2{static_cast<float>(Screen::width()) * 0.5f,
                                       static_cast<float>(Screen::height()) * 0.5f});
        // With no other finger down, one more is needed to make a pair. On an 800 by 600 area a
        // lone key press puts fingers 0 and 1 both at (400, 300).
        if (!AnyFingerHeld()) {
            buttonFingers_.push_back(AddFinger(at, TouchSource::Button, 0));
        }
        buttonFingers_.push_back(AddFinger(at, TouchSource::Button, 0));
    }
    // Fingers added just above pass through here too. After a tap LiftFinger finds them in Began
    // and puts their end off to the next frame.
    for (int fingerId : buttonFingers_) {
        int index = FindHeld(TouchSource::Button, 0, fingerId);
        if (index < 0) {
            continue;
        }
        if (!stillDown) {
            LiftFinger(static_cast<std::size_t>(index), TouchPhase::Ended);
        } else if (anchor) {
            // Without an anchor the fingers stay where they are, for instance when the finger they
            // followed lifts while a key is held.
            MoveFinger(static_cast<std::size_t>(index), *anchor);
        }
    }
    if (!stillDown) {
        buttonFingers_.clear();
    }
}

void Input::ApplyQueued() {
    std::vector<std::function<void(Input&)>> feeds;
    // Swapping the queue out first lets a feed call Enqueue without disturbing this loop; what it
    // adds waits for the next call.
    feeds.swap(queued_);
    for (auto& feed : feeds) {
        feed(*this);
    }
}

}  // namespace engine
