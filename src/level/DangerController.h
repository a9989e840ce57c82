#pragma once

#include <vector>

#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "level/Controller.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace gillwick {

class BonusController;
class Danger;
class GameController;
class LevelRules;
class MyObject;

// Lets the level's dangers onto the stage, on the scene object "Controller": after a calm
// start it rolls every two seconds, for each kind in the danger rules, whether one more enters,
// within the cap the rules set for the player's present growth level. Dangers are pooled and
// moved between the pool and the stage, never made or destroyed.
class DangerController : public Controller {
  public:
    // Seconds of calm at the start of a level, and between two rolls.
    static constexpr double FIRST_ROLL_DELAY = 5.0;
    static constexpr double ROLL_INTERVAL = 2.0;

    ~DangerController() override;

    // Parent of the pooled dangers; pooled dangers wait at its position.
    engine::GameObject* dangerPool = nullptr;
    // Parent of the dangers on the stage.
    engine::GameObject* dangersGO = nullptr;
    GameController* gameController = nullptr;
    BonusController* bonusController = nullptr;
    // One row per kind of danger the level offers: its sample, chance and caps.
    LevelRules* dangerRules = nullptr;
    engine::BoxCollider2D* leftWall = nullptr;
    engine::BoxCollider2D* upWall = nullptr;
    engine::BoxCollider2D* rightWall = nullptr;
    engine::BoxCollider2D* downWall = nullptr;
    std::vector<Danger*> dangersInPool;
    // On the stage (an armed bomb included).
    std::vector<Danger*> dangers;
    // Every danger of the level, for the slow-down.
    std::vector<Danger*> allDangers;
    // Dangers enter only while set; cleared for good when the level is won.
    bool enableDanger = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void CreateDanger(Danger* danger);
    void ToPool(Danger* danger);
    void OnDangerFinish(Danger* danger);
    // Entries of list of exactly the class of danger.
    int GetCountOfType(const MyObject* danger, const std::vector<Danger*>& list) const;
    // The first pooled danger of exactly the class of danger, or null.
    Danger* GetFromPool(const MyObject* danger) const;
    // Every danger on the stage becomes a coin and is parked.
    void ToPoolAfterLevelEnd();
    void SetMultiplierSpeed(float newSpeed) override;
    void SetDefaultSpeed() override;

    engine::Routine CreateDangers();
    // One roll over every row of the danger rules.
    void RollDangers();

  private:
    bool HasSceneData() const;
    // Where the danger enters and where it heads.
    void EntryPoints(const Danger& danger, engine::Vec3& start, engine::Vec3& target) const;
    // The cap of the row for the player's growth level; 0 (reported) when there is none.
    int CapAt(std::size_t row) const;
    void ParkAtPool(Danger& danger) const;
};

}  // namespace gillwick
