/*
 * Moves a focus between touch items by keys or gamepad and presses the focused item with a made-up
 * touch. `Update` settles the scope, collects the directions due, handles the confirm key and then
 * moves the focus. A move first asks the items around the focus, then searches the screen boxes of
 * the candidates in scope. The focus is checked again whenever it is asked for, so an item that
 * can no longer hold it is replaced. `chosenForPlayer_` records whether the scope's chooser may
 * still override the focus or the player's own choice stands.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/TouchRouter.h"

namespace engine {
namespace {

// The finger number of a press made by the confirm key, never a real finger's.
constexpr int KEY_FINGER = -2;
// A box across from the focus counts this many times its distance along the way, so that
// the next control in the same row or column wins over a nearer one beside it.
constexpr float ACROSS_WEIGHT = 2.0f;
// Centres closer than this along the way (pixels) do not lie in that direction.
constexpr float AHEAD_MARGIN = 0.5f;

// The position in this array is also the index into `held_`, `CONTROLS` and `PADS` and the value
// of `stickDirection_` (0 up, 1 down, 2 left, 3 right), so all of them must keep this order.
constexpr std::array<FocusNavigator::Direction, 4> DIRECTIONS = {
    FocusNavigator::Direction::Up, FocusNavigator::Direction::Down, FocusNavigator::Direction::Left,
    FocusNavigator::Direction::Right};

Vec2 Unit(FocusNavigator::Direction direction) {
    switch (direction) {
        case FocusNavigator::Direction::Up:
            return {0.0f, 1.0f};
        case FocusNavigator::Direction::Down:
            return {0.0f, -1.0f};
        case FocusNavigator::Direction::Left:
            return {-1.0f, 0.0f};
        case FocusNavigator::Direction::Right:
            return {1.0f, 0.0f};
    }
    return {};
}

bool Horizontal(FocusNavigator::Direction direction) {
    return direction == FocusNavigator::Direction::Left ||
           direction == FocusNavigator::Direction::Right;
}

// The object whose items a collider serves: its own, or for a box on a part of a control the
// nearest one above it with an item, as the touch router sees it.
const GameObject* OwnerObject(const TouchCollider& collider) {
    for (const Transform* at = collider.transform(); at != nullptr; at = at->parent()) {
        if (!at->gameObject()->GetComponents<TouchItem>().empty()) {
            return at->gameObject();
        }
    }
    return nullptr;
}

// Prefers a focusable item when the object has several. Otherwise it returns the first one, which
// `CanFocus` then turns down; the list is not empty because `OwnerObject` picks only objects with
// an item.
TouchItem* OwnerItem(const TouchCollider& collider) {
    const GameObject* owner = OwnerObject(collider);
    if (owner == nullptr) {
        return nullptr;
    }
    std::vector<TouchItem*> items = owner->GetComponents<TouchItem>();
    for (TouchItem* item : items) {
        if (item->focusable) {
            return item;
        }
    }
    return items.front();
}

void Extend(std::optional<FocusNavigator::Rect>& rect, Vec2 point) {
    if (!rect) {
        rect = FocusNavigator::Rect{point, point};
        return;
    }
    rect->min = {std::min(rect->min.x, point.x), std::min(rect->min.y, point.y)};
    rect->max = {std::max(rect->max.x, point.x), std::max(rect->max.y, point.y)};
}

// All four corners are transformed, not just two, so a rotated box still gets an upright rectangle
// that encloses it.
void AddBox(std::optional<FocusNavigator::Rect>& rect, const Transform& transform, Vec2 center,
            Vec2 size) {
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            Vec3 world =
                transform.TransformPoint(Vec3(center.x + sx * size.x, center.y + sy * size.y));
            Extend(rect, world.XY());
        }
    }
}

// How far a box ahead of `from` lies: along the way between the facing edges, across it
// between the boxes (0 when they overlap), and between the centres.
struct Distance {
    float along = 0.0f;
    float across = 0.0f;
    float centres = 0.0f;

    // The box across counts more than the box along, so that the next control in the same
    // row or column wins over a nearer one beside it; the centres break ties.
    bool operator<(const Distance& other) const {
        // A box 10 along and 0 across scores 10; one 2 along and 5 across scores 2 + 2 * 5 = 12,
        // so the aligned box wins although the other is nearer.
        const float mine = along + ACROSS_WEIGHT * across;
        const float theirs = other.along + ACROSS_WEIGHT * other.across;
        return mine != theirs ? mine < theirs : centres < other.centres;
    }
};

// Empty for a box that is not ahead.
std::optional<Distance> Ahead(const FocusNavigator::Rect& from, FocusNavigator::Direction direction,
                              const FocusNavigator::Rect& box) {
    const Vec2 way = Unit(direction);
    // Only the centres decide whether a box is ahead, so a box that overlaps the focus can still
    // be reached.
    if (Vec2::Dot(box.Centre() - from.Centre(), way) <= AHEAD_MARGIN) {
        return std::nullopt;
    }
    Distance distance;
    if (Horizontal(direction)) {
        distance.along = way.x > 0.0f ? box.min.x - from.max.x : from.min.x - box.max.x;
        distance.across = std::max({0.0f, box.min.y - from.max.y, from.min.y - box.max.y});
    } else {
        distance.along = way.y > 0.0f ? box.min.y - from.max.y : from.min.y - box.max.y;
        distance.across = std::max({0.0f, box.min.x - from.max.x, from.min.x - box.max.x});
    }
    // Overlapping boxes give a negative gap: moving right from x 0..100 to a box at 80..200 gives
    // 80 - 100 = -20, which counts as 0.
    distance.along = std::max(0.0f, distance.along);
    distance.centres = Vec2::Distance(box.Centre(), from.Centre());
    return distance;
}

}  // namespace

void FocusNavigator::SetScope(GameObject* scope, Chooser firstFocus) {
    base_ = scope;
    baseChooser_ = std::move(firstFocus);
    Refresh();
}

// An overlay takes precedence over the base scope for as long as it is set. Passing null brings
// the base scope back, along with the focus remembered for it.
void FocusNavigator::SetOverlay(GameObject* overlay, Chooser firstFocus) {
    overlay_ = overlay;
    overlayChooser_ = std::move(firstFocus);
    Refresh();
}

void FocusNavigator::Refresh() {
    const bool over = static_cast<bool>(overlay_);
    GameObject* wanted = over ? overlay_.Get() : base_.Get();
    const Chooser& chooser = over ? overlayChooser_ : baseChooser_;
    // Setting the same scope again only swaps the chooser; the focus and any press in progress
    // stay as they are.
    if (wanted != nullptr && wanted == scope_.Get()) {
        chooser_ = chooser;
        return;
    }
    if (wanted == nullptr && !scope_) {
        return;
    }
    Enter(wanted, chooser);
}

void FocusNavigator::Enter(GameObject* scope, const Chooser& firstFocus) {
    // The press is cancelled before anything else changes, so the item in the old scope gets its
    // `EndPress` without a click.
    ReleasePress(false);
    // Drops entries whose scope or focus is gone, and the old entry of the scope being left, so
    // that each scope has at most one entry once the current focus is stored below.
    std::erase_if(remembered_, [this](const Remembered& entry) {
        return !entry.scope || !entry.focus || entry.scope == scope_;
    });
    if (scope_ && focus_) {
        remembered_.push_back({scope_, focus_});
    }
    scope_ = scope;
    chooser_ = firstFocus;
    focus_ = nullptr;
    lastRect_.reset();
    chosenForPlayer_ = true;
    // A direction still held from before (steering into a pause) does not run on in the new
    // scope; it counts again once let go and pressed.
    for (Held& held : held_) {
        // Subtracting frame time from infinity never brings it to zero, so only a new press, which
        // sets `REPEAT_DELAY`, starts the repeat again.
        held.repeatIn = std::numeric_limits<float>::infinity();
    }
    auto back = std::find_if(remembered_.begin(), remembered_.end(),
                             [scope](const Remembered& entry) { return entry.scope == scope; });
    if (back != remembered_.end()) {
        focus_ = back->focus;
        // A focus brought back counts as the player's own choice; otherwise the chooser would
        // replace it on the next `Focused` call.
        chosenForPlayer_ = false;
        remembered_.erase(back);
    }
}

TouchItem* FocusNavigator::Focused() {
    Refresh();
    if (!scope_) {
        return nullptr;
    }
    TouchItem* item = focus_.Get();
    // While the player has not chosen, the chooser is asked on every call, so the focus follows
    // when its answer changes. An answer that cannot take the focus is passed over and the current
    // item is kept if it still can.
    if (chosenForPlayer_ && chooser_) {
        TouchItem* chosen = chooser_();
        if (chosen != nullptr && chosen != item && CanFocus(*chosen)) {
            SetFocus(chosen);
            return chosen;
        }
    }
    if (item != nullptr && CanFocus(*item)) {
        return item;
    }
    // May be null when nothing in scope can take the focus. `chosenForPlayer_` is left alone, so a
    // replacement for the player's lost choice does not hand control back to the chooser.
    TouchItem* fallback = Choose();
    SetFocus(fallback);
    return fallback;
}

bool FocusNavigator::Focus(TouchItem& item) {
    if (!CanFocus(item)) {
        return false;
    }
    chosenForPlayer_ = false;
    SetFocus(&item);
    return true;
}

bool FocusNavigator::MoveToNearest(Direction direction) {
    TouchItem* from = Focused();
    if (from == nullptr) {
        return false;
    }
    // `Focused` returns only items that passed `CanFocus`, which requires a screen rectangle, so
    // the result is dereferenced below without a test.
    std::optional<Rect> at = ScreenRect(*from);
    std::vector<TouchItem*> items;
    std::vector<Rect> boxes;
    for (const auto& [item, box] : Candidates()) {
        if (item != from) {
            // `items` and `boxes` grow in step, because `Nearest` answers with an index into the
            // boxes that is then used to pick the item.
            items.push_back(item);
            boxes.push_back(box);
        }
    }
    const int next =
        Nearest(*at, direction, boxes,
                {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    if (next < 0) {
        return false;
    }
    chosenForPlayer_ = false;
    SetFocus(items[static_cast<std::size_t>(next)]);
    return true;
}

bool FocusNavigator::InScope(const TouchItem& item) const {
    const GameObject* root = scope_.Get();
    return root != nullptr && item.transform()->IsChildOf(root->transform());
}

bool FocusNavigator::CanFocus(const TouchItem& item) const {
    if (!item.focusable || !item.isActiveAndEnabled() || item.gameObject()->IsBeingDestroyed() ||
        !InScope(item)) {
        return false;
    }
    std::optional<Rect> rect = ScreenRect(item);
    if (!rect) {
        return false;
    }
    const Vec2 area{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Vec2 size = rect->max - rect->min;
    // Without a focus box of its own, an item that exceeds the share in both width and height is
    // refused. A wide but low bar still qualifies.
    if (!item.focusBox && size.x > CATCHER_SHARE * area.x && size.y > CATCHER_SHARE * area.y) {
        return false;
    }
    const bool onScreen =
        rect->max.x > 0.0f && rect->max.y > 0.0f && rect->min.x < area.x && rect->min.y < area.y;
    if (onScreen) {
        return true;
    }
    // An item off the screen is still accepted when an active item above it scrolls its children,
    // since `SetFocus` then asks that item to bring it into view.
    for (const Transform* at = item.transform()->parent(); at != nullptr; at = at->parent()) {
        for (TouchItem* around : at->gameObject()->GetComponents<TouchItem>()) {
            if (around->isActiveAndEnabled() && around->ScrollsChildren()) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::pair<TouchItem*, FocusNavigator::Rect>> FocusNavigator::Candidates() const {
    std::vector<std::pair<TouchItem*, Rect>> found;
    if (!scope_) {
        return found;
    }
    std::vector<const TouchItem*> seen;
    for (TouchCollider* collider : Runtime::Current().Service<TouchRouter>().colliders()) {
        TouchItem* item = OwnerItem(*collider);
        if (item == nullptr || std::find(seen.begin(), seen.end(), item) != seen.end()) {
            continue;
        }
        // Recorded before the check, so an item with several colliders is tested once even when it
        // is refused.
        seen.push_back(item);
        if (CanFocus(*item)) {
            found.emplace_back(item, *ScreenRect(*item));
        }
    }
    // The router keeps its boxes in no order; the search must not depend on it.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Goes from the top down, then left to right. `Nearest` replaces its find only for a
        // strictly smaller distance, so equal distances go to the item that comes first here.
        const Vec2 ca = a.second.Centre();
        const Vec2 cb = b.second.Centre();
        return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
    });
    return found;
}

std::optional<FocusNavigator::Rect> FocusNavigator::WorldRect(const TouchItem& item) {
    std::optional<Rect> rect;
    bool live = false;
    for (TouchCollider* collider : item.gameObject()->GetComponentsInChildren<TouchCollider>()) {
        // Colliders that belong to a nested item are left out; otherwise a panel's rectangle would
        // grow over the buttons inside it.
        if (!collider->isActiveAndEnabled() || OwnerObject(*collider) != item.gameObject()) {
            continue;
        }
        live = true;
        if (!item.focusBox) {
            AddBox(rect, *collider->transform(), collider->center, collider->size);
        }
    }
    // A focus box replaces the colliders' bounds but not the need for one: with no active collider
    // of its own, the item has no rectangle and cannot be focused.
    if (live && item.focusBox) {
        AddBox(rect, *item.transform(), item.focusBox->center, item.focusBox->size);
    }
    return rect;
}

std::optional<FocusNavigator::Rect> FocusNavigator::ScreenRect(const TouchItem& item,
                                                               Camera** camera) {
    Camera* shows = Runtime::Current().Service<TouchRouter>().CameraFor(*item.gameObject());
    std::optional<Rect> world = WorldRect(item);
    if (shows == nullptr || !world) {
        return std::nullopt;
    }
    // Written only on success; when the result is empty the caller's pointer keeps its value.
    if (camera != nullptr) {
        *camera = shows;
    }
    std::optional<Rect> screen;
    Extend(screen, shows->WorldToScreenPoint(Vec3(world->min)).XY());
    Extend(screen, shows->WorldToScreenPoint(Vec3(world->max)).XY());
    return screen;
}

int FocusNavigator::Nearest(const Rect& from, Direction direction, const std::vector<Rect>& boxes,
                            Vec2 area) {
    auto best = [&](Vec2 shift, bool sameLine) {
        int found = -1;
        Distance nearest;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Rect moved{boxes[i].min + shift, boxes[i].max + shift};
            std::optional<Distance> distance = Ahead(from, direction, moved);
            // On the wrapped search only boxes that overlap the focus across the direction count,
            // which is what holds it to one row or column.
            if (distance && (!sameLine || distance->across == 0.0f) &&
                (found < 0 || *distance < nearest)) {
                found = static_cast<int>(i);
                nearest = *distance;
            }
        }
        return found;
    };
    const int ahead = best({}, false);
    if (ahead >= 0) {
        return ahead;
    }
    // Nothing that way: the far side of the screen comes round, as if the boxes lay once more
    // beyond the edge, but only within the row or column, so that a single row never sends
    // the up key sideways.
    const Vec2 way = Unit(direction);
    // With a width of 1920, going right from a box at x 1800..1900, one at 100..200 is treated as
    // 2020..2120 and lies 120 ahead; one at 600..700 lies 620 ahead. The leftmost box of the row
    // therefore wins.
    return best({way.x * area.x, way.y * area.y}, true);
}

TouchItem* FocusNavigator::Choose() {
    if (chooser_) {
        TouchItem* chosen = chooser_();
        if (chosen != nullptr && CanFocus(*chosen)) {
            return chosen;
        }
    }
    std::vector<std::pair<TouchItem*, Rect>> candidates = Candidates();
    if (candidates.empty()) {
        return nullptr;
    }
    // `lastRect_` outlives the item it came from, so when a focused item disappears the focus goes
    // to its closest neighbour. `Enter` clears it, and a scope with no remembered place starts
    // from the middle of the screen.
    const Vec2 near = lastRect_ ? lastRect_->Centre()
                                : Vec2{static_cast<float>(Screen::width()) * 0.5f,
                                       static_cast<float>(Screen::height()) * 0.5f};
    auto nearest = std::min_element(candidates.begin(), candidates.end(),
                                    [near](const auto& a, const auto& b) {
                                        return Vec2::Distance(a.second.Centre(), near) <
                                               Vec2::Distance(b.second.Centre(), near);
                                    });
    return nearest->first;
}

void FocusNavigator::SetFocus(TouchItem* item) {
    // A key press belongs to the focused item, so moving the focus away cancels it without a
    // click.
    if (pressed_ && pressed_.Get() != item) {
        ReleasePress(false);
    }
    const bool moved = focus_.Get() != item;
    focus_ = item;
    if (item == nullptr) {
        return;
    }
    lastRect_ = ScreenRect(*item);
    // Setting the same item again refreshes `lastRect_` but does not scroll, so a strip the player
    // has moved is not pulled back.
    if (!moved) {
        return;
    }
    std::optional<Rect> world = WorldRect(*item);
    if (!world) {
        return;
    }
    // The walk goes on past the first scrolling item, so with one scroll area inside another both
    // are asked to show the item.
    for (const Transform* at = item->transform()->parent(); at != nullptr; at = at->parent()) {
        for (TouchItem* around : at->gameObject()->GetComponents<TouchItem>()) {
            if (around->isActiveAndEnabled() && around->ScrollsChildren()) {
                around->KeepInView(*item, world->min, world->max);
            }
        }
    }
}

bool FocusNavigator::Move(Direction direction) {
    TouchItem* from = Focused();
    if (from == nullptr) {
        return false;
    }
    // A strip around the focus may move on by an item instead, as a swipe does.
    const GameObject* root = scope_.Get();
    for (const Transform* at = from->transform()->parent(); at != nullptr; at = at->parent()) {
        for (TouchItem* around : at->gameObject()->GetComponents<TouchItem>()) {
            if (!around->isActiveAndEnabled()) {
                continue;
            }
            // An empty optional means this item does not handle the step and the search goes on
            // upwards. A null item inside it means the step was handled without naming a new
            // focus: the old one stays if it can, otherwise another is chosen.
            if (std::optional<TouchItem*> next = around->StepFocus(*from, Unit(direction))) {
                chosenForPlayer_ = false;
                if (*next != nullptr && CanFocus(**next)) {
                    SetFocus(*next);
                } else if (!CanFocus(*from)) {
                    SetFocus(Choose());
                }
                return true;
            }
        }
        // The scope's root is still asked before the walk stops; nothing above it can take the
        // step.
        if (at->gameObject() == root) {
            break;
        }
    }
    return MoveToNearest(direction);
}

std::vector<FocusNavigator::Direction> FocusNavigator::DirectionsThisFrame() {
    static constexpr std::array<std::string_view, 4> CONTROLS = {
        Input::CONTROL_MENU_UP, Input::CONTROL_MENU_DOWN, Input::CONTROL_MENU_LEFT,
        Input::CONTROL_MENU_RIGHT};
    static constexpr std::array<GamepadButton, 4> PADS = {
        GamepadButton::DpadUp, GamepadButton::DpadDown, GamepadButton::DpadLeft,
        GamepadButton::DpadRight};
    // The stick leans one way at a time: the axis it leans along most, once far enough, and
    // it stays that way until it comes well back.
    const Vec2 stick = Input::gamepadStick();
    // Kept from before the update so that a stick newly leaning a way counts as a press, while one
    // that stays there counts as held.
    const int previousStick = stickDirection_;
    if (stickDirection_ >= 0 &&
        Vec2::Dot(stick, Unit(DIRECTIONS[static_cast<std::size_t>(stickDirection_)])) <
            STICK_RELEASE) {
        stickDirection_ = -1;
    }
    if (stickDirection_ < 0 && std::max(std::fabs(stick.x), std::fabs(stick.y)) > STICK_PRESS) {
        const bool alongX = std::fabs(stick.x) > std::fabs(stick.y);
        // A stick leaning equally along both axes counts as vertical, because the comparison above
        // is strict.
        stickDirection_ = alongX ? (stick.x > 0.0f ? 3 : 2) : (stick.y > 0.0f ? 0 : 1);
    }

    std::vector<Direction> due;
    const float elapsed = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < DIRECTIONS.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool byStick = stickDirection_ == index;
        const bool held =
            Input::GetControl(CONTROLS[i]) || Input::GetGamepadButton(PADS[i]) || byStick;
        const bool pressed = Input::GetControlDown(CONTROLS[i]) ||
                             Input::GetGamepadButtonDown(PADS[i]) ||
                             (byStick && previousStick != index);
        Held& state = held_[i];
        if (pressed) {
            due.push_back(DIRECTIONS[i]);
            state.repeatIn = REPEAT_DELAY;
        } else if (held && state.held) {
            state.repeatIn -= elapsed;
            if (state.repeatIn <= 0.0f) {
                due.push_back(DIRECTIONS[i]);
                // Adding the interval instead of assigning it carries over the overshoot: a timer
                // at -0.01 restarts 0.01 short of the full interval, so the pace does not drift
                // with the frame rate. At most one repeat per direction comes out each frame.
                state.repeatIn += REPEAT_INTERVAL;
            }
        }
        state.held = held || pressed;
    }
    return due;
}

void FocusNavigator::ReadConfirm() {
    // Alt with Enter is the fullscreen switch, not a press.
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    std::vector<KeyCode> keys;
    if (!alt) {
        keys = {Input::ControlKey(Input::CONTROL_CONFIRM), KeyCode::KeypadEnter};
    }
    // The ability key is the keyboard's South button: it presses the focus as well, unless the
    // player gave it to a menu control.
    const KeyCode ability = Input::ControlKey(Input::CONTROL_ABILITY);
    bool abilityFree = true;
    // The default bindings serve only as the list of controls; the key compared is the one
    // `ControlKey` reports for each.
    for (const auto& [control, key] : Input::DefaultBindings()) {
        if (Input::IsMenuControl(control) && Input::ControlKey(control) == ability) {
            abilityFree = false;
        }
    }
    if (abilityFree) {
        keys.push_back(ability);
    }
    bool down = Input::GetGamepadButtonDown(GamepadButton::South);
    bool held = Input::GetGamepadButton(GamepadButton::South);
    for (KeyCode key : keys) {
        down = down || Input::GetKeyDown(key);
        held = held || Input::GetKey(key);
    }
    // The press is handled before the release, so a key that goes down and up within one frame
    // (down true, held false) still makes a full click.
    if (down && scope_) {
        ringShown_ = true;
        PressFocused();
    }
    if (!held) {
        ReleasePress(true);
    }
}

void FocusNavigator::PressFocused() {
    TouchItem* item = Focused();
    // An item already pressed, by a finger for instance, is left alone, and only one key press can
    // be under way at a time.
    if (item == nullptr || item->pressed() || pressed_) {
        return;
    }
    Camera* camera = nullptr;
    std::optional<Rect> rect = ScreenRect(*item, &camera);
    UITouch touch;
    touch.fingerId = KEY_FINGER;
    touch.position = rect->Centre();
    touch.pressPosition = touch.position;
    touch.camera = camera;
    pressed_ = item;
    item->BeginPress(touch);
}

void FocusNavigator::ReleasePress(bool click) {
    TouchItem* item = pressed_.Get();
    // Cleared before `EndPress`, so that if a click handler changes the scope or focus, the nested
    // call finds no press and does not end it twice.
    pressed_ = nullptr;
    // If the item's current touch carries another finger number, the press is no longer the key's
    // and is not ended here.
    if (item == nullptr || !item->pressed() || item->touch().fingerId != KEY_FINGER) {
        return;
    }
    // Releasing the key clicks only if the item still has the focus and could still receive it;
    // otherwise the press ends as cancelled.
    const bool clicks = click && item == focus_.Get() && CanFocus(*item);
    item->EndPress(!clicks, clicks);
}

void FocusNavigator::SetKeysTaken(bool taken) {
    // Only the change to taken clears the state. Repeating the call does nothing, and giving the
    // keys back starts with no direction held.
    if (taken && !keysTaken_) {
        ReleasePress(false);
        confirmHeld_ = false;
        for (Held& held : held_) {
            held = {};
        }
        stickDirection_ = -1;
    }
    keysTaken_ = taken;
}

void FocusNavigator::Update() {
    Refresh();
    if (Input::pointerUsed()) {
        ringShown_ = false;
    }
    if (keysTaken_) {
        return;
    }
    // Read even without a scope, so the held keys and the stick stay up to date and a direction
    // already held is not mistaken for a new press when a scope appears.
    const std::vector<Direction> due = DirectionsThisFrame();
    ReadConfirm();
    if (!scope_) {
        return;
    }
    for (Direction direction : due) {
        if (!ringShown_) {
            // The first key only shows where the focus is.
            ringShown_ = true;
            // Called for its effect: it settles the focus on an item without moving it. If a
            // second direction is due in the same frame, that one does move.
            Focused();
            continue;
        }
        Move(direction);
    }
}

}  // namespace engine
