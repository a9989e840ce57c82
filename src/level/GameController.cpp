/*
 * Runs one level from creating the player's fish to the finished event. Awake builds that fish,
 * Start checks the scene fields, and LevelStart prepares quests, stage and rules before it spawns
 * swimmers at intervals. Swimmers move from fishPool to enemiesGO and back; enemies lists the
 * spawned ones, allEnemies those found in the pool at the start. Meals arrive as events, are
 * tested and start the target's Die routine, while KILL_ENEMY sends a swimmer home or counts a
 * death of the player. Once isLevelComplete is set, spawning stops.
 */
#include "level/GameController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/PlayedCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "level/BodySquash.h"
#include "level/Bonus.h"
#include "level/BonusController.h"
#include "level/CameraMove.h"
#include "level/Cloud.h"
#include "level/ComboController.h"
#include "level/ComboQuest.h"
#include "level/ControlsController.h"
#include "level/Danger.h"
#include "level/DangerController.h"
#include "level/Fish.h"
#include "level/FishCandy.h"
#include "level/FishDebuff.h"
#include "level/FishGold.h"
#include "level/FishSchool.h"
#include "level/FishSchoolMusic.h"
#include "level/FishSprites.h"
#include "level/GainQuest.h"
#include "level/HungryController.h"
#include "level/HuntQuest.h"
#include "level/LevelRules.h"
#include "level/MainFish.h"
#include "level/MealBurst.h"
#include "level/Medusa.h"
#include "level/Mouth.h"
#include "level/MovableObject.h"
#include "level/NemoFish.h"
#include "level/TimeQuest.h"
#include "level/TypeDefinition.h"
#include "platform/Level.h"
#include "services/MyAnalytics.h"
#include "services/SoundManager.h"

namespace gillwick {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

// The most derived class of obj without its namespaces, as analytics reports the eater.
std::string ExactClassName(const engine::Component& obj) {
    // obj is a reference to a polymorphic class, so typeid gives its dynamic class:
    // "gillwick::FishGold" ends up as "FishGold".
    const char* mangled = typeid(obj).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. The string
    // has to live until the return, because name is only a view into it.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails the mangled name is used; it contains no "::", so it comes back whole.
    const std::string_view name = status == 0 ? demangled.get() : mangled;
    const std::size_t scope = name.rfind("::");
    return std::string(scope == std::string_view::npos ? name : name.substr(scope + 2));
}

// Accepts null. A missing object and an object without a tag give the same empty result, which the
// event handlers take as a reason to ignore the event.
std::optional<ObjectTypes> KindOf(const engine::GameObject* object) {
    const TypeDefinition* tag =
        object != nullptr ? object->GetComponent<TypeDefinition>() : nullptr;
    if (tag == nullptr) {
        return std::nullopt;
    }
    return tag->typeOfThisObject;
}

// The object a dying fish shrinks into: the eater's mouth, or the eater itself when it has
// none.
engine::GameObject* MouthObject(const Fish& eater) {
    return eater.mouth != nullptr ? eater.mouth->gameObject() : eater.gameObject();
}

void StartDying(Fish& target, engine::GameObject* from) {
    // Die runs as the target's own routine, not as one of the controller's.
    target.StartRoutine(target.Die(from));
}

// The body renderer first, then every other picture of the fish's body that shows now.
std::vector<engine::Weak<engine::SpriteRenderer>> BlinkingPictures(const MainFish& fish) {
    std::vector<engine::Weak<engine::SpriteRenderer>> pictures;
    // The body goes in even if it is hidden, and goes in first, because SetImmune reads the on/off
    // state of the blink from the front entry.
    if (fish.objRenderer != nullptr) {
        pictures.emplace_back(fish.objRenderer);
    }
    if (fish.armature == nullptr) {
        return pictures;
    }
    // The fish is drawn in several pictures (tail, body, jaw); blinking the body alone leaves
    // the tail and the jaw hanging in the water. A picture hidden now stays out of the blink.
    for (engine::SpriteRenderer* picture :
         fish.armature->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (picture != fish.objRenderer && picture->enabled()) {
            pictures.emplace_back(picture);
        }
    }
    return pictures;
}

}  // namespace

GameController::~GameController() = default;

// The order matters: the skin and the controls both need the fish that CreateMainFish makes.
// Missing comics or meal bursts only cost their effect, while a missing fish ends the setup.
void GameController::Awake() {
    comicsPool = engine::GameObject::Find("ComicsPool");
    if (comicsPool == nullptr) {
        engine::Log::Error("GameController '" + gameObject()->name() +
                           "': the scene has no active object named 'ComicsPool'");
    }
    if (engine::GameObject* meals = engine::GameObject::Find(MealBurst::OBJECT_NAME)) {
        mealBurst = meals->GetComponent<MealBurst>();
    }
    CreateMainFish();
    if (mainFish == nullptr) {
        // Without the player's fish there is no level to run.
        SetEnabled(false);
        return;
    }
    ApplyCustomSkin();
    if (controlsController != nullptr) {
        controlsController->mainFish = mainFish;
    }
    if (engine::GameObject* manager = engine::GameObject::Find(SoundManager::OBJECT_NAME)) {
        sm = manager->GetComponent<SoundManager>();
    }
}

// The clip is passed as a pointer to a SoundManager field, so a caller can name a sound without
// holding a manager. The field is read only while sm still refers to one.
void GameController::PlaySound(engine::AudioClip* SoundManager::*clip) {
    if (SoundManager* manager = sm.Get()) {
        manager->OnSound(manager->*clip);
    }
}

