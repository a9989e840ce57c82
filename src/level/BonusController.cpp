/*
 * Moves bonuses between a pool and the stage and runs the routines that pay for them. Start
 * launches a rolling loop that hands pooled bonuses to CreateBonus, and OnBonusFinish takes them
 * back, called through its event or at the end of Collect. Apply starts Collect, which pays and,
 * for a timed bonus, leaves CancelAfter to end the effect. The flags ready and canEat and the
 * lists bonusesInPool, bonuses and activeBonuses carry the state between these steps. A music
 * bonus takes its own path: its event starts timed releases of schools, which report back through
 * OnPositionMusicFish.
 */
#include "level/BonusController.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "level/Bonus.h"
#include "level/FishSchoolMusic.h"
#include "level/GameController.h"
#include "level/MusicBonus.h"
#include "services/SoundManager.h"

namespace gillwick {
namespace {

// A chance in percent is drawn from this range at every roll.
constexpr float CHANCE_LOW = 0.0f;
constexpr float CHANCE_HIGH = 100.0f;

}  // namespace

BonusController::~BonusController() = default;

void BonusController::Awake() {
    if (bonusPool != nullptr) {
        bonusesInPool = bonusPool->GetComponentsInChildren<Bonus>();
        // bonusesInPool shrinks and grows during play, while this copy stays whole, so a change of
        // speed also reaches bonuses out on the stage. The end-of-level coins are not in it.
        allBonuses = bonusesInPool;
    }
    if (musicPool != nullptr) {
        schoolMusicBonuses = musicPool->GetComponentsInChildren<FishSchoolMusic>();
    }
    if (afterLevelBonusPool != nullptr) {
        afterLevelBonusesInPool = afterLevelBonusPool->GetComponentsInChildren<Bonus>();
    }
}

void BonusController::OnEnable() {
    engine::Events::Add(GameEvents::ON_BONUS_FINISH, this, &BonusController::OnBonusFinish);
    engine::Events::Add(GameEvents::MUSIC_BONUS_START, this, &BonusController::MusicBonusStart);
    engine::Events::Add(GameEvents::ON_POSITION_MUSIC_FISH, this,
                        &BonusController::OnPositionMusicFish);
}

void BonusController::OnDisable() {
    engine::Events::Remove(GameEvents::ON_BONUS_FINISH, this, &BonusController::OnBonusFinish);
    engine::Events::Remove(GameEvents::MUSIC_BONUS_START, this, &BonusController::MusicBonusStart);
    engine::Events::Remove(GameEvents::ON_POSITION_MUSIC_FISH, this,
                           &BonusController::OnPositionMusicFish);
}

void BonusController::Start() {
    if (!HasSceneData()) {
        SetEnabled(false);
        return;
    }
    StartRoutine(CreateBonuses());
}

// Logs every gap instead of stopping at the first. gc, musicPool and the coin pool are not
// demanded here, because the methods that need them cope with their absence.
bool BonusController::HasSceneData() const {
    bool complete = true;
    auto require = [&](const void* field, std::string_view name) {
        if (field == nullptr) {
            engine::Log::Error("BonusController '" + gameObject()->name() +
                               "': " + std::string(name) + " is not set, so no bonus appears");
            complete = false;
        }
    };
    require(upWall, "upWall");
    require(rightWall, "rightWall");
    require(downWall, "downWall");
    require(bonusPool, "bonusPool");
    require(bonusesGO, "bonusesGO");
    require(bonusSize, "bonusSize");
    // BonusSize() dereferences this collider without a test, so its presence has to be settled
    // before the first roll.
    if (bonusSize != nullptr && bonusSize->GetComponent<engine::Collider2D>() == nullptr) {
        engine::Log::Error("BonusController '" + gameObject()->name() + "': bonusSize '" +
                           bonusSize->gameObject()->name() + "' has no 2D collider to size by");
        complete = false;
    }
    return complete;
}

engine::Routine BonusController::CreateBonuses() {
    // The first roll comes at once, without a wait. pause only skips rolls and keeps the loop
    // alive, but clearing enableBonus ends it, and setting the flag again does not restart it.
    while (enableBonus) {
        RollBonuses();
        co_await engine::Seconds{ROLL_INTERVAL};
    }
}

void BonusController::RollBonuses() {
    if (pause) {
        return;
    }
    // Every bonus pooled when the roll starts draws once, in pool order, whether or not it may
    // appear now.
    const std::vector<Bonus*> pooled = bonusesInPool;
    // The loop walks a copy because CreateBonus erases from bonusesInPool, which would invalidate
    // the iteration.
    for (Bonus* bonus : pooled) {
        // A probability of 25 succeeds in about a quarter of the draws; 0 cannot succeed, since no
        // draw lies below 0.
        if (engine::Random::Range(CHANCE_LOW, CHANCE_HIGH) < bonus->probability) {
            CreateBonus(bonus);
        }
    }
}

void BonusController::CreateBonus(Bonus* bonus) {
    if (!bonus->ready) {
        return;
    }
    std::erase(bonusesInPool, bonus);
    bonuses.push_back(bonus);
    bonus->transform()->SetParent(&bonusesGO->transform());
    const engine::Vec3 start = StartPosition(*bonus);
    bonus->ToRespPosition(start);
    // It rises to the mirror of its start, just above the stage.
    bonus->ToFinishPosition(-start.y);
}

engine::Vec2 BonusController::BonusSize() const {
    return bonusSize->GetComponent<engine::Collider2D>()->bounds().Size().XY();
}

// Picks a random x between the side walls and a y just under the bottom wall, keeping the bonus's
// own z. With the right wall's inner edge at 8 and a sample 1 wide, x falls within -7.5 to 7.5.
// Mirroring x here, and y in CreateBonus, relies on a stage centred on the origin.
engine::Vec3 BonusController::StartPosition(const Bonus& bonus) const {
    const engine::Vec2 size = BonusSize();
    const float a = rightWall->bounds().Min().x - 0.5f * size.x;
    const float x = engine::Random::Range(-a, a);
    const float y = downWall->bounds().Min().y - 0.5f * size.y;
    return {x, y, bonus.transform()->position().z};
}

void BonusController::OnBonusFinish(Bonus* bonus) {
    if (bonus == nullptr || bonusPool == nullptr) {
        return;
    }
    bonus->go = false;
    engine::Transform& own = *bonus->transform();
    own.SetParent(&bonusPool->transform());
    const engine::Vec3 pool = bonusPool->transform().position();
    // Only x and y come from the pool; z stays as it was, and StartPosition reads it again for the
    // next rise.
    own.SetPosition({pool.x, pool.y, own.position().z});
    bonus->canEat = true;
    std::erase(bonuses, bonus);
    // A bonus that reached its height while being drawn in is pooled twice: once on arrival
    // and once when its collection ends.
    if (std::find(bonusesInPool.begin(), bonusesInPool.end(), bonus) == bonusesInPool.end()) {
        bonusesInPool.push_back(bonus);
    }
    own.SetLocalScale(bonus->lastScale);
}

// canEat drops before the routine starts, so further touches while the bonus is being drawn in do
// not start a second collection.
void BonusController::Apply(Bonus* bonus, engine::GameObject* from) {
    if (bonus == nullptr || !bonus->canEat) {
        return;
    }
    bonus->canEat = false;
    StartRoutine(Collect(bonus, from));
}

// Shrinks the bonus while pulling it toward the mouth, then pays and pools it. Both objects are
// held weakly because either may be destroyed between frames. Without a mouth collider the bonus
// shrinks where it is and still pays.
engine::Routine BonusController::Collect(engine::Weak<Bonus> bonus,
                                         engine::Weak<engine::GameObject> from) {
    engine::Weak<engine::BoxCollider2D> mouth;
    if (engine::GameObject* mouthObject = from.Get()) {
        mouth = mouthObject->GetComponent<engine::BoxCollider2D>();
    }
    if (!mouth) {
        engine::Log::ErrorOnce("BonusController: the mouth collecting '" +
                               bonus->gameObject()->name() +
                               "' has no BoxCollider2D to draw it into");
    }
    // From scale 1 to 0.05 on three axes the distance is about 1.65, so at 7 per second the
    // shrinking takes roughly a quarter of a second.
    while (bonus && engine::Vec3::Distance(bonus->transform()->localScale(), dieScale) >
                        COLLECT_SCALE_REACHED) {
        const float dt = engine::Time::deltaTime();
        engine::Transform& own = *bonus->transform();
        own.SetLocalScale(
            engine::Vec3::MoveTowards(own.localScale(), dieScale, COLLECT_SHRINK_SPEED * dt));
        if (engine::BoxCollider2D* collider = mouth.Get()) {
            const engine::Vec3 here = own.position();
            const engine::Vec3 centre = collider->bounds().center;
            // The pull uses baseSpeed, so a slow-down does not weaken it: 1.1 times 5 gives 5.5
            // units per second. The target takes the bonus's own z, which keeps its depth
            // unchanged.
            own.SetPosition(engine::Vec3::MoveTowards(
                here, {centre.x, centre.y, here.z}, COLLECT_HOMING_FACTOR * bonus->baseSpeed * dt));
        }
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    if (!bonus) {
        co_return;
    }
    bonus->Apply();
    if (bonus->time > 0) {
        // ready stays false until CancelAfter ends, so this bonus can go back to the pool now
        // without rising again while its effect runs.
        bonus->ready = false;
        activeBonuses.push_back(bonus.Get());
        StartRoutine(CancelAfter(bonus));
    }
    OnBonusFinish(bonus.Get());
}

engine::Routine BonusController::CancelAfter(engine::Weak<Bonus> bonus) {
    co_await engine::Seconds{static_cast<double>(bonus->time)};
    if (!bonus) {
        co_return;
    }
    // Only the last running bonus of a kind takes the effect back.
    if (CountOfActiveBonus(bonus.Get()) == 1) {
        bonus->Cancel();
    }
    auto entry = std::find(activeBonuses.begin(), activeBonuses.end(), bonus.Get());
    if (entry != activeBonuses.end()) {
        activeBonuses.erase(entry);
    }
    bonus->ready = true;
}

int BonusController::CountOfActiveBonus(const Bonus* bonus) const {
    if (bonus == nullptr) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(activeBonuses.begin(), activeBonuses.end(),
                      [bonus](const Bonus* active) { return typeid(*active) == typeid(*bonus); }));
}

void BonusController::CreateBonusAfterLevel(engine::Transform* fishTransform, int score) {
    if (afterLevelBonusesInPool.empty() || fishTransform == nullptr || bonusesGO == nullptr ||
        upWall == nullptr || bonusSize == nullptr) {
        return;
    }
    // Coins are taken from the back of their own list; once it is empty, further calls do nothing.
    Bonus* coin = afterLevelBonusesInPool.back();
    afterLevelBonusesInPool.pop_back();
    coin->ToRespPosition(fishTransform->position());
    coin->transform()->SetParent(&bonusesGO->transform());
    coin->afterLevelScore = score;
    // It floats up until it is just out of sight above the stage.
    coin->ToFinishPosition(upWall->bounds().Max().y + 0.5f * BonusSize().y);
}

void BonusController::SetMultiplierSpeed(float newSpeed) {
    Controller::SetMultiplierSpeed(newSpeed);
    for (Bonus* bonus : allBonuses) {
        // The factor applies to the present speed, so calls add up: 1.1 becomes 0.55 after one
        // call with 0.5 and 0.275 after two. SetDefaultSpeed goes back to baseSpeed however many
        // there were.
        bonus->speed *= newSpeed;
        bonus->slowSpeed = newSpeed;
    }
    for (FishSchoolMusic* school : schoolMusicBonuses) {
        school->SetMultiplierSpeed(newSpeed);
        school->slowSpeed = newSpeed;
    }
}

void BonusController::SetDefaultSpeed() {
    Controller::SetDefaultSpeed();
    for (Bonus* bonus : allBonuses) {
        bonus->speed = bonus->baseSpeed;
        bonus->slowSpeed = 0.0f;
    }
    for (FishSchoolMusic* school : schoolMusicBonuses) {
        school->SetDefaultSpeed();
        school->slowSpeed = 0.0f;
    }
}

void BonusController::MusicBonusStart(MusicBonus* bonus) {
    if (bonus == nullptr) {
        return;
    }
    SwitchMusic(&SoundManager::noteMusic);
    StartRoutine(ReleaseMusicSchools(bonus));
}

// Releases fall 1, 4, 7 and 10 seconds after the start. The weak handle is tested at each one, as
// the bonus may be gone after a wait.
engine::Routine BonusController::ReleaseMusicSchools(engine::Weak<MusicBonus> bonus) {
    co_await engine::Seconds{MUSIC_FIRST_DELAY};
    for (int i = 0; i < MUSIC_SCHOOLS; ++i) {
        // A release that finds every school still out releases nothing, and the last one then
        // leaves the note showing.
        if (FirstPooledMusicSchool() != nullptr && bonus) {
            ReleaseMusicSchool(*bonus);
            if (i == MUSIC_SCHOOLS - 1) {
                bonus->StopMusicEffect();
                SwitchMusic(&SoundManager::gameMusic);
            }
        }
        if (i < MUSIC_SCHOOLS - 1) {
            co_await engine::Seconds{MUSIC_INTERVAL};
        }
    }
}

// Expects a school at home: the caller checks FirstPooledMusicSchool() first, and the result is
// used here without a test.
void BonusController::ReleaseMusicSchool(MusicBonus& bonus) {
    if (gc == nullptr || gc->enemiesGO == nullptr) {
        engine::Log::ErrorOnce("BonusController '" + gameObject()->name() +
                               "': gc names no level controller with its enemiesGO, so the "
                               "music schools stay home");
        return;
    }
    FishSchoolMusic* school = FirstPooledMusicSchool();
    gc->enemies.push_back(school);
    // Leaving musicPool is what marks the school as out, so the next search finds a different one.
    school->transform()->SetParent(&gc->enemiesGO->transform());
    school->musicBonus = &bonus;
    // Drawn once and kept, so that the school's rotation and its destination agree on the same
    // point.
    const engine::Vec3 finish = gc->getRandomFishFinishPosition(school);
    school->ToStartPosition(bonus.colPos);
    school->SetRotation(bonus.colPos, finish);
    school->ToFinishPosition(finish);
}

// Taking a pointer to member lets callers name a tune without having the manager, which is looked
// up and tested here.
void BonusController::SwitchMusic(engine::AudioClip* SoundManager::*tune) const {
    SoundManager* manager = gc != nullptr ? gc->sm.Get() : nullptr;
    if (manager != nullptr) {
        manager->OnMusic(manager->*tune);
    }
}

FishSchoolMusic* BonusController::FirstPooledMusicSchool() const {
    if (musicPool == nullptr) {
        return nullptr;
    }
    const engine::Transform& pool = musicPool->transform();
    for (int i = 0; i < pool.childCount(); ++i) {
        if (auto* school = pool.GetChild(i)->gameObject()->GetComponent<FishSchoolMusic>()) {
            return school;
        }
    }
    return nullptr;
}

void BonusController::OnPositionMusicFish(FishSchoolMusic* school) {
    if (school == nullptr) {
        return;
    }
    // This comes before the count below, so a return home made by toEnemyPool is already included
    // in it.
    if (school->finish && gc != nullptr) {
        gc->toEnemyPool(school);
    }
    // The bonus may come back once all its schools are home.
    if (musicPool != nullptr && musicPool->transform().childCount() >= MUSIC_SCHOOLS &&
        school->musicBonus != nullptr) {
        school->musicBonus->ready = true;
    }
}

}  // namespace gillwick
