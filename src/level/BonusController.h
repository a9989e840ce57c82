#pragma once

#include <vector>

#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "level/Controller.h"

namespace engine {
class AudioClip;
class BoxCollider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace gillwick {

class Bonus;
class FishSchoolMusic;
class GameController;
class MusicBonus;
class SoundManager;

// The level's bonuses, on the scene object "Controller": every two seconds each pooled bonus
// rolls its chance of rising through the stage; the player's fish collects one with its mouth,
// it is drawn in and pays; timed effects end with the last bonus of their kind; the music bonus
// releases its schools; and when the level is won every edible fish and danger left becomes a
// coin. Bonuses are pooled in the scene and never made or destroyed.
class BonusController : public Controller {
  public:
    // Seconds between two rolls.
    static constexpr double ROLL_INTERVAL = 2.0;
    // A collected bonus shrinks by this much scale per second and flies into the mouth at this
    // many times its own speed; it is in once its scale is this close to dieScale.
    static constexpr float COLLECT_SHRINK_SPEED = 7.0f;
    static constexpr float COLLECT_HOMING_FACTOR = 5.0f;
    static constexpr float COLLECT_SCALE_REACHED = 0.01f;
    // The music bonus releases this many schools, the first after MUSIC_FIRST_DELAY seconds
    // and the others MUSIC_INTERVAL seconds apart.
    static constexpr int MUSIC_SCHOOLS = 4;
    static constexpr double MUSIC_FIRST_DELAY = 1.0;
    static constexpr double MUSIC_INTERVAL = 3.0;

    ~BonusController() override;

    // Random bonuses appear only while set; cleared for good when the level is won.
    bool enableBonus = true;
    // The scale a collected bonus shrinks to.
    engine::Vec3 dieScale{0.05f, 0.05f, 0.05f};
    engine::BoxCollider2D* leftWall = nullptr;
    engine::BoxCollider2D* upWall = nullptr;
    engine::BoxCollider2D* rightWall = nullptr;
    engine::BoxCollider2D* downWall = nullptr;
    // A sample bonus whose collider sizes the places just outside the stage.
    Bonus* bonusSize = nullptr;
    // Parent of the pooled random bonuses; pooled bonuses wait at its position.
    engine::GameObject* bonusPool = nullptr;
    std::vector<Bonus*> bonusesInPool;
    // Parent of the coins kept for the end of the level.
    engine::GameObject* afterLevelBonusPool = nullptr;
    std::vector<Bonus*> afterLevelBonusesInPool;
    // Random bonuses on the stage.
    std::vector<Bonus*> bonuses;
    // Every random bonus, for the slow-down.
    std::vector<Bonus*> allBonuses;
    // Parent of the bonuses on the stage.
    engine::GameObject* bonusesGO = nullptr;
    // Parent of the music schools that are home.
    engine::GameObject* musicPool = nullptr;
    std::vector<FishSchoolMusic*> schoolMusicBonuses;
    // Collected bonuses whose effect is running.
    std::vector<Bonus*> activeBonuses;
    GameController* gc = nullptr;
    // While set (by the tutorial), rolls create nothing.
    bool pause = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The player's mouth `from` touched the bonus.
    void Apply(Bonus* bonus, engine::GameObject* from);
    // A coin worth score rises from where fishTransform is.
    void CreateBonusAfterLevel(engine::Transform* fishTransform, int score);
    void SetMultiplierSpeed(float newSpeed) override;
    void SetDefaultSpeed() override;
    // Collected bonuses of exactly the class of bonus whose effect is running.
    int CountOfActiveBonus(const Bonus* bonus) const;

    // Listeners of the game events.
    void OnBonusFinish(Bonus* bonus);
    void MusicBonusStart(MusicBonus* bonus);
    void OnPositionMusicFish(FishSchoolMusic* school);

    engine::Routine CreateBonuses();
    // One roll over the pooled bonuses.
    void RollBonuses();
    void CreateBonus(Bonus* bonus);

  private:
    bool HasSceneData() const;
    engine::Vec3 StartPosition(const Bonus& bonus) const;
    // Width and height of bonusSize's collider.
    engine::Vec2 BonusSize() const;
    engine::Routine Collect(engine::Weak<Bonus> bonus, engine::Weak<engine::GameObject> from);
    engine::Routine CancelAfter(engine::Weak<Bonus> bonus);
    engine::Routine ReleaseMusicSchools(engine::Weak<MusicBonus> bonus);
    void ReleaseMusicSchool(MusicBonus& bonus);
    FishSchoolMusic* FirstPooledMusicSchool() const;
    // Plays this tune of the level's sound manager, when there is one.
    void SwitchMusic(engine::AudioClip* SoundManager::*tune) const;
};

}  // namespace gillwick