// Picks the template from the character being played; FISH1 keeps the path set before the switch.
// Both failures just log and return, because Awake tests mainFish afterwards.
void GameController::CreateMainFish() {
    std::string_view path = MAIN_FISH1;
    switch (PlayedCharacter::Asset()) {
        case CharacterItem::Asset::FISH1:
            break;
        case CharacterItem::Asset::FISH2:
            path = MAIN_FISH2;
            break;
        case CharacterItem::Asset::FISH3:
            path = MAIN_FISH3;
            break;
    }
    const engine::Template* source = engine::Resources::Load(path);
    engine::GameObject* instance = engine::Object::Instantiate(source);
    if (instance == nullptr) {
        engine::Log::Error("GameController '" + gameObject()->name() +
                           "': cannot create the player's fish from '" + std::string(path) + "'");
        return;
    }
    mainFish = instance->GetComponentInChildren<MainFish>(true);
    if (mainFish == nullptr) {
        engine::Log::Error("GameController '" + gameObject()->name() + "': the template '" +
                           std::string(path) + "' holds no MainFish");
    }
}

// Needs mainFish, so it runs after CreateMainFish. With no skin chosen the template's materials
// stay as they are.
void GameController::ApplyCustomSkin() {
    if (!App::CurrentCustomSkin) {
        return;
    }
    std::vector<engine::Material>& materials = mainFish->materials;
    if (materials.empty()) {
        engine::Log::Error("MainFish '" + mainFish->gameObject()->name() +
                           "': materials is empty, so the custom skin has no body to go with");
        return;
    }
    const engine::Material body = materials[0];
    const engine::Material& skin = *App::CurrentCustomSkin;
    // Slot 0 keeps the body, slot 1 takes the skin and slot 2 is kept if there was one: {b, s, f}
    // becomes {b, skin, f}, and {b} becomes {b, skin}. Entries past slot 2 are dropped.
    if (materials.size() > 2) {
        const engine::Material frozen = materials[2];
        materials = {body, skin, frozen};
    } else {
        materials = {body, skin};
    }
    // The renderer gets body and skin alone; the third material stays in the fish's own list.
    if (mainFish->objRenderer != nullptr) {
        mainFish->objRenderer->materials = {body, skin};
    }
}

// Each handler added here has its matching Remove in OnDisable. Keep the two lists equal, or a
// handler stays registered after the controller is disabled.
void GameController::OnEnable() {
    engine::Events::Add(GameEvents::ON_FISH_EAT, this, &GameController::OnFishEat);
    engine::Events::Add(GameEvents::KILL_ENEMY, this, &GameController::KillEnemy);
    engine::Events::Add(GameEvents::ON_MAIN_FISH_EAT, this, &GameController::OnMainFishEat);
    engine::Events::Add(GameEvents::ON_POSITION, this, &GameController::OnPosition);
    engine::Events::Add(GameEvents::ON_SAVE_ME_SUCCESFULL, this,
                        &GameController::OnSaveMeSuccesfull);
    engine::Events::Add(GameEvents::POST_KILL, this, &GameController::PostKill);
    engine::Events::Add(GameEvents::ON_LEVEL_UP, this, &GameController::OnLevelUp);
    engine::Events::Add(GameEvents::ON_LEVEL_END, this, &GameController::OnLevelEnd);
    engine::Events::Add(GameEvents::DIE_ANALYTIC, this, &GameController::DieAnalytic);
}

void GameController::OnDisable() {
    engine::Events::Remove(GameEvents::ON_FISH_EAT, this, &GameController::OnFishEat);
    engine::Events::Remove(GameEvents::KILL_ENEMY, this, &GameController::KillEnemy);
    engine::Events::Remove(GameEvents::ON_MAIN_FISH_EAT, this, &GameController::OnMainFishEat);
    engine::Events::Remove(GameEvents::ON_POSITION, this, &GameController::OnPosition);
    engine::Events::Remove(GameEvents::ON_SAVE_ME_SUCCESFULL, this,
                           &GameController::OnSaveMeSuccesfull);
    engine::Events::Remove(GameEvents::POST_KILL, this, &GameController::PostKill);
    engine::Events::Remove(GameEvents::ON_LEVEL_UP, this, &GameController::OnLevelUp);
    engine::Events::Remove(GameEvents::ON_LEVEL_END, this, &GameController::OnLevelEnd);
    engine::Events::Remove(GameEvents::DIE_ANALYTIC, this, &GameController::DieAnalytic);
}

// LevelStart and the methods it calls use fishRules, fishPool and enemiesGO without testing them,
// so the routine starts only when the check has passed.
void GameController::Start() {
    if (!HasSceneData()) {
        SetEnabled(false);
        return;
    }
    StartRoutine(LevelStart());
}

bool GameController::HasSceneData() const {
    bool complete = true;
    // Logs and carries on instead of returning at the first gap, so a single run names every
    // missing field.
    auto require = [&](const void* field, std::string_view name) {
        if (field == nullptr) {
            engine::Log::Error("GameController '" + gameObject()->name() +
                               "': " + std::string(name) + " is not set");
            complete = false;
        }
    };
    require(fishRules, "fishRules");
    require(fishPool, "fishPool");
    require(enemiesGO, "enemiesGO");
    require(leftWall, "leftWall");
    require(upWall, "upWall");
    require(rightWall, "rightWall");
    require(downWall, "downWall");
    return complete;
}

// The order counts: PrepareStage fills allEnemies, which ApplyFishRules walks to set layers and
// mouths, and both have to be done before the first spawn. mainFish must exist by now; Awake
// disables the controller without it.
engine::Routine GameController::LevelStart() {
    SetQuests();
    if (App::currentLevel != nullptr) {
        // A play left paused (a restart from the pause window) does not carry its time over.
        App::currentLevel->StartNewPlay();
    }
    MyAnalytics::EventLevels(MyAnalytics::STARTED);
    PrepareStage();
    FollowWithCamera();
    mainFish->abilityController = ac;
    ApplyFishRules();
    // Each pass is a routine of its own, so the interval runs from the start of a pass and not
    // from its end. A pass that takes longer than the interval overlaps the next one.
    while (!isLevelComplete) {
        StartRoutine(createEnemy());
        co_await engine::Seconds{SPAWN_INTERVAL};
    }
}

