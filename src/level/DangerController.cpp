/*
 * Brings pooled dangers onto the stage by repeated rolls and takes them back. CreateDangers paces
 * RollDangers, which weighs each rule row against its cap and passes a matching pooled danger to
 * CreateDanger; EntryPoints picks its path by class. The way back starts with events, handled by
 * OnDangerFinish and ToPool. CreateDanger and ToPool move a danger between the two shared lists,
 * dangersInPool and dangers, while allDangers keeps what Awake found, for the speed changes.
 */
#include "level/DangerController.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/random/Random.h"
#include "level/Bomb.h"
#include "level/BonusController.h"
#include "level/Danger.h"
#include "level/GameController.h"
#include "level/LevelRules.h"
#include "level/MainFish.h"
#include "level/Medusa.h"
#include "level/Shark.h"

namespace gillwick {
namespace {

// A roll draws a whole percent from 1 to 100.
constexpr int ROLL_LOW = 1;
constexpr int ROLL_HIGH = 101;

// typeid on a reference yields the runtime class, so only an exact match counts: a class derived
// from the sample's class is another kind.
bool SameKind(const MyObject& a, const MyObject& b) {
    return typeid(a) == typeid(b);
}

}  // namespace

DangerController::~DangerController() = default;

void DangerController::Awake() {
    if (dangerPool != nullptr) {
        dangersInPool = dangerPool->GetComponentsInChildren<Danger>();
        allDangers = dangersInPool;
    }
}

void DangerController::OnEnable() {
    engine::Events::Add(GameEvents::ON_DANGER_FINISH, this, &DangerController::OnDangerFinish);
    engine::Events::Add(GameEvents::ON_DANGER_DIE, this, &DangerController::ToPool);
}

void DangerController::OnDisable() {
    engine::Events::Remove(GameEvents::ON_DANGER_FINISH, this, &DangerController::OnDangerFinish);
    engine::Events::Remove(GameEvents::ON_DANGER_DIE, this, &DangerController::ToPool);
}

void DangerController::Start() {
    if (!HasSceneData()) {
        SetEnabled(false);
        return;
    }
    StartRoutine(CreateDangers());
}

// Checks every field instead of stopping at the first null, so one start logs all the gaps.
// bonusController is left out because ToPoolAfterLevelEnd works without it.
bool DangerController::HasSceneData() const {
    bool complete = true;
    auto require = [&](const void* field, std::string_view name) {
        if (field == nullptr) {
            engine::Log::Error("DangerController '" + gameObject()->name() +
                               "': " + std::string(name) + " is not set, so no danger enters");
            complete = false;
        }
    };
    require(dangerPool, "dangerPool");
    require(dangersGO, "dangersGO");
    require(gameController, "gameController");
    require(dangerRules, "dangerRules");
    require(upWall, "upWall");
    require(rightWall, "rightWall");
    require(downWall, "downWall");
    return complete;
}

engine::Routine DangerController::CreateDangers() {
    co_await engine::Seconds{FIRST_ROLL_DELAY};
    // The flag is read just before each roll, at about 5, 7 and 9 seconds and so on. Once it is
    // found false the routine ends, and setting it again does not restart the rolls.
    while (enableDanger) {
        RollDangers();
        co_await engine::Seconds{ROLL_INTERVAL};
    }
}

void DangerController::RollDangers() {
    for (std::size_t row = 0; row < dangerRules->rules.size(); ++row) {
        const LevelRule& rule = dangerRules->rules[row];
        if (rule.ruleObject == nullptr) {
            engine::Log::ErrorOnce("DangerController: danger rule row " + std::to_string(row) +
                                   " has no ruleObject");
            continue;
        }
        const int count = GetCountOfType(rule.ruleObject, dangers);
        const int cap = CapAt(row);
        if (cap < 1) {
            continue;
        }
        // With prob 40 an absent kind enters on draws 1 to 40; with one already out and a cap of 2
        // it enters on 1 to 20. A prob of 0 never passes, since the lowest draw is 1.
        const int n = engine::Random::Range(ROLL_LOW, ROLL_HIGH);
        // A kind that is already on the stage comes a second time at half the chance.
        const bool enters = count == 0 ? rule.prob >= n : count < cap && rule.prob / 2 >= n;
        if (!enters) {
            continue;
        }
        if (Danger* danger = GetFromPool(rule.ruleObject)) {
            CreateDanger(danger);
        }
    }
}

// Indexes the row's limit list with the growth level, using level 0 while there is no fish. With
// limits 1, 2, 3, level 2 gives 3; level 3 is out of range, is logged once and gives 0, so
// RollDangers skips the row.
int DangerController::CapAt(std::size_t row) const {
    const LevelRule& rule = dangerRules->rules[row];
    const MainFish* fish = gameController->mainFish;
    const int level = fish != nullptr ? fish->currentLevel : 0;
    if (level < 0 || level >= static_cast<int>(rule.limit.size())) {
        engine::Log::ErrorOnce("DangerController: danger rule row " + std::to_string(row) +
                               " has no limit for growth level " + std::to_string(level) +
                               " (limit holds " + std::to_string(rule.limit.size()) + ")");
        return 0;
    }
    return rule.limit[static_cast<std::size_t>(level)];
}

int DangerController::GetCountOfType(const MyObject* danger,
                                     const std::vector<Danger*>& list) const {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [danger](const Danger* entry) {
        return SameKind(*entry, *danger);
    }));
}

