/*
 * Plays a script of taps, keys and gamepad buttons into the engine's input queue as the frame
 * clock passes each action's time. A named control is looked up when its action falls due, turned
 * into a screen point and pressed there with a finger, so the press takes the same route as a real
 * touch. Each press queues its start at once and leaves an entry in a shared list of releases,
 * which a later frame works off. What cannot be done as written is logged and kept as a miss, and
 * the script goes on.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/TouchRouter.h"
#include "ui/MenuController.h"

namespace gillwick::app {
namespace {

// Touch-screen finger numbers of the script, far above a real device's and the autopilot's.
constexpr std::int64_t FIRST_SCRIPT_FINGER = std::int64_t{1} << 40;

// The enabled touch box through which the object takes touches: its own, else the first one
// of a child that has no item of its own.
engine::TouchCollider* TouchBoxOf(engine::GameObject& object) {
    auto enabled = [](engine::TouchCollider* box) {
        return box != nullptr && box->enabled() && box->gameObject()->activeInHierarchy();
    };
    if (auto* own = object.GetComponent<engine::TouchCollider>(); enabled(own)) {
        return own;
    }
    for (engine::TouchCollider* box : object.GetComponentsInChildren<engine::TouchCollider>()) {
        // A box whose nearest item up the tree is another one belongs to that nested control.
        // Pressing it would work the inner control, not this one.
        if (enabled(box) && box->gameObject()->GetComponentInParent<engine::TouchItem>() ==
                                object.GetComponent<engine::TouchItem>()) {
            return box;
        }
    }
    return nullptr;
}

bool TakesTouches(engine::GameObject& object) {
    // All four conditions must hold, so an object that merely bears the right name, such as a
    // label or a disabled button, is passed over in the search.
    auto* item = object.GetComponent<engine::TouchItem>();
    return object.activeInHierarchy() && item != nullptr && item->enabled() &&
           TouchBoxOf(object) != nullptr;
}

// "Row/Buy" names a control "Buy" inside an object "Row"; each earlier part names an ancestor,
// nearest last.
std::vector<std::string> PathParts(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // A name without a slash skips the loop and gives one part, so the result is never empty and
    // callers may use back() freely.
    for (std::size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', from)) {
        parts.push_back(name.substr(from, slash - from));
        from = slash + 1;
    }
    parts.push_back(name.substr(from));
    return parts;
}

// Expects the parts as PathParts gives them, with the object's own name last; that one is skipped,
// as FindIn has already compared it. Other objects may lie between the named ones: "Row/Buy" also
// fits a "Buy" in a "Panel" in a "Row".
bool HasAncestors(const engine::GameObject& object, const std::vector<std::string>& parts) {
    const engine::Transform* up = object.transform().parent();
    for (auto part = parts.rbegin() + 1; part != parts.rend(); ++part) {
        while (up != nullptr && up->gameObject()->name() != *part) {
            up = up->parent();
        }
        if (up == nullptr) {
            return false;
        }
        // Steps past the match so that one object cannot stand for two parts: "Row/Row/Buy" needs
        // two ancestors called "Row".
        up = up->parent();
    }
    return true;
}

// Depth first, in the order of the children.
engine::GameObject* FindIn(engine::GameObject& root, const std::vector<std::string>& path) {
    // Nothing below an inactive object is active either, so the whole branch can be skipped.
    if (!root.activeInHierarchy()) {
        return nullptr;
    }
    // A failed test here does not end the search: the children are still tried, so a same-named
    // control deeper down can be found.
    if (root.name() == path.back() && TakesTouches(root) && HasAncestors(root, path)) {
        return &root;
    }
    for (const auto& child : engine::SceneManager::ChildrenOf(root)) {
        if (engine::GameObject* found = FindIn(*child, path)) {
            return found;
        }
    }
    return nullptr;
}

engine::GameObject* FindInScene(engine::Scene& scene, const std::vector<std::string>& path) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (engine::GameObject* found = FindIn(*root, path)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

ScriptedInput::ScriptedInput(InputScript script)
    : script_(std::move(script)), nextFinger_(FIRST_SCRIPT_FINGER) {}

// Looks in the order a player would meet things: the open windows from the last in the list to the
// first, then the active scene, then the kept one. With the same name in two windows, the later
// window's control wins. Null means that no match takes touches at this moment.
engine::GameObject* ScriptedInput::FindControl(const std::string& name) {
    const std::vector<std::string> path = PathParts(name);
    if (MenuController* menus = MenuController::instance()) {
        const auto& windows = menus->windows();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if (*window) {
                if (engine::GameObject* found = FindIn(*(*window)->gameObject(), path)) {
                    return found;
                }
            }
        }
    }
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    if (engine::GameObject* found = FindInScene(scenes.activeScene(), path)) {
        return found;
    }
    return FindInScene(scenes.keptScene(), path);
}

// The control must be one that FindControl returned, since its touch box is used without a null
// test. The centre is set only when the result is true.
bool ScriptedInput::ControlCentre(engine::GameObject& control, engine::Vec2& centre) {
    engine::TouchCollider* box = TouchBoxOf(control);
    engine::Camera* camera =
        engine::Runtime::Current().Service<engine::TouchRouter>().CameraFor(*box->gameObject());
    if (camera == nullptr) {
        return false;
    }
    engine::Vec3 world = box->transform()->TransformPoint(engine::Vec3(box->center));
    centre = camera->WorldToScreenPoint(world).XY();
    return true;
}

void ScriptedInput::BeforeFrame(double now) {
    engine::Input& input = engine::Input::Current();
    // Releases come before new presses. A tap is due for release at the very time it is sent, so
    // it ends on the next call: sent at 1.00, released at 1.02. With the loops swapped, press and
    // release would be queued in the same frame.
    for (auto release = releases_.begin(); release != releases_.end();) {
        if (release->at > now) {
            ++release;
            continue;
        }
        // The finger is tested first, then the gamepad button; an entry with neither is a key. The
        // Press methods fill their entries to match, with -1 for no finger.
        if (release->finger >= 0) {
            input.Enqueue(
                [finger = release->finger](engine::Input& feed) { feed.EndTouch(finger); });
        } else if (release->pad != engine::GamepadButton::Count) {
            input.Enqueue([pad = release->pad](engine::Input& feed) {
                feed.SetGamepadButtonState(pad, false);
            });
        } else {
            input.Enqueue(
                [key = release->key](engine::Input& feed) { feed.SetKeyState(key, false); });
        }
        release = releases_.erase(release);
    }
    // Relies on the actions being in time order, as it stops at the first one not yet due. After a
    // long frame, several may be sent in one call.
    while (next_ < script_.actions.size() && script_.actions[next_].at <= now) {
        Send(script_.actions[next_], now);
        ++next_;
    }
}

void ScriptedInput::Send(const InputScript::Action& action, double now) {
    switch (action.kind) {
        case InputScript::Kind::TapControl:
            PressControl(action, now);
            return;
        case InputScript::Kind::TapPoint: {
            const auto width = static_cast<float>(engine::Screen::width());
            const auto height = static_cast<float>(engine::Screen::height());
            // The script measures height down from the top, the screen up from the bottom, hence
            // the flip: (0.25, 0.25) on an 800 by 600 screen becomes (200, 450).
            PressPoint({static_cast<float>(action.fx) * width,
                        (1.0f - static_cast<float>(action.fy)) * height},
                       now);
            return;
        }
        case InputScript::Kind::Key:
            PressKey(*engine::SdlKeyMap::FromName(action.name), now);
            return;
        case InputScript::Kind::Pad:
            PressPad(*engine::GamepadButtonNamed(action.name), now);
            return;
        case InputScript::Kind::Hold:
            // A hold may name a control or a key, and a control that takes touches now wins. A
            // name that is neither goes on to PressControl, which records the miss.
            if (FindControl(action.name) == nullptr) {
                if (std::optional<engine::KeyCode> key = engine::SdlKeyMap::FromName(action.name)) {
                    PressKey(*key, now + action.seconds);
                    return;
                }
            }
            PressControl(action, now + action.seconds);
            return;
    }
}

void ScriptedInput::PressControl(const InputScript::Action& action, double until) {
    engine::GameObject* control = FindControl(action.name);
    if (control == nullptr) {
        Miss(action, "no control named \"" + action.name + "\" takes touches now");
        return;
    }
    engine::Vec2 centre;
    if (!ControlCentre(*control, centre)) {
        Miss(action, "no interface camera shows the control \"" + action.name + "\"");
        return;
    }
    // The finger goes through the normal path, so whatever lies over the control takes the
    // press instead; the script says so, since a player could not have pressed it either.
    auto& router = engine::Runtime::Current().Service<engine::TouchRouter>();
    std::optional<engine::TouchRouter::Hit> hit = router.HitTest(centre);
    engine::GameObject* pressed = nullptr;
    if (hit) {
        // The box hit may sit on a child of the control, so the nearest item up the tree is what
        // gets compared.
        auto* item = hit->collider->gameObject()->GetComponentInParent<engine::TouchItem>();
        pressed = item != nullptr ? item->gameObject() : hit->collider->gameObject();
    }
    if (pressed != control) {
        Miss(action, "the control \"" + action.name + "\" is covered by \"" +
                         (pressed != nullptr ? pressed->name() : std::string("nothing")) + "\"");
    }
    // Reached even when the control is covered: the miss is noted, and the press still goes to
    // whatever lies on top.
    PressPoint(centre, until);
}

void ScriptedInput::PressPoint(engine::Vec2 at, double until) {
    // Every press gets a number of its own, so overlapping presses stay separate and each release
    // ends the right one.
    const std::int64_t finger = nextFinger_++;
    engine::Input::Current().Enqueue(
        [finger, at](engine::Input& feed) { feed.BeginTouch(finger, at); });
    releases_.push_back({until, finger, engine::KeyCode::None});
}

void ScriptedInput::PressKey(engine::KeyCode key, double until) {
    engine::Input::Current().Enqueue([key](engine::Input& feed) { feed.SetKeyState(key, true); });
    releases_.push_back({until, -1, key});
}

void ScriptedInput::PressPad(engine::GamepadButton button, double until) {
    engine::Input::Current().Enqueue(
        [button](engine::Input& feed) { feed.SetGamepadButtonState(button, true); });
    releases_.push_back({until, -1, engine::KeyCode::None, button});
}

void ScriptedInput::Miss(const InputScript::Action& action, const std::string& what) {
    std::string message = "input script line " + std::to_string(action.line) + ": " + what;
    // Logged before the move below empties the message.
    engine::Log::Warning(message);
    misses_.push_back(std::move(message));
}

}  // namespace gillwick::app