void GameController::PrepareStage() {
    // CanEat judges the player by tempLevel, while the spawn limits go by currentLevel; the two
    // start out equal.
    mainFish->tempLevel = mainFish->currentLevel;
    enemies.clear();
    mainFish->leftWall = leftWall;
    mainFish->upWall = upWall;
    mainFish->rightWall = rightWall;
    mainFish->downWall = downWall;
    if (bonusController != nullptr) {
        bonusController->enableBonus = true;
    }
    if (dangerController != nullptr) {
        dangerController->enableDanger = true;
    }
    // Taken while the swimmers still sit under fishPool. Spawning moves them to enemiesGO, so a
    // scan made later would miss those in play.
    allEnemies = fishPool->GetComponentsInChildren<MovableObject>();
}

// A camera already set is kept, and the scene is searched only when cm is null. If none is found
// the level still runs; the camera just gets no target from here.
void GameController::FollowWithCamera() {
    if (cm == nullptr) {
        engine::GameObject* camera = engine::GameObject::Find("GameCamera");
        cm = camera != nullptr ? camera->GetComponent<CameraMove>() : nullptr;
    }
    if (cm == nullptr) {
        engine::Log::Error(
            "GameController: the scene has no active 'GameCamera' object with CameraMove");
        return;
    }
    cm->target = mainFish->gameObject();
}

void GameController::ApplyFishRules() {
    engine::GameObject* spritesObject = engine::GameObject::Find("FishSprites");
    fs = spritesObject != nullptr ? spritesObject->GetComponent<FishSprites>() : nullptr;
    if (fs == nullptr) {
        engine::Log::Error(
            "GameController: the scene has no active 'FishSprites' object with FishSprites");
    }
    const std::vector<Fish*> belowAll = fishRules->GetFishesForNewLevel(-1);
    const std::vector<Fish*> atStart = fishRules->GetFishesForStart();
    const std::vector<Fish*> level0 = fishRules->GetFishesForNewLevel(0);
    const std::vector<Fish*> level1 = fishRules->GetFishesForNewLevel(1);
    const std::vector<Fish*> level2 = fishRules->GetFishesForNewLevel(2);
    const std::vector<Fish*> level3 = fishRules->GetFishesForNewLevel(3);
    if (mainFish->cloud != nullptr) {
        mainFish->cloud->ShowClouds(atStart);
    }
    // Level-3 kinds are never edible, so they get no icon.
    if (fs != nullptr) {
        // The first segment shows the atStart list, whereas the layers below are set from belowAll
        // and level0 separately.
        fs->SetLevelFishes(atStart, 0);
        fs->SetLevelFishes(level1, 1);
        fs->SetLevelFishes(level2, 2);
    }
    ChangeLayer(belowAll, -1);
    ChangeLayer(level0, 0);
    ChangeLayer(level1, 1);
    ChangeLayer(level2, 2);
    ChangeLayer(level3, 3);
    // Runs over the whole pool, so a fish has its mouth switched off before it is first spawned.
    for (MovableObject* swimmer : allEnemies) {
        if (auto* fish = dynamic_cast<Fish*>(swimmer)) {
            fish->SetMouthInactive();
        }
    }
}

void GameController::SetQuests() {
    auto found = App::quests.find(App::currentLevel);
    if (found == App::quests.end()) {
        return;
    }
    for (const std::unique_ptr<Quest>& owned : found->second) {
        Quest* quest = owned.get();
        if (quest == nullptr) {
            continue;
        }
        // typeid matches the exact class, so a class derived from HuntQuest would fit none of
        // these branches. The lists only borrow the pointers: App::quests keeps ownership, and its
        // entries have to stay alive while the level uses them.
        const std::type_info& type = typeid(*quest);
        if (type == typeid(HuntQuest)) {
            huntQuests.push_back(static_cast<HuntQuest*>(quest));
        } else if (type == typeid(GainQuest)) {
            gainQuests.push_back(static_cast<GainQuest*>(quest));
        } else if (type == typeid(TimeQuest)) {
            timeQuests.push_back(static_cast<TimeQuest*>(quest));
        } else if (type == typeid(ComboQuest) && comboController != nullptr) {
            comboController->comboQuests.push_back(static_cast<ComboQuest*>(quest));
        }
    }
}

// Compares each listed kind with each swimmer in allEnemies, so fish still waiting in the pool
// have their layer before they come on stage.
void GameController::ChangeLayer(const std::vector<Fish*>& kinds, int level) {
    for (const Fish* kind : kinds) {
        for (MovableObject* swimmer : allEnemies) {
            auto* fish = dynamic_cast<Fish*>(swimmer);
            if (fish != nullptr && LevelRules::IsSameKind(*fish, *kind)) {
                fish->SetLayer(level);
            }
        }
    }
}

// Tops up the rule rows in turn, one swimmer per frame. pause is read only on entry: a pass
// already under way runs on, and the first pass after the pause fills the gaps.
engine::Routine GameController::createEnemy() {
    if (pause) {
        co_return;
    }
    for (std::size_t row = 0; row < fishRules->rules.size(); ++row) {
        while (!isLevelComplete) {
            const MyObject* kind = fishRules->rules[row].ruleObject;
            // Counted again before each spawn, which keeps overlapping passes within the limit and
            // picks up a limit that changes when the player grows. With a limit of 3 and one
            // swimmer in play, the row adds two and moves on.
            if (kind == nullptr || getCountOfFish(*kind) >= LimitAt(row)) {
                break;
            }
            MovableObject* fish = getFromPool(*kind);
            if (fish == nullptr) {
                // The next pass tries again once a fish of the kind is back in the pool.
                engine::Log::WarningOnce("GameController: the pool holds no free " +
                                         ExactClassName(*kind) + " for fish rule row " +
                                         std::to_string(row));
                break;
            }
            enemies.push_back(fish);
            // Leaving fishPool is what marks a swimmer as taken, since getFromPool searches that
            // object's children. This has to happen before NextFrame, or another pass could pick
            // the same one.
            fish->transform()->SetParent(&enemiesGO->transform());
            // The start point comes before GoTo, so that the first leg begins at the edge of the
            // stage and not at the pool. For a school this call also refills its members.
            fish->ToStartPosition(getRandomFishStartPosition(fish));
            fish->GoTo(getRandomFishGoToPosition(fish));
            co_await engine::NextFrame{};
        }
    }
}