// Leaves the danger in the list; CreateDanger removes it only after finding it ready.
Danger* DangerController::GetFromPool(const MyObject* danger) const {
    auto found = std::find_if(dangersInPool.begin(), dangersInPool.end(),
                              [danger](const Danger* entry) { return SameKind(*entry, *danger); });
    return found != dangersInPool.end() ? *found : nullptr;
}

// Adds the danger's size to the path so that it starts fully outside the stage. Negating a wall
// coordinate to get the opposite edge relies on a stage centred on the origin.
void DangerController::EntryPoints(const Danger& danger, engine::Vec3& start,
                                   engine::Vec3& target) const {
    const engine::Vec3 size = Danger::FirstRendererBounds(*danger.gameObject()).Size();
    const float w = size.x;
    const float h = size.y;
    const float z = danger.transform()->position().z;
    if (dynamic_cast<const Shark*>(&danger) != nullptr) {
        // Across the stage from one side to the other, starting just out of sight.
        const int side = engine::Random::Range(0, 2);
        // With the right wall's outer edge at 10 and a width of 4, edge is 12: the shark swims
        // between 12 and -12 at one height.
        const float edge = rightWall->bounds().Max().x + w / 2.0f;
        const float reach = upWall->bounds().Max().y - h / 2.0f;
        const float y = engine::Random::Range(-reach, reach);
        start = {side == 0 ? edge : -edge, y, z};
        target = {side == 0 ? -edge : edge, y, z};
    } else if (dynamic_cast<const Bomb*>(&danger) != nullptr) {
        // Down from just above the stage to a height somewhere inside it.
        const float across = rightWall->bounds().Min().x - w / 2.0f;
        const float x = engine::Random::Range(-across, across);
        const float reach = upWall->bounds().Min().y - h;
        const float y = engine::Random::Range(-reach, reach);
        start = {x, upWall->bounds().Max().y + h / 2.0f, z};
        target = {x, y, z};
    } else if (dynamic_cast<const Medusa*>(&danger) != nullptr) {
        // Up from just below the stage to just out of sight above it.
        const float across = rightWall->bounds().Min().x - w / 2.0f;
        const float x = engine::Random::Range(-across, across);
        start = {x, downWall->bounds().Min().y - h / 2.0f, z};
        target = {x, upWall->bounds().Max().y + h, z};
    } else {
        start = {};
        target = {};
    }
}

void DangerController::CreateDanger(Danger* danger) {
    if (danger == nullptr || !danger->isReady) {
        return;
    }
    engine::Vec3 start;
    engine::Vec3 target;
    EntryPoints(*danger, start, target);
    if (!danger->sm) {
        danger->sm = gameController->sm;
    }
    // It must leave this list, because ToPool takes presence on it to mean already parked and
    // would ignore the danger's return.
    std::erase(dangersInPool, danger);
    danger->transform()->SetParent(&dangersGO->transform());
    danger->ToRespPosition(start);
    danger->isActive = true;
    danger->ToFinishPosition(target);
    dangers.push_back(danger);
}

void DangerController::OnDangerFinish(Danger* danger) {
    if (danger == nullptr) {
        return;
    }
    // A bomb that has sunk to its height stays there, armed.
    if (dynamic_cast<Bomb*>(danger) != nullptr) {
        // It is not pooled, so it stays in dangers and keeps counting toward its kind's cap.
        danger->Stop();
        return;
    }
    ToPool(danger);
}

void DangerController::ToPool(Danger* danger) {
    if (danger == nullptr || dangerPool == nullptr) {
        return;
    }
    // A bomb that goes off on a shark's body while the same shark's mouth bites it is sent
    // here twice in one physics step; it is pooled once.
    if (std::find(dangersInPool.begin(), dangersInPool.end(), danger) != dangersInPool.end()) {
        return;
    }
    danger->isActive = false;
    std::erase(dangers, danger);
    danger->transform()->SetParent(&dangerPool->transform());
    ParkAtPool(*danger);
    dangersInPool.push_back(danger);
}

// Keeps the danger's own z, which EntryPoints reads again for its next path.
void DangerController::ParkAtPool(Danger& danger) const {
    engine::Transform& own = *danger.transform();
    const engine::Vec3 pool = dangerPool->transform().position();
    own.SetPosition({pool.x, pool.y, own.position().z});
}

void DangerController::ToPoolAfterLevelEnd() {
    if (dangerPool == nullptr) {
        return;
    }
    // ToPool would erase from dangers during this loop and invalidate the iteration, so each
    // danger is only stopped and parked, and stays on the list.
    for (Danger* danger : dangers) {
        danger->SetInactiveLayer();
        if (bonusController != nullptr) {
            bonusController->CreateBonusAfterLevel(danger->transform(), danger->afterLevelScore);
        }
        danger->Stop();
        ParkAtPool(*danger);
    }
}

// The factor applies to the current speed, so two calls with 0.5 leave a quarter of it until
// SetDefaultSpeed restores baseSpeed. Going through allDangers also slows those that enter later.
void DangerController::SetMultiplierSpeed(float newSpeed) {
    Controller::SetMultiplierSpeed(newSpeed);
    for (Danger* danger : allDangers) {
        danger->speed *= newSpeed;
        danger->slowSpeed = danger->speed;
    }
}

void DangerController::SetDefaultSpeed() {
    Controller::SetDefaultSpeed();
    for (Danger* danger : allDangers) {
        danger->speed = danger->baseSpeed;
        danger->slowSpeed = 0.0f;
    }
}

}  // namespace gillwick
