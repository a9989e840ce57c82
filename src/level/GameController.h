#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "level/Controller.h"

namespace engine {
class AudioClip;
class BoxCollider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace gillwick {

class AbilityController;
class BodySquash;
class BonusController;
class CameraMove;
class ComboController;
class ControlsController;
class DangerController;
class FishSchool;
class FishSprites;
class Fish;
class GainQuest;
class HungryController;
class HuntQuest;
class LevelRules;
class MainFish;
class MealBurst;
class MovableObject;
class MyObject;
class SoundManager;
class TimeQuest;

// Runs one level, on the scene object "Controller": creates the player's fish, tops the stage
// up with enemy fish from the pool every second under the fish rules, sends every swimmer
// from point to point inside the walls, decides every eat contact, counts deaths, grants the
// second chance and ends the level once the last growth level is full.
class GameController : public Controller {
  public:
    // Templates of the three playable fish.
    static constexpr std::string_view MAIN_FISH1 = "Prefabs/MainFish1";
    static constexpr std::string_view MAIN_FISH2 = "Prefabs/MainFish2";
    static constexpr std::string_view MAIN_FISH3 = "Prefabs/MainFish3";
    // A swimmer pauses this long at an arrival point, and now and then much longer.
    static constexpr float MIN_WAIT = 0.2f;
    static constexpr float MAX_WAIT = 0.8f;
    static constexpr float MIN_LONG_WAIT = 0.7f;
    static constexpr float MAX_LONG_WAIT = 3.0f;
    // One arrival in this many draws the long pause.
    static constexpr int LONG_WAIT_ONE_IN = 5;
    // Pauses and the second chance's blinking advance in steps of this many seconds.
    static constexpr float WAIT_STEP = 0.15f;
    // A swimmer drawing below this from [0, moveCount) swims on inside the stage; so it visits
    // at least four points before it may leave.
    static constexpr int LEAVE_AFTER = 3;
    // Seconds between two spawning passes.
    static constexpr double SPAWN_INTERVAL = 1.0;
    // Seconds of blinking after a second chance, during which the fish cannot be eaten.
    static constexpr float IMMUNE_TIME = 2.0f;
    // Seconds the player has to collect the end-of-level bonuses before the result.
    static constexpr double LEVEL_END_TIME = 7.0;

    ~GameController() override;

    MainFish* mainFish = nullptr;
    LevelRules* fishRules = nullptr;
    // Parent of every idle enemy; idle fish are parked at its position.
    engine::GameObject* fishPool = nullptr;
    // Parent of the eat-effect particle systems.
    engine::GameObject* comicsPool = nullptr;
    // Parent of the fish on the stage.
    engine::GameObject* enemiesGO = nullptr;
    BonusController* bonusController = nullptr;
    DangerController* dangerController = nullptr;
    ComboController* comboController = nullptr;
    HungryController* hungryController = nullptr;
    ControlsController* controlsController = nullptr;
    // The level camera; when the scene leaves it empty, the one on "GameCamera".
    CameraMove* cm = nullptr;
    // The character ability's suction field, which the player's fish is handed.
    AbilityController* ac = nullptr;
    // The stage walls. The stage is centred on the origin: horizontal extents come from the
    // right wall, vertical ones from the top and bottom walls, mirrored about the origin.
    engine::BoxCollider2D* leftWall = nullptr;
    engine::BoxCollider2D* upWall = nullptr;
    engine::BoxCollider2D* rightWall = nullptr;
    engine::BoxCollider2D* downWall = nullptr;
    // Set once the last growth level is full; ends spawning.
    bool isLevelComplete = false;
    // Swimmers taken out of the pool onto the stage.
    std::vector<MovableObject*> enemies;
    // Every swimmer found in the pool when the level started.
    std::vector<MovableObject*> allEnemies;
    // The level's missions by kind.
    std::vector<HuntQuest*> huntQuests;
    std::vector<TimeQuest*> timeQuests;
    std::vector<GainQuest*> gainQuests;
    // While set (by the tutorial), spawning passes add nothing.
    bool pause = false;
    // The sound manager of the run, when there is one.
    engine::Weak<SoundManager> sm;
    // Deaths counted for analytics in this run.
    int dieCount = 0;
    // Second chances taken in this run.
    int saveCount = 0;
    // The level-end countdown has begun.
    bool startEndLevelBonus = false;
    FishSprites* fs = nullptr;
    // How meals and growth look, when the scene has it.
    MealBurst* mealBurst = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Returns a swimmer to its pool.
    void toEnemyPool(MovableObject* movableObject);
    void ToPoolAll();
    // Once the level is won: every edible stage fish leaves an end-of-level coin, and every
    // stage fish is parked at the pool's position while staying listed on the stage.
    void ToPoolAfterLevelEnd();
    // Just outside the left or right wall.
    engine::Vec3 getRandomFishStartPosition(MovableObject* fish);
    // Inside the walls.
    engine::Vec3 getRandomFishGoToPosition(MovableObject* fish);
    // Just outside the left or right wall, far enough for the swimmer to be out of sight.
    engine::Vec3 getRandomFishFinishPosition(MovableObject* fish);
    // Plays an eat effect at pos.
    void ShowComics(const engine::Vec3& pos);
    // Whether eater may eat target now, by their growth levels.
    bool CanEat(Fish* eater, Fish* target);
    // Whether fish is of exactly the player's fish's class.
    bool IsMainFish(const Fish* fish) const;
    void SetMultiplierSpeed(float newSpeed) override;
    void SetDefaultSpeed() override;
    // Files the current level's missions by their exact class.
    void SetQuests();