// limit is indexed by growth level: {4, 3, 1} at level 1 gives 3. A level outside the list gives
// 0, and as a count of 0 already meets that, the row spawns nothing.
int GameController::LimitAt(std::size_t row) const {
    const LevelRule& rule = fishRules->rules[row];
    const int level = mainFish->currentLevel;
    if (level < 0 || level >= static_cast<int>(rule.limit.size())) {
        engine::Log::ErrorOnce("GameController: fish rule row " + std::to_string(row) +
                               " has no limit for growth level " + std::to_string(level) +
                               " (limit holds " + std::to_string(rule.limit.size()) + ")");
        return 0;
    }
    return rule.limit[static_cast<std::size_t>(level)];
}

// Spawned schools are listed in enemies as one entry, without their members. A school therefore
// counts once, as its own class, and its fish do not use up the limit of their kind.
int GameController::getCountOfFish(const MyObject& kind) const {
    return static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [&kind](const MovableObject* swimmer) {
            return swimmer->gameObject()->activeInHierarchy() &&
                   LevelRules::IsSameKind(*swimmer, kind);
        }));
}

// Looks at direct children only, so the members of a pooled school are not handed out one by one.
// The null test passes over the holders of eaten members, which ReturnHome creates under the same
// object.
MovableObject* GameController::getFromPool(const MyObject& kind) const {
    const engine::Transform& pool = fishPool->transform();
    for (int i = 0; i < pool.childCount(); ++i) {
        engine::GameObject* child = pool.GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) {
            continue;
        }
        auto* swimmer = child->GetComponent<MovableObject>();
        if (swimmer != nullptr && LevelRules::IsSameKind(*swimmer, kind)) {
            return swimmer;
        }
    }
    return nullptr;
}

// Takes x and y from the pool and keeps the swimmer's own depth.
void GameController::ParkAtPool(MovableObject& swimmer) const {
    engine::Transform& own = *swimmer.transform();
    const engine::Vec3 pool = fishPool->transform().position();
    own.SetPosition({pool.x, pool.y, own.position().z});
}

// Takes single fish, school members and whole schools. The test of fishPool made here is what lets
// ParkAtPool and ReturnHome use it untested.
void GameController::toEnemyPool(MovableObject* movableObject) {
    if (movableObject == nullptr || fishPool == nullptr) {
        return;
    }
    movableObject->Stop();
    ParkAtPool(*movableObject);
    ReturnHome(*movableObject);
    // Does nothing for a school member, since spawning lists the school and not its fish.
    std::erase(enemies, movableObject);
}

void GameController::ReturnHome(MovableObject& swimmer) {
    if (auto* fish = dynamic_cast<Fish*>(&swimmer)) {
        // The flag alone is not enough: unless the parent holds a FishSchool, the fish goes back
        // to fishPool like a single one.
        engine::Transform* parent = fish->inFishSchool ? fish->transform()->parent() : nullptr;
        FishSchool* school =
            parent != nullptr ? parent->gameObject()->GetComponent<FishSchool>() : nullptr;
        if (school != nullptr) {
            // An eaten member waits with the school's other eaten ones until the school is
            // home, and the school is done once its last member is gone.
            if (school->pool == nullptr) {
                school->pool = engine::GameObject::Create(school->gameObject()->name() + " eaten",
                                                          &fishPool->transform());
            }
            // The move into the holder has to come before KillFish. If this was the last member,
            // KillFish raises KILL_ENEMY for the school, and SchoolHome then collects the holder's
            // children; a member not yet among them would be left behind.
            fish->transform()->SetParent(&school->pool->transform());
            school->KillFish(fish);
            return;
        }
    } else if (engine::IsExactly<FishSchool>(&swimmer)) {
        SchoolHome(static_cast<FishSchool&>(swimmer), fishPool);
        return;
    } else if (engine::IsExactly<FishSchoolMusic>(&swimmer)) {
        // FishSchoolMusic derives from FishSchool, so the exact class decides the home: a music
        // school goes to the bonus controller's pool, if there is a bonus controller.
        SchoolHome(static_cast<FishSchool&>(swimmer),
                   bonusController != nullptr ? bonusController->musicPool : fishPool);
        return;
    }
    swimmer.transform()->SetParent(&fishPool->transform());
}

void GameController::SchoolHome(FishSchool& school, engine::GameObject* newParent) {
    // Reached when the bonus controller has no musicPool; the school then goes to fishPool
    // instead.
    if (newParent == nullptr) {
        engine::Log::ErrorOnce("GameController: no pool to take the school '" +
                               school.gameObject()->name() + "' home to");
        newParent = fishPool;
    }
    school.transform()->SetParent(&newParent->transform());
    engine::GameObject* holder = school.pool;
    if (holder == nullptr) {
        return;
    }
    std::vector<engine::Transform*> eaten;
    // The children are listed before any of them moves, because SetParent changes the holder's
    // child list. With A, B, C, moving A at index 0 would put B there, and index 1 would then be
    // C, skipping B.
    for (int i = 0; i < holder->transform().childCount(); ++i) {
        eaten.push_back(holder->transform().GetChild(i));
    }
    for (engine::Transform* member : eaten) {
        if (auto* swimmer = member->gameObject()->GetComponent<MovableObject>()) {
            swimmer->Stop();
        }
        // Once back under the school, the member is recognised by ReturnHome through its parent
        // again. Its place in the formation is set by the school's next ToStartPosition.
        member->SetParent(school.transform());
    }
    engine::Object::Destroy(holder);
    // With pool null again, the next member eaten gets a fresh holder instead of the destroyed
    // one.
    school.pool = nullptr;
}

