#pragma once

#include <string_view>

#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "level/Fish.h"

namespace engine {
class AudioClip;
class BoxCollider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace gillwick {

class AbilityController;
class Cloud;
class SoundManager;

// The player's fish: steered by the controls instead of sent between points. It carries the
// growth level that decides what it may eat, grows and shrinks in steps when that level
// changes, turns and tilts with the input, stays inside the stage walls, shows the combo frenzy
// as an outline on its skin, and dies into the eater's mouth like any fish.
class MainFish : public Fish {
  public:
    static constexpr std::string_view abilId = "Action.Ability";
    // The player's mouth has a layer of its own: it meets every body it may try to eat.
    static constexpr int MAIN_MOUTH_LAYER = 13;
    // Outline of the skin when the frenzy is off.
    static constexpr float NORMAL_OUTLINE = 0.05f;
    // Scale added to every axis by each step up in growth level.
    static constexpr float SIZE_STEP = 0.25f;

    ~MainFish() override;

    // The growth level reached through the growth bar, 0 to 2.
    int currentLevel = 0;
    // Played by the speed bonus.
    engine::ParticleSystem* speedBonusParticle = nullptr;
    // The stage walls, handed over by the level controller when the level starts.
    engine::BoxCollider2D* leftWall = nullptr;
    engine::BoxCollider2D* upWall = nullptr;
    engine::BoxCollider2D* rightWall = nullptr;
    engine::BoxCollider2D* downWall = nullptr;
    // The character ability, handed over by the level controller when the level starts.
    AbilityController* abilityController = nullptr;
    // The growth level the eat rule uses: currentLevel, or one above while the growth
    // power-up lasts.
    int tempLevel = 0;
    bool isGhost = false;
    // Deaths in this level run.
    int dieCount = 0;
    // The body's scale when the fish died, which the second chance gives back.
    engine::Vec3 lastScale;
    // The combo frenzy is on.
    bool frenzied = false;
    // The thought cloud over the fish, which shows the kinds that have become edible.
    Cloud* cloud = nullptr;
    // The run's sound manager, found when the fish starts; it outlives the level scene.
    engine::Weak<SoundManager> sm;
    // The speed as authored, before the speed upgrade.
    float defaultSpeed = 0.0f;
    // Outline width of the skin while frenzied.
    float frenzyWidth = 0.0f;
    // The body shown instead of `main` in ghost mode.
    engine::GameObject* ghost = nullptr;

    void Awake() override;
    void Start() override;
    void Rotate() override;
    void SetValues() override;
    void Update() override;
    void SetFreeze(bool st) override;
    void SetFreezeMaterial() override;
    void SetNormalMaterial() override;
    void SetStun(bool st) override;
    engine::Routine Die(engine::GameObject* from) override;
    // The player's fish swims only where the controls push it.
    void AutoMove() override {}
    void LateUpdate() override;
    void SetMouthActive() override;
    void SetSwimAnimSpeed(const engine::Vec3& newXY) override;
    void StopAllAnimations() override;
    void SetRoot(bool st) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetFrenzyMaterial();
    // The controls' input direction for this frame, (x, y, 0).
    void On_Move(const engine::Vec3& newXY);
    void On_MoveEnd();
    // The ability gesture began, or ended or was cancelled. The character's ability itself is
    // run by the ability controller handed over at level start.
    void On_AbilityStart();
    void On_CancelAbility();
    // Ends the ability when it is running.
    void StopAbility();
    void IncreaseTempLevel();
    void DecreaseTempLevel();
    void IncreaseLevel();
    engine::Routine IncSize();
    engine::Routine DecSize();
    void SetDefaultTexScale();

  private:
    void PlaySound(engine::AudioClip* SoundManager::*clip);
    engine::Routine ChangeSize(float step);
    // Sets the texture scale of the body's first material while it shows the fish's own
    // first material.
    void SetBodyTexScale(const engine::Vec2& scale);
    void SetSkinOutline(float width);

    // The last input direction.
    engine::Vec3 lastCord;
};

}  // namespace gillwick
