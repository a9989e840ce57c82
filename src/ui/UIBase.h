#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
class TouchCollider;
class TouchItem;
class Transform;
}  // namespace engine

namespace gillwick {

// Base of every window. The menu controller keeps windows on a stack and only the top one
// takes touches: a window below records which of its touch colliders were enabled, switches
// them all off, and gets exactly those states back when it is on top again. Windows are told
// apart by their exact class.
class UIBase : public engine::Behaviour {
  public:
    // One touch collider's enabled state as the last SaveCurrentState found it.
    struct Box {
        engine::Weak<engine::TouchCollider> collider;
        bool enabled = false;
    };

    // In the order the colliders were collected, which is the order they are restored in.
    std::vector<Box> boxes;
    std::vector<engine::Weak<engine::TouchCollider>> bc;
    bool isDisabled = false;
    engine::Transform* myTransform = nullptr;
    // The resource path of the template the window was made from, set as it opens.
    std::string templatePath;
    // The controls, by object name, that the keyboard and gamepad focus goes to when the
    // window opens: the first of them that can take it (of a name several controls share, the
    // first shown).
    std::vector<std::string> firstFocus;

    ~UIBase() override;

    // The creation hook: runs once, when the window object is made.
    void Awake() override;

    // Records the state of every touch collider of the window and of its active descendants.
    void SaveCurrentState();
    // Switches off every collider collected (collecting them first when nothing was).
    void DisableCurrentState();
    // The control the focus goes to when the window opens, or null to let the focus take the
    // one nearest the middle of the screen. Asked again until the player moves the focus, so
    // the answer may follow what the window shows.
    virtual engine::TouchItem* FirstFocus();

    // Puts back the recorded states; without a record it only says so.
    void LoadLastState();
    // Changes the record of one collider (a window that opened a control of its own while it
    // was inert, and wants it open when it is on top again).
    void SetRecordedState(engine::TouchCollider& collider, bool enabled);

    // How near Move brings its target before it stops.
    static constexpr float ARRIVED = 0.05f;

    // Slides target toward the local point's x and y (it keeps its own z), once a frame by at
    // most 40 times the physics step (0.8 units at 0.02 s), until it is within ARRIVED of it.
    // Returns at once.
    void Move(engine::GameObject* target, engine::Vec3 localPosition);

  private:
    static constexpr float STEPS_PER_FRAME = 40.0f;

    void CollectColliders();
    engine::Routine MoveCor(engine::Weak<engine::GameObject> target, engine::Vec3 localPosition);
};

}  // namespace gillwick