void GameController::ToPoolAll() {
    // toEnemyPool leaves allEnemies alone but erases from enemies, so this list can be walked
    // while swimmers go home.
    for (MovableObject* swimmer : allEnemies) {
        toEnemyPool(swimmer);
    }
}

void GameController::ToPoolAfterLevelEnd() {
    if (fishPool == nullptr) {
        return;
    }
    // toEnemyPool is not used here because it would erase from the list this loop walks. The fish
    // are stopped and parked but keep their parent and their entry in enemies. Schools fail the
    // cast and are passed over.
    for (MovableObject* swimmer : enemies) {
        auto* fish = dynamic_cast<Fish*>(swimmer);
        if (fish == nullptr) {
            continue;
        }
        // The bonus is made before ParkAtPool, while the transform still gives the place where the
        // fish was swimming.
        if (fish->canEat && bonusController != nullptr) {
            bonusController->CreateBonusAfterLevel(fish->transform(), fish->afterLevelScore);
        }
        fish->Stop();
        fish->SetMouthInactive();
        ParkAtPool(*fish);
    }
}

// The left wall is not tested, because the position methods take its side as the mirror image of
// the right wall about x = 0.
bool GameController::WallsReady() const {
    if (upWall == nullptr || rightWall == nullptr || downWall == nullptr) {
        engine::Log::ErrorOnce("GameController '" + gameObject()->name() +
                               "': the stage walls are not set, so swimmers stay where they are");
        return false;
    }
    return true;
}

// A school is measured by its first authored fish, not by its full width. If nothing can be
// measured an empty size comes back, and the callers then go by the walls alone.
engine::Vec2 GameController::SwimmerSize(const MovableObject& swimmer) const {
    const Fish* sizer = dynamic_cast<const Fish*>(&swimmer);
    if (const auto* school = dynamic_cast<const FishSchool*>(&swimmer)) {
        if (school->fishes.empty() || school->fishes.front() == nullptr) {
            engine::Log::ErrorOnce("FishSchool '" + swimmer.gameObject()->name() +
                                   "' has no first fish to size its way across the stage");
            return {};
        }
        sizer = school->fishes.front();
    }
    if (sizer == nullptr) {
        return {};
    }
    const auto* collider = sizer->gameObject()->GetComponent<engine::Collider2D>();
    if (collider == nullptr) {
        engine::Log::ErrorOnce("Fish '" + sizer->gameObject()->name() +
                               "' has no 2D collider to size its way across the stage");
        return {};
    }
    return collider->bounds().Size().XY();
}

engine::Vec3 GameController::getRandomFishStartPosition(MovableObject* fish) {
    const engine::Vec3 here = fish->transform()->position();
    if (!WallsReady()) {
        return here;
    }
    const bool sized = dynamic_cast<Fish*>(fish) != nullptr || engine::IsExactly<FishSchool>(fish);
    const int side = engine::Random::Range(0, 2);
    // Half the width puts the swimmer wholly beyond the wall: with the wall's outer edge at x = 10
    // and a fish 2 wide, it starts at 11 or -11. Swimmers that are not sized start at the edge
    // itself.
    float x = rightWall->bounds().Max().x + (sized ? 0.5f * SwimmerSize(*fish).x : 0.0f);
    if (side == 0) {
        x = -x;
    }
    // The bottom wall's upper edge and its mirror image bound the height: an edge at y = -4 gives
    // a start between -4 and 4.
    const float edge = downWall->bounds().Max().y;
    const float y = engine::Random::Range(-edge, edge);
    return {x, y, here.z};
}

engine::Vec3 GameController::getRandomFishGoToPosition(MovableObject* fish) {
    const engine::Vec3 here = fish->transform()->position();
    if (!WallsReady()) {
        return here;
    }
    const bool sized = dynamic_cast<Fish*>(fish) != nullptr || engine::IsExactly<FishSchool>(fish);
    const engine::Vec2 size = sized ? SwimmerSize(*fish) : engine::Vec2{};
    // Targets stay inside the walls by a full width and half a height. With inner edges at x = 9
    // and y = 5 and a fish 2 wide and 1 high, x lies between -7 and 7 and y between -4.5 and 4.5.
    const float right = rightWall->bounds().Min().x - size.x;
    const float top = upWall->bounds().Min().y - 0.5f * size.y;
    const float x = engine::Random::Range(-right, right);
    const float y = engine::Random::Range(-top, top);
    return {x, y, here.z};
}

engine::Vec3 GameController::getRandomFishFinishPosition(MovableObject* fish) {
    const engine::Vec3 here = fish->transform()->position();
    if (!WallsReady()) {
        return here;
    }
    const int side = engine::Random::Range(0, 2);
    // With the wall's outer edge at 10, a fish 3 wide leaves at 10 + 3 / 1.5 = 12. A school with
    // bound 2 and such a first fish gets 14, and FishSchool::ToFinishPosition then adds its
    // overshoot of 10, making 24.
    float x = rightWall->bounds().Max().x;
    if (dynamic_cast<Fish*>(fish) != nullptr) {
        x += SwimmerSize(*fish).x / 1.5f;
    } else if (engine::IsExactly<FishSchool>(fish) || engine::IsExactly<FishSchoolMusic>(fish)) {
        x += static_cast<FishSchool*>(fish)->bound + SwimmerSize(*fish).x / 1.5f;
    }
    if (side == 0) {
        x = -x;
    }
    const float edge = downWall->bounds().Max().y;
    const float y = engine::Random::Range(-edge, edge);
    return {x, y, here.z};
}