    // Listeners of the game events.
    void OnFishEat(const std::vector<Fish*>& pair);
    void KillEnemy(MovableObject* fish);
    void OnMainFishEat(engine::GameObject* go);
    void OnPosition(engine::GameObject* go);
    void OnSaveMeSuccesfull();
    void PostKill(MovableObject* eater, MovableObject* target);
    void OnLevelUp();
    void OnLevelEnd();
    void DieAnalytic();

    // One spawning pass: tops every row up to its limit, one fish per frame.
    engine::Routine createEnemy();
    // Holds the arrived swimmer for waitTime, rounded up to whole steps, then lets it go on.
    engine::Routine SetRandomWait(engine::Weak<MovableObject> swimmer, float waitTime);
    // The second chance's blinking, after which the player's fish can eat and be eaten again.
    engine::Routine SetImmune();
    engine::Routine OnLevelEndCor();

  private:
    // Runs once the whole scene exists: sets the level up, then spawns every second.
    engine::Routine LevelStart();
    // The player's fish gets its walls and growth level, and the pool's swimmers are listed.
    void PrepareStage();
    void FollowWithCamera();
    // Icons, the cloud, body layers and quiet mouths for the kinds of the fish rules.
    void ApplyFishRules();
    engine::Routine ShowComicsCor(engine::Weak<engine::ParticleSystem> effect, engine::Vec3 pos);
    // The burst, the snap of the jaw and, for a big meal, the punch of the player eating
    // `target` at `at`.
    void ShowMeal(const Fish& target, const engine::Vec3& at);
    BodySquash* PlayerSquash() const;
    bool HasSceneData() const;
    // Plays one of the sound manager's clips, when there is a sound manager.
    void PlaySound(engine::AudioClip* SoundManager::*clip);
    void CreateMainFish();
    void ApplyCustomSkin();
    // Pauses the arrived swimmer and sends it to its next point or out of the stage.
    void PlanNextLeg(MovableObject& swimmer);
    // Stage fish of exactly the class of kind.
    int getCountOfFish(const MyObject& kind) const;
    // The first idle fish of exactly the class of kind, or null.
    MovableObject* getFromPool(const MyObject& kind) const;
    void ChangeLayer(const std::vector<Fish*>& kinds, int level);
    // The rule level of an enemy, or none (reported) when its class has no row.
    std::optional<int> RuleLevel(const Fish& fish) const;
    // The stage limit of the row at the player's growth level; 0 (reported) when the row has
    // no entry for it.
    int LimitAt(std::size_t row) const;
    // Width and height of the fish that sizes the swimmer's way: the fish itself, or a
    // school's first fish; none for anything else.
    engine::Vec2 SwimmerSize(const MovableObject& swimmer) const;
    // Moves a parked swimmer under its pool: a school member to its school's holder, a
    // school to its pool, anything else to fishPool.
    void ReturnHome(MovableObject& swimmer);
    // Puts a school back together under newParent and drops the holder of its eaten members.
    void SchoolHome(FishSchool& school, engine::GameObject* newParent);
    bool WallsReady() const;
    void ParkAtPool(MovableObject& swimmer) const;
};

}  // namespace gillwick
