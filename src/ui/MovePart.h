#pragma once

#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"
#include "ui/PartBase.h"

namespace engine {
class GameObject;
class VirtualJoystick;
}  // namespace engine

namespace gillwick {

class MainFish;

// The first lesson: swim around. The joystick hint and its arrow show whenever the fish keeps
// still; the lesson is met once the fish has swum far enough from where it started, and the
// level's fish only start coming then.
class MovePart : public PartBase {
  public:
    // The sum of distances from the start point, one per frame in which it changed, that
    // makes the lesson.
    static constexpr float DISTANCE_TO_SWIM = 130.0f;

    float distance = 0.0f;
    float sumDistance = 0.0f;
    float lastDistance = -1.0f;
    engine::Weak<MainFish> mainFish;
    engine::Vec3 startPos;
    bool enableDis = true;
    // The level's stick, when the player steers with it.
    engine::Weak<engine::VirtualJoystick> joy;
    // The tip, and the arrow pointing at the stick.
    engine::GameObject* joySprite = nullptr;
    engine::GameObject* arrow = nullptr;

    ~MovePart() override;

    void Start() override;
    void Update() override;
    void DeleteAll() override;

  private:
    void ShowHint(bool shown);
    // Beside the stick's base, wherever the stick stands now.
    void PlaceArrow();
};

}  // namespace gillwick