void GameController::OnPosition(engine::GameObject* go) {
    MovableObject* swimmer = go != nullptr ? go->GetComponent<MovableObject>() : nullptr;
    if (swimmer == nullptr) {
        return;
    }
    // Only a fish goes home on reaching its finish point. A school that gets there is given
    // another leg, and comes home through KILL_ENEMY once its last member is eaten.
    if (dynamic_cast<Fish*>(swimmer) != nullptr && swimmer->finish) {
        toEnemyPool(swimmer);
        return;
    }
    if (!swimmer->waited) {
        swimmer->Wait();
    }
    PlanNextLeg(*swimmer);
}

void GameController::PlanNextLeg(MovableObject& swimmer) {
    float waitTime = engine::Random::Range(MIN_WAIT, MAX_WAIT);
    // The upper end of an integer Range is excluded, so 0 comes up once in LONG_WAIT_ONE_IN draws
    // and replaces the usual wait with a long one.
    if (engine::Random::Range(0, LONG_WAIT_ONE_IN) == 0) {
        waitTime = engine::Random::Range(MIN_LONG_WAIT, MAX_LONG_WAIT);
    }
    // The next target is set right below while the swimmer is still waiting; this routine calls
    // Resume when the time is up.
    StartRoutine(SetRandomWait(&swimmer, waitTime));
    // While moveCount is no larger than LEAVE_AFTER, the draw stays below it and the swimmer
    // remains on stage. With moveCount at twice LEAVE_AFTER, half of the draws send it to a finish
    // point.
    const int a = engine::Random::Range(0, swimmer.moveCount);
    if (a < LEAVE_AFTER) {
        swimmer.GoTo(getRandomFishGoToPosition(&swimmer));
    } else {
        swimmer.ToFinishPosition(getRandomFishFinishPosition(&swimmer));
    }
}

engine::Routine GameController::SetRandomWait(engine::Weak<MovableObject> swimmer, float waitTime) {
    // Float steps: 0.2 s gives two of them and 3 s exactly twenty.
    float waited = 0.0f;
    while (waited < waitTime) {
        co_await engine::Seconds{WAIT_STEP};
        waited += WAIT_STEP;
    }
    // The swimmer may be destroyed during the wait; the weak reference is then empty and nothing
    // is resumed.
    if (MovableObject* resumed = swimmer.Get()) {
        resumed->Resume();
    }
}

// The level belongs to the rule row of the fish's class, not to the fish. An empty result is kept
// apart from level 0, which is a valid level, as is -1.
std::optional<int> GameController::RuleLevel(const Fish& fish) const {
    const LevelRule* rule = fishRules != nullptr ? fishRules->GetLevelRuleByFish(&fish) : nullptr;
    if (rule == nullptr) {
        engine::Log::ErrorOnce("GameController: no fish rule for the class " +
                               ExactClassName(fish) + " of '" + fish.gameObject()->name() +
                               "', so it neither eats nor is eaten");
        return std::nullopt;
    }
    return rule->level;
}

// Compares classes, not addresses, so a fish of exactly the player's class counts as the player's
// fish here. KillEnemy, by contrast, compares pointers.
bool GameController::IsMainFish(const Fish* fish) const {
    return fish != nullptr && mainFish != nullptr && typeid(*fish) == typeid(*mainFish);
}

// With tempLevel 1 the player eats kinds of level -1, 0 and 1 but not 2. An enemy of level 2 eats
// that player, while one of level 1 does not, since an enemy has to be strictly higher.
bool GameController::CanEat(Fish* eater, Fish* target) {
    // canEat is asked of the target alone: when false it keeps a fish from being eaten, but does
    // not stop it from eating others.
    if (eater == nullptr || target == nullptr || !target->canEat || target->inPool) {
        return false;
    }
    const std::optional<int> targetLevel =
        IsMainFish(target) ? std::optional<int>(mainFish->tempLevel) : RuleLevel(*target);
    if (!targetLevel) {
        return false;
    }
    // At equal levels the player's fish eats, while an enemy does not.
    if (IsMainFish(eater)) {
        return mainFish->tempLevel >= *targetLevel;
    }
    const std::optional<int> eaterLevel = RuleLevel(*eater);
    return eaterLevel && *targetLevel < *eaterLevel;
}

// Handles what the player's fish touched, by the tag on the object. Each case makes its own test
// before Eat is called, so a refused meal leaves no sound, animation or quest progress behind.
void GameController::OnMainFishEat(engine::GameObject* go) {
    const std::optional<ObjectTypes> kind = KindOf(go);
    if (!kind || mainFish == nullptr) {
        return;
    }
    switch (*kind) {
        case ObjectTypes::Enemy: {
            Fish* target = go->GetComponent<Fish>();
            if (!CanEat(mainFish, target)) {
                return;
            }
            if (SoundManager* manager = sm.Get()) {
                manager->OnSoundEat();
            }
            mainFish->Eat();
            // Comics and burst are placed before StartDying, while the target is still whole and
            // at the spot where it was caught.
            ShowComics(go->transform().position());
            ShowMeal(*target, go->transform().position());
            StartDying(*target, MouthObject(*mainFish));
            if (comboController != nullptr) {
                comboController->Increment();
            }
            if (hungryController != nullptr) {
                hungryController->Inc(target);
            }
            for (HuntQuest* quest : huntQuests) {
                quest->Apply(*target);
            }
            return;
        }
        case ObjectTypes::Bonus: {
            Bonus* bonus = go->GetComponent<Bonus>();
            // A bonus already on its way into the mouth (touched by the mouth and then by the
            // ability's field, or touched again as it shrinks) is collected and counted once.
            if (bonus == nullptr || !bonus->canEat) {
                return;
            }
            mainFish->Eat();
            PlaySound(&SoundManager::bonusSound);
            if (bonusController != nullptr) {
                bonusController->Apply(bonus, MouthObject(*mainFish));
            }
            if (comboController != nullptr) {
                comboController->Increment();
            }
            for (GainQuest* quest : gainQuests) {
                quest->Apply(*bonus);
            }
            return;
        }
        case ObjectTypes::EnemyWithDebuff: {
            Fish* target = go->GetComponent<Fish>();
            // No level test, but a fish that is parked or already dying is not eaten twice.
            if (mainFish->isGhost || target == nullptr || !target->canEat || target->inPool) {
                return;
            }
            if (SoundManager* manager = sm.Get()) {
                manager->OnSoundEat();
            }
            mainFish->Eat();
            // This meal adds nothing to the combo or to hungryController, and shows no comics or
            // burst. What it does to the eater is applied in PostKill.
            StartDying(*target, MouthObject(*mainFish));
            for (HuntQuest* quest : huntQuests) {
                quest->Apply(*target);
            }
            return;
        }
        case ObjectTypes::Danger: {
            // Only the Nemo character eats jellyfish, and not as a ghost.
            auto* jellyfish = go->GetComponent<Danger>();
            if (!engine::IsExactly<NemoFish>(mainFish) || mainFish->isGhost ||
                !engine::IsExactly<Medusa>(jellyfish)) {
                return;
            }
            if (SoundManager* manager = sm.Get()) {
                manager->OnSoundEat();
            }
            mainFish->Eat();
            auto* medusa = static_cast<Medusa*>(jellyfish);
            medusa->StartRoutine(medusa->Die(MouthObject(*mainFish)));
            return;
        }
        case ObjectTypes::MainFish:
        case ObjectTypes::School:
            return;
    }
}

