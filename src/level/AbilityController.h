#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace gillwick {

class Ability;
class GameController;
class SuctionShrink;

// The character ability, on the level object "AbilityController": while the player holds it, a
// suction field at the player's mouth draws in whatever it touches, and what comes close
// enough counts as touched by the mouth. It runs on the charge bar of the level display, can
// only start with a full bar, and not at all in the first seconds of a level.
class AbilityController : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "AbilityController";
    // Seconds of game time after the level starts before the ability can be used.
    static constexpr double BLOCK_TIME = 3.0;
    // World units per second the field draws an object towards the mouth.
    static constexpr float SUCTION_SPEED = 6.0f;
    // Drawn closer than this to the mouth, an object counts as touched by it.
    static constexpr float CAPTURE_DISTANCE = 1.0f;

    ~AbilityController() override;

    // The suction effect; emitting only while the ability is in use.
    std::vector<engine::ParticleSystem*> particle;
    int abilityCount = 0;
    GameController* gameController = nullptr;
    // Where the field rests while the ability is off.
    engine::GameObject* effectGO = nullptr;
    // The charge bar; it introduces itself when it starts.
    engine::Weak<Ability> ability;
    // The suction field, a trigger on this object; enabled only while in use.
    engine::Collider2D* col = nullptr;
    // The player's mouth collider, looked up when first needed.
    engine::Weak<engine::Collider2D> mouthCol;
    // Draws the pulled fish smaller toward the mouth; may be absent.
    SuctionShrink* shrink = nullptr;
    // Set once the first seconds of the level have passed.
    bool canUse = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Free to use, with the bar full.
    bool CanUse() const;
    bool InUse() const;
    void Use();
    void Stop();

    engine::Routine Unblock();

  private:
    engine::Collider2D* MouthCollider();
    void SetEmission(bool on);
    // Draws the touched object in; once near enough it counts as touched by the mouth.
    void Suck(engine::Collider2D& other);

    // Objects already handed to the level controller during their present contact: the mouth
    // reports a touch once, and so does the field.
    std::vector<engine::Weak<engine::GameObject>> captured;
};

}  // namespace gillwick