// The pair holds the eater at index 0 and the target at index 1; a short list or a null entry is
// ignored. Unlike the player's own meals, a fish with an effect has to pass the level test here
// too.
void GameController::OnFishEat(const std::vector<Fish*>& pair) {
    if (pair.size() < 2 || pair[0] == nullptr || pair[1] == nullptr) {
        return;
    }
    Fish* eater = pair[0];
    Fish* target = pair[1];
    const std::optional<ObjectTypes> kind = KindOf(target->gameObject());
    if (!kind) {
        return;
    }
    if (*kind == ObjectTypes::Enemy || *kind == ObjectTypes::MainFish) {
        if (!CanEat(eater, target)) {
            return;
        }
        eater->Eat();
        // The cause of death is reported here because both fish are known at this point; KillEnemy
        // receives only the one that died.
        if (IsMainFish(target)) {
            engine::Log::Info("EAT");
            MyAnalytics::EventLevels({{std::string(MyAnalytics::DIE_BY), ExactClassName(*eater)}});
        }
        StartDying(*target, MouthObject(*eater));
    } else if (*kind == ObjectTypes::EnemyWithDebuff) {
        if (!CanEat(eater, target)) {
            return;
        }
        eater->Eat();
        StartDying(*target, MouthObject(*eater));
    }
}

// Ends the death of a swimmer or of the player. A swimmer goes back to its pool; the player's fish
// is not pooled but stays in place, so that OnSaveMeSuccesfull can revive it.
void GameController::KillEnemy(MovableObject* fish) {
    if (fish == nullptr) {
        return;
    }
    if (fish != mainFish) {
        toEnemyPool(fish);
        return;
    }
    PlaySound(&SoundManager::dieSound);
    if (mainFish->cloud != nullptr) {
        mainFish->cloud->SetEnabled(false);
    }
    // Two counts are kept: this one belongs to the fish and goes out with the event, while
    // DieAnalytic raises the controller's own. As DieAnalytic also answers an event by itself, the
    // two can differ.
    ++mainFish->dieCount;
    DieAnalytic();
    engine::Events::Raise(GameEvents::ON_MAIN_FISH_DIE, mainFish->dieCount);
}

void GameController::DieAnalytic() {
    ++dieCount;
    MyAnalytics::EventLevels({{std::string(MyAnalytics::DIE_COUNT), dieCount}});
}

void GameController::PostKill(MovableObject* eater, MovableObject* target) {
    // A target without a tag gives an empty optional, which compares unequal to the enum value, so
    // it is turned away here as well.
    if (target == nullptr || KindOf(target->gameObject()) != ObjectTypes::EnemyWithDebuff) {
        return;
    }
    auto* debuff = dynamic_cast<FishDebuff*>(target);
    auto* eaterFish = dynamic_cast<Fish*>(eater);
    if (debuff != nullptr && eaterFish != nullptr) {
        debuff->ApplyDebuff(eaterFish);
    }
}

void GameController::ShowComics(const engine::Vec3& pos) {
    if (comicsPool == nullptr) {
        return;
    }
    std::vector<engine::ParticleSystem*> idle;
    const engine::Transform& pool = comicsPool->transform();
    // An effect is free while it is an active child of comicsPool; ShowComicsCor takes it out for
    // as long as it plays.
    for (int i = 0; i < pool.childCount(); ++i) {
        engine::GameObject* child = pool.GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (auto* effect = child->GetComponent<engine::ParticleSystem>()) {
            idle.push_back(effect);
        }
    }
    if (idle.empty()) {
        // Every effect is already playing: this meal goes without one.
        return;
    }
    engine::ParticleSystem* effect =
        idle[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(idle.size())))];
    StartRoutine(ShowComicsCor(effect, pos));
}

// pos is taken by value because the routine outlives the call that started it, and a reference
// could point to a vector that no longer exists.
engine::Routine GameController::ShowComicsCor(engine::Weak<engine::ParticleSystem> effect,
                                              engine::Vec3 pos) {
    engine::Transform& own = *effect->transform();
    // Only x and y follow the meal; the depth is the pool's, the same for each effect.
    own.SetPosition({pos.x, pos.y, comicsPool->transform().position().z});
    // Detached while it plays, so the next meal cannot pick it.
    own.SetParent(nullptr);
    effect->Play();
    co_await engine::Seconds{effect->duration};
    // The effect may have been destroyed during the wait, so the weak reference is tested before
    // it is used again.
    if (!effect) {
        co_return;
    }
    effect->Stop();
    effect->transform()->SetParent(&comicsPool->transform());
}

// Walks allEnemies and not enemies, so that swimmers waiting in the pool are told of the new speed
// too.
void GameController::SetMultiplierSpeed(float newSpeed) {
    Controller::SetMultiplierSpeed(newSpeed);
    for (MovableObject* swimmer : allEnemies) {
        swimmer->SetMultiplierSpeed(newSpeed);
    }
}

void GameController::SetDefaultSpeed() {
    Controller::SetDefaultSpeed();
    for (MovableObject* swimmer : allEnemies) {
        swimmer->SetDefaultSpeed();
    }
}

// Brings the player's fish back at the centre of the stage. canEat goes off before the fish is
// moved and stays off until SetImmune ends, so CanEat refuses it as a target in the meantime.
void GameController::OnSaveMeSuccesfull() {
    if (mainFish == nullptr) {
        return;
    }
    ++saveCount;
    MyAnalytics::EventLevels({{std::string(MyAnalytics::RES_COUNT), saveCount}});
    mainFish->canEat = false;
    engine::Transform& own = *mainFish->transform();
    own.SetPosition({0.0f, 0.0f, own.position().z});
    // Dying shrinks the fish, so its body is set back to the size it had reached.
    mainFish->armature->SetLocalScale(mainFish->lastScale);
    if (mainFish->growthParticle != nullptr) {
        mainFish->growthParticle->Play();
    }
    StartRoutine(SetImmune());
    PlaySound(&SoundManager::saveMeSound);
}

engine::Routine GameController::SetImmune() {
    // Held weakly because the routine waits many times, and the fish could be destroyed in
    // between.
    engine::Weak<MainFish> fish(mainFish);
    std::vector<engine::Weak<engine::SpriteRenderer>> pictures = BlinkingPictures(*mainFish);
    auto show = [&pictures](bool shown) {
        for (const engine::Weak<engine::SpriteRenderer>& picture : pictures) {
            if (picture) {
                picture->SetEnabled(shown);
            }
        }
    };
    // Flip, wait, count: fourteen flips over 2.1 s, ending visible. The body leads and the
    // other pictures follow it, so the fish blinks as one.
    float blinked = 0.0f;
    do {
        // If the leading picture is gone the flipping stops, yet the time is still counted, so the
        // immunity lasts as long as usual.
        if (!pictures.empty() && pictures.front()) {
            show(!pictures.front()->enabled());
        }
        co_await engine::Seconds{WAIT_STEP};
        blinked += WAIT_STEP;
    } while (blinked < IMMUNE_TIME);
    // Sets the end state outright, so the pictures show again even if the flipping stopped on a
    // hidden turn.
    show(true);
    if (MainFish* revived = fish.Get()) {
        revived->SetMouthActive();
        revived->canEat = true;
    }
}

// Shows clouds for the kinds listed under the level just reached. Clouds, burst and swell are
// independent, so a missing one does not hold back the others.
void GameController::OnLevelUp() {
    if (mainFish != nullptr && mainFish->cloud != nullptr && fishRules != nullptr) {
        mainFish->cloud->ShowClouds(fishRules->GetFishesForNewLevel(mainFish->currentLevel));
    }
    if (mainFish != nullptr && mealBurst != nullptr) {
        mealBurst->Growth(*mainFish);
    }
    if (BodySquash* squash = PlayerSquash()) {
        squash->Swell();
    }
}

void GameController::ShowMeal(const Fish& target, const engine::Vec3& at) {
    // The biggest fish the player may eat now, and the golden and candy treats, are the meals
    // worth a bigger show.
    const std::optional<int> level = RuleLevel(target);
    // CanEat has already let the target through, so here >= can only mean equal: at tempLevel 2 a
    // level 2 fish is big and a level 1 fish is not. A kind without a rule is big only by its
    // class.
    const bool big = engine::IsExactly<FishGold>(&target) ||
                     engine::IsExactly<FishCandy>(&target) ||
                     (level && mainFish != nullptr && *level >= mainFish->tempLevel);
    if (mealBurst != nullptr) {
        mealBurst->Meal(target, at, big);
    }
    if (BodySquash* squash = PlayerSquash()) {
        squash->Snap(big);
    }
}

// The squash is looked up on the armature's object at each call; null simply means no body effect.
BodySquash* GameController::PlayerSquash() const {
    if (mainFish == nullptr || mainFish->armature == nullptr) {
        return nullptr;
    }
    return mainFish->armature->gameObject()->GetComponent<BodySquash>();
}

void GameController::OnLevelEnd() {
    // A repeated event stops here, so the after-level bonuses, the sound and the finishing routine
    // happen once.
    if (isLevelComplete) {
        return;
    }
    PlaySound(&SoundManager::fullScaleSound);
    // Set before the stage is cleared: it ends the loop in LevelStart and stops a spawn pass that
    // is waiting for its next frame.
    isLevelComplete = true;
    if (mainFish != nullptr) {
        // From now on CanEat refuses the player's fish as a target, so no enemy can eat it while
        // the level closes.
        mainFish->canEat = false;
    }
    if (bonusController != nullptr) {
        bonusController->enableBonus = false;
    }
    if (dangerController != nullptr) {
        dangerController->enableDanger = false;
        dangerController->ToPoolAfterLevelEnd();
    }
    ToPoolAfterLevelEnd();
    StartRoutine(OnLevelEndCor());
}

engine::Routine GameController::OnLevelEndCor() {
    // Raised at once, whereas the finished event waits for LEVEL_END_TIME, which leaves time for
    // the after-level bonuses made just before.
    startEndLevelBonus = true;
    co_await engine::Seconds{LEVEL_END_TIME};
    engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
}

}  // namespace gillwick
