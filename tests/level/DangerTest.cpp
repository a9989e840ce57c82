/*
 * Takes the bomb, the jellyfish and the shark through their lives: waiting in the pool, entering
 * by a roll or by CreateDanger(), touching something, and going back. DangerScene adds a
 * DangerController to the bonus scene, and most checks ask in which of its two lists,
 * dangersInPool or dangers, a danger stands. Tests fill the pool and the rule rows before
 * StartLevel(), then step frames or raise a game event. Where chance matters, a seed is searched
 * for whose first draw is the wanted one and set again just before the code that draws. The end of
 * the level, slow-downs and the bullet come last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/DangerTemplates.h"
#include "content/LayerTable.h"
#include "core/GameEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/events/Events.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "level/Bomb.h"
#include "level/BonusSceneFixture.h"
#include "level/Bullet.h"
#include "level/CameraShake.h"
#include "level/Danger.h"
#include "level/DangerController.h"
#include "level/FishSchool.h"
#include "level/FishSimple.h"
#include "level/LevelRules.h"
#include "level/Medusa.h"
#include "level/Shark.h"

namespace level_test {
namespace {

using gillwick::Bomb;
using gillwick::Danger;
using gillwick::Medusa;
using gillwick::Shark;
using gillwick::content::DangerTemplates;
using gillwick::content::LayerTable;

// Seconds in one Step() frame. Time checks allow 1.5 of them, 0.025 s.
constexpr double FRAME_TIME = 1.0 / 60.0;
// Checks for parked dangers compare x and y with this and leave z open.
constexpr engine::Vec3 DANGER_POOL_AT{0.0f, -60.0f, 1.0f};
// Where the warning sign waits out of view and where it has to return after a warning.
constexpr engine::Vec3 ALERT_HOME{0.0f, 30.0f, -1.0f};
// Where contact tests meet, clear of the player's fish in the middle of the stage.
constexpr engine::Vec3 MEETING{5.0f, 0.0f, 0.0f};

// The level scene with its dangers, made from the game's templates: the warning sign, the
// danger pool below the stage, the danger rules, a shake on the level camera and the danger
// controller on "Controller". Contacts follow the game's layer table.
class DangerScene : public BonusScene {
  protected:
    DangerScene() {
        // The templates have to be registered before Resources::Load() can find one by its path.
        DangerTemplates::RegisterAll();
        engine::LayerMatrix& layers = runtime.physics().layers();
        // The game's table comes first; the two pairs set below are added on top of it and would
        // be at its mercy the other way round.
        LayerTable::Apply(layers);
        // Dangers meet each other, and a shark's mouth meets the other dangers.
        layers.SetTouch(LayerTable::DANGER, LayerTable::DANGER, true);
        layers.SetTouch(LayerTable::SHARK_MOUTH, LayerTable::DANGER, true);

        alert = engine::Object::Instantiate(engine::Resources::Load(DangerTemplates::ALERT));
        alert->transform().SetPosition(ALERT_HOME);
        dangerPool = engine::GameObject::Create("DangerPool");
        dangerPool->transform().SetPosition(DANGER_POOL_AT);
        dangerStage = engine::GameObject::Create("Dangers");
        rulesOfDangers =
            &engine::GameObject::Create("DangerRules")->AddComponent<gillwick::LevelRules>();
        shake = &camera->gameObject()->AddComponent<gillwick::CameraShake>();

        dangers = &controller->gameObject()->AddComponent<gillwick::DangerController>();
        dangers->dangerPool = dangerPool;
        dangers->dangersGO = dangerStage;
        dangers->gameController = controller;
        dangers->bonusController = bonuses;
        dangers->dangerRules = rulesOfDangers;
        dangers->leftWall = leftWall;
        dangers->upWall = upWall;
        dangers->rightWall = rightWall;
        dangers->downWall = downWall;
        // The link goes both ways: the danger controller already points back at the game
        // controller.
        controller->dangerController = dangers;
        engine::Events::Add(gillwick::GameEvents::ON_DANGER_DIE, this, &DangerScene::HeardDie);
        engine::Events::Add(gillwick::GameEvents::DIE_ANALYTIC, this, &DangerScene::HeardAnalytic);
    }

    template <class T>
    T& PoolDanger(std::string_view path, engine::GameObject* parent = nullptr) {
        // Goes under the danger pool unless another parent is given; DangerRule() passes samples,
        // so its model object is not a danger waiting to enter. T has to be a component the
        // template carries, as the result is dereferenced as it comes.
        engine::GameObject* made = engine::Object::Instantiate(
            engine::Resources::Load(path), &(parent != nullptr ? parent : dangerPool)->transform());
        return *made->GetComponent<T>();
    }

    template <class T>
    void DangerRule(std::string_view path, int prob, std::vector<int> limit) {
        // prob is a percentage, compared with a draw from 1 to 100. limit caps how many of the
        // kind may be on the stage at once, one entry per growth level: {0, 1, 1} allows none at
        // the first level and one at the next two. The row brings no danger of its own to enter;
        // tests pool those separately.
        gillwick::LevelRule row;
        row.ruleObject = &PoolDanger<T>(path, samples);
        row.prob = prob;
        row.limit = std::move(limit);
        rulesOfDangers->rules.push_back(row);
    }

    // The danger enters as a roll would let it, then is held still at `at`.
    template <class T>
    T& HeldAt(T& danger, engine::Vec3 at) {
        // Entering picks a start position and sends the danger on its way, so the wanted place is
        // set after it and Stop() comes last.
        dangers->CreateDanger(&danger);
        danger.transform()->SetPosition(at);
        danger.Stop();
        return danger;
    }

    bool IsPooled(const Danger& danger) const {
        // Demands exactly one entry, so a danger put into the pool twice fails as surely as one
        // that is missing. It must also be inactive and hang under the pool object.
        const auto& list = dangers->dangersInPool;
        return std::count(list.begin(), list.end(), &danger) == 1 && !danger.isActive &&
               danger.transform()->parent() == &dangerPool->transform();
    }
    bool IsOnStage(const Danger& danger) const {
        // Looks at the list and the flag, not at the position: after a win, dangers parked at the
        // pool still count as on the stage.
        const auto& list = dangers->dangers;
        return std::count(list.begin(), list.end(), &danger) == 1 && danger.isActive;
    }

    // The first seed whose opening draw passes the test.
    static std::uint64_t SeedWhere(const std::function<bool()>& firstDraw) {
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            // The search itself uses up the draw, so a caller has to call InitState() again with
            // the seed returned, and the code under test must make this same draw first.
            engine::Random::InitState(seed);
            if (firstDraw()) {
                return seed;
            }
        }
        // Marks the test as failed without leaving the function, which still has to return a
        // number.
        ADD_FAILURE() << "no seed opens with the wanted draw";
        return 0;
    }

    bool ReportedDeathBy(const std::string& killer) const {
        for (const platform::AnalyticsParameters& report : LevelReports()) {
            // Reports without a "die_by" entry are passed over, so other level reports do not
            // disturb the search.
            auto found = report.find("die_by");
            if (found != report.end() && found->second.text() == killer) {
                return true;
            }
        }
        return false;
    }

    gillwick::MainFish& PlayerAt(engine::Vec3 at) {
        gillwick::MainFish& fish = *controller->mainFish;
        // Contacts go by layer, so the fish needs its body layer before a danger can touch it.
        fish.gameObject()->SetLayer(LayerTable::MAIN_FISH_BODY);
        fish.transform()->SetPosition(at);
        return fish;
    }

    gillwick::DangerController* dangers = nullptr;
    gillwick::LevelRules* rulesOfDangers = nullptr;
    gillwick::CameraShake* shake = nullptr;
    engine::GameObject* alert = nullptr;
    engine::GameObject* dangerPool = nullptr;
    engine::GameObject* dangerStage = nullptr;
    // Every report is kept, repeats included; that is how the bomb that dies twice in one step is
    // noticed.
    std::vector<Danger*> died;
    int dieAnalytics = 0;

  private:
    void HeardDie(Danger* danger) { died.push_back(danger); }
    void HeardAnalytic() { ++dieAnalytics; }
};

// --- rolls -----------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    std::vector<int> limit;
    // Seconds after the level start at which a bomb enters; empty: none does.
    std::vector<double> entries;
};

class DangerTimingTest : public DangerScene, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(DangerTimingTest, NothingEntersInTheFirstFiveSecondsAndTheCapHolds) {
    const TimingCase& row = GetParam();
    // A chance of 100 makes every roll with room succeed, so timing and cap alone decide.
    DangerRule<Bomb>(DangerTemplates::BOMB, 100, row.limit);
    // Two bombs wait, so it is the cap and not an empty pool that holds the second one back.
    PoolDanger<Bomb>(DangerTemplates::BOMB);
    PoolDanger<Bomb>(DangerTemplates::BOMB);
    StartLevel();
    // The level is taken to have begun one frame before StartLevel() returns.
    const double start = engine::Time::timeAsDouble() - FRAME_TIME;

    std::vector<double> entries;
    std::size_t onStage = 0;
    while (engine::Time::timeAsDouble() - start < 15.0) {
        Step();
        // An entry shows as growth of the stage list from one frame to the next.
        if (dangers->dangers.size() > onStage) {
            entries.push_back(engine::Time::timeAsDouble() - start);
        }
        onStage = dangers->dangers.size();
    }

    // Stops on a different count, as the loop below uses the same index in both lists.
    ASSERT_EQ(entries.size(), row.entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_NEAR(entries[i], row.entries[i], 1.5 * FRAME_TIME);
    }
}

// With a cap of one, the bomb still on the stage after 5 s blocks the later rolls. {0, 2, 2} has
// room at later growth levels, but not at the one the level starts with.
INSTANTIATE_TEST_SUITE_P(
    Caps, DangerTimingTest,
    ::testing::Values(TimingCase{"CapOneEntersAtTheFirstRollOnly", {1, 1, 1}, {5.0}},
                      TimingCase{"CapZeroNeverEnters", {0, 2, 2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DangerScene, ARowWithoutRoomAtThisGrowthLevelDrawsNothing) {
    DangerRule<Medusa>(DangerTemplates::MEDUSA, 100, {0, 1, 1});
    PoolDanger<Medusa>(DangerTemplates::MEDUSA);
    StartLevel();
    // The first draw after this seed is noted and the seed set again. If three rolls leave the
    // generator untouched, the next draw is that same number, which proves that a full row does
    // not even draw.
    engine::Random::InitState(99);
    const int expected = engine::Random::Range(1, 101);
    engine::Random::InitState(99);
    for (int i = 0; i < 3; ++i) {
        dangers->RollDangers();
    }
    EXPECT_EQ(engine::Random::Range(1, 101), expected);
    EXPECT_TRUE(dangers->dangers.empty());
}

struct ChanceCase {
    const char* name;
    int prob;
    int alreadyOnStage;
    int cap;
    // The roll's draw, from 1 to 100.
    int draw;
    bool enters;
};

class DangerChanceTest : public DangerScene, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(DangerChanceTest, ASecondOfAKindComesAtHalfTheChance) {
    const ChanceCase& row = GetParam();
    DangerRule<Bomb>(DangerTemplates::BOMB, row.prob, {row.cap, row.cap, row.cap});
    std::vector<Bomb*> pooled;
    // Three in the pool, so that one is left to enter even with two already on the stage.
    for (int i = 0; i < 3; ++i) {
        pooled.push_back(&PoolDanger<Bomb>(DangerTemplates::BOMB));
    }
    StartLevel();
    for (int i = 0; i < row.alreadyOnStage; ++i) {
        dangers->CreateDanger(pooled[static_cast<std::size_t>(i)]);
    }
    // Searched and set after the earlier bombs have entered, so that their own draws cannot shift
    // the roll's.
    const std::uint64_t seed = SeedWhere([&] { return engine::Random::Range(1, 101) == row.draw; });
    engine::Random::InitState(seed);
    dangers->RollDangers();
    EXPECT_EQ(static_cast<int>(dangers->dangers.size()), row.alreadyOnStage + (row.enters ? 1 : 0));
}

// A draw enters when it is no higher than the chance: 30 against 30 does, 31 does not. With one of
// the kind on the stage the chance is halved and rounded down, 31 / 2 = 15, so 15 enters and 16
// does not. In the last case a draw of 1 against 100 would pass, so the cap alone stops it.
INSTANTIATE_TEST_SUITE_P(Rolls, DangerChanceTest,
                         ::testing::Values(ChanceCase{"FirstAtItsChance", 30, 0, 2, 30, true},
                                           ChanceCase{"FirstAboveItsChance", 30, 0, 2, 31, false},
                                           ChanceCase{"SecondAtHalf", 30, 1, 2, 15, true},
                                           ChanceCase{"SecondAboveHalf", 30, 1, 2, 16, false},
                                           ChanceCase{"OddChanceHalvesDown", 31, 1, 2, 15, true},
                                           ChanceCase{"OddChanceAboveHalf", 31, 1, 2, 16, false},
                                           ChanceCase{"CapReached", 100, 2, 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- shark -----------------------------------------------------------------------------------

struct SideCase {
    const char* name;
    // The side draw: 0 comes in from the right, 1 from the left.
    int side;
};

class SharkWarningTest : public DangerScene, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SharkWarningTest, TheSignStandsOnTheSharksSideForTwoSecondsBeforeItSetsOff) {
    const int side = GetParam().side;
    Shark& shark = PoolDanger<Shark>(DangerTemplates::SHARK);
    StartLevel();
    engine::Transform* sign = alert->transform().GetChild(0);
    // The sign is set in from the stage edge by its own width, so the expected place needs it.
    const float signWidth = Danger::FirstRendererBounds(*sign->gameObject()).Size().x;

    // The side is the first draw a shark makes on entering, which is why a seed can choose it.
    engine::Random::InitState(SeedWhere([&] { return engine::Random::Range(0, 2) == side; }));
    dangers->CreateDanger(&shark);
    const engine::Vec3 start = shark.transform()->position();
    // Multiplying x by this sign turns the left case into the right one, so the same comparisons
    // and the right wall serve both, as the stage is mirrored around x = 0.
    const float fromRight = side == 0 ? 1.0f : -1.0f;
    EXPECT_GT(start.x * fromRight, rightWall->bounds().Max().x);
    // A shark from the right is turned to face left.
    const engine::Quat facing =
        side == 0 ? engine::Quat::Euler(0.0f, -180.0f, 0.0f) : engine::Quat::Identity();
    EXPECT_LT(engine::Quat::Angle(shark.transform()->rotation(), facing), 0.01f);

    // Just inside the edge of the stage it comes from, at its height.
    const engine::Vec3 warned{fromRight * (rightWall->bounds().Max().x - signWidth), start.y,
                              sign->position().z};
    EXPECT_LT(engine::Vec3::Distance(sign->position(), warned), 1e-4f);
    // 119 frames fall just short of two seconds, with shark and sign still in place; two more go
    // past it.
    Step(119);
    EXPECT_EQ(shark.transform()->position(), start);
    EXPECT_LT(engine::Vec3::Distance(sign->position(), warned), 1e-4f);
    Step(2);
    EXPECT_LT(engine::Vec3::Distance(sign->position(), ALERT_HOME), 1e-4f);
    EXPECT_TRUE(shark.go);
    // Straight across to the mirror of its start.
    EXPECT_EQ(shark.newPosition, engine::Vec3(-start.x, start.y, start.z));
    // Smaller on the mirrored axis means inwards from the side it started on.
    Step(30);
    EXPECT_LT(shark.transform()->position().x * fromRight, start.x * fromRight);
}

INSTANTIATE_TEST_SUITE_P(Sides, SharkWarningTest,
                         ::testing::Values(SideCase{"FromTheRight", 0}, SideCase{"FromTheLeft", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DangerScene, ASharkThatReachesTheFarSideIsPooledWithAQuietMouth) {
    Shark& shark = PoolDanger<Shark>(DangerTemplates::SHARK);
    // At 40 units a second the three seconds below cover 120 units, enough to cross the stage.
    shark.baseSpeed = 40.0f;
    StartLevel();
    dangers->CreateDanger(&shark);
    EXPECT_EQ(shark.mouthCollider->layer(), LayerTable::SHARK_MOUTH);
    Step(3 * 60);
    EXPECT_TRUE(IsPooled(shark));
    // The mouth's collider is on an object with a layer of its own, so the shark has to switch it
    // off as well; left on, a pooled mouth could still bite.
    EXPECT_EQ(shark.mouthCollider->layer(), Danger::INACTIVE_LAYER);
    const engine::Vec3 parked = shark.transform()->position();
    EXPECT_FLOAT_EQ(parked.x, DANGER_POOL_AT.x);
    EXPECT_FLOAT_EQ(parked.y, DANGER_POOL_AT.y);
}

// edible goes into the victim's canEat. The bite counts when the victim can be eaten and the shark
// is on the stage.
struct BiteCase {
    const char* name;
    enum class Victim { Player, Enemy } victim;
    bool edible;
    bool sharkOnStage;
    bool dies;
};

class SharkBiteTest : public DangerScene, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(SharkBiteTest, TheMouthKillsWhatCanBeEaten) {
    const BiteCase& row = GetParam();
    Shark& shark = PoolDanger<Shark>(DangerTemplates::SHARK);
    StartLevel();
    if (row.sharkOnStage) {
        // Otherwise the shark stays in the pool, where it must ignore the bite event raised below.
        HeldAt(shark, {-5.0f, 0.0f, 0.0f});
    }
    gillwick::Fish* victim = controller->mainFish;
    if (row.victim == BiteCase::Victim::Enemy) {
        victim = &MakeFish<gillwick::FishSimple>("Prey", {-3.0f, 0.0f, 0.0f});
        victim->gameObject()->AddComponent<gillwick::TypeDefinition>().typeOfThisObject =
            ObjectTypes::Enemy;
        // Lets the new fish run its start-up before it is placed.
        Step();
        victim->ToStartPosition({-3.0f, 0.0f, 0.0f});
    }
    // Set after the victim has started and been placed, so that neither step can override the
    // case's value.
    victim->canEat = row.edible;
    Step();

    // The event is raised by hand with the victim's collider, so shark and victim need not
    // overlap.
    engine::Events::Raise(gillwick::GameEvents::ON_SHARK_EAT,
                          static_cast<engine::Collider2D*>(
                              victim->gameObject()->GetComponent<engine::BoxCollider2D>()));
    Step();
    // After one frame the animator may have taken the parameter up already, so being in the eating
    // animation counts too.
    EXPECT_EQ(shark.animator->GetBool(Shark::EAT_PARAMETER) || shark.currentAnim == Shark::eatId,
              row.dies);
    // The kill follows within this second, not at the bite itself. Counting its messages
    // afterwards also shows that one bite kills once.
    Step(60);

    const bool player = row.victim == BiteCase::Victim::Player;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "KillEnemy:" + victim->gameObject()->name()),
              row.dies ? 1 : 0);
    // The prey fish is killed like the player but leaves no analytics; those belong to the
    // player's death.
    EXPECT_EQ(dieAnalytics, row.dies && player ? 1 : 0);
    EXPECT_EQ(ReportedDeathBy("Shark"), row.dies && player);
}

INSTANTIATE_TEST_SUITE_P(
    Victims, SharkBiteTest,
    ::testing::Values(BiteCase{"Player", BiteCase::Victim::Player, true, true, true},
                      BiteCase{"GhostPlayer", BiteCase::Victim::Player, false, true, false},
                      BiteCase{"EnemyFish", BiteCase::Victim::Enemy, true, true, true},
                      BiteCase{"PooledShark", BiteCase::Victim::Player, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- jellyfish -------------------------------------------------------------------------------

struct StunCase {
    const char* name;
    bool nemo;
    bool edible;
    bool stunned;
};

class JellyfishStunTest : public DangerScene, public ::testing::WithParamInterface<StunCase> {};

TEST_P(JellyfishStunTest, WhatSwimsIntoAJellyfishIsStunnedForItsFreezeTime) {
    const StunCase& row = GetParam();
    // Has to be chosen before StartLevel(), so that the level runs with the right kind of fish.
    nemoTemplate = row.nemo;
    Medusa& medusa = PoolDanger<Medusa>(DangerTemplates::MEDUSA);
    medusa.freezeTime = 1.5f;
    StartLevel();
    gillwick::MainFish& fish = PlayerAt(MEETING);
    fish.canEat = row.edible;
    HeldAt(medusa, MEETING);

    // The contact has to be found within this single frame, as the stun is checked right after it.
    runtime.Frame(0.02);
    EXPECT_EQ(fish.stunned, row.stunned);
    EXPECT_EQ(fish.go, !row.stunned);
    // The freeze of 1.5 s is 90 frames: after 85 the fish is still held, after 95 it is free. In
    // the cases without a stun, go stays true throughout.
    Step(85);
    EXPECT_EQ(fish.stunned, row.stunned);
    Step(10);
    EXPECT_FALSE(fish.stunned);
    EXPECT_TRUE(fish.go);
}

INSTANTIATE_TEST_SUITE_P(Players, JellyfishStunTest,
                         ::testing::Values(StunCase{"Player", false, true, true},
                                           StunCase{"NemoIsAtHome", true, true, false},
                                           StunCase{"GhostSwimsThrough", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DangerScene, AJellyfishTouchingASchoolFishHoldsTheWholeSchool) {
    Medusa& medusa = PoolDanger<Medusa>(DangerTemplates::MEDUSA);
    medusa.freezeTime = 1.0f;
    engine::GameObject* object = engine::GameObject::Create("School");
    auto& school = object->AddComponent<gillwick::FishSchool>();
    school.cords = {{0.0f, 0.0f, 0.0f}, {-0.8f, 0.0f, 0.0f}};
    school.bound = 0.1f;
    for (int k = 0; k < 2; ++k) {
        auto& fish = MakeFish<gillwick::FishSimple>("Member" + std::to_string(k));
        // The type tells the game that this fish is an enemy.
        fish.gameObject()->AddComponent<gillwick::TypeDefinition>().typeOfThisObject =
            ObjectTypes::Enemy;
        fish.transform()->SetParent(&object->transform());
        fish.inFishSchool = true;
        fish.SetLayer(0);
        school.fishes.push_back(&fish);
    }
    StartLevel();
    school.ToStartPosition({-8.0f, 3.0f, 0.0f});
    school.GoTo({30.0f, 3.0f, 0.0f});
    // Gets the school swimming first, so that the standstill checked below is due to the stun.
    Step(10);
    // The jellyfish is put on one member where it is now; the school's own position is what must
    // stop.
    HeldAt(medusa, school.fishes[0]->transform()->position());

    runtime.Frame(0.02);
    EXPECT_TRUE(school.fishes[0]->stunned);
    const engine::Vec3 held = school.transform()->position();
    // A freeze of 1 s is 60 frames: 55 are still inside it, and 65 are past it, with the school
    // moving on towards x = 30.
    Step(55);
    EXPECT_EQ(school.transform()->position(), held);
    Step(10);
    EXPECT_FALSE(school.fishes[0]->stunned);
    EXPECT_GT(school.transform()->position().x, held.x);
}

struct PulseCase {
    const char* name;
    float slowDown;
};

class JellyfishPulseTest : public DangerScene, public ::testing::WithParamInterface<PulseCase> {};

// The jellyfish's pace follows its pulse: pushed on in "Speed", coasting down from 1.5 to 0.5
// times its speed in "Wait"; a slow-down does not change it.
TEST_P(JellyfishPulseTest, ItsSpeedFollowsThePulse) {
    Medusa& medusa = PoolDanger<Medusa>(DangerTemplates::MEDUSA);
    // With a base speed of 1, the speeds below read directly as multiples of it.
    medusa.baseSpeed = 1.0f;
    StartLevel();
    if (GetParam().slowDown != 1.0f) {
        // Set before the jellyfish enters, so the slow-down is in force for its whole stay and
        // still must not show in the pulse.
        dangers->SetMultiplierSpeed(GetParam().slowDown);
    }
    dangers->CreateDanger(&medusa);

    int pushes = 0;
    int coasts = 0;
    float lastCoast = 0.0f;
    std::string previous;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        const std::string state = medusa.animator->GetCurrentState(Medusa::PULSE_LAYER);
        if (state == Medusa::SPEED_STATE) {
            ++pushes;
            // The push holds one steady speed, 2.2 times the base.
            EXPECT_FLOAT_EQ(medusa.speed, 2.2f);
        } else if (state == Medusa::WAIT_STATE) {
            ++coasts;
            // The first frame of a coast begins near 1.5 and starts the bubbles. Later frames may
            // not be faster than the one before nor drop below 0.5. lastCoast is set in that first
            // frame, so it is valid by the time it is compared.
            if (previous != state) {
                EXPECT_NEAR(medusa.speed, 1.5f, 0.01f);
                EXPECT_TRUE(medusa.bubbles->isPlaying());
            } else {
                EXPECT_LE(medusa.speed, lastCoast);
                EXPECT_GE(medusa.speed, 0.5f);
            }
            lastCoast = medusa.speed;
        }
        previous = state;
    }
    // Without these counts the test would pass if the animator never reached either state. Of the
    // 240 frames, the rest belong to states that are not checked.
    EXPECT_GT(pushes, 40);
    EXPECT_GT(coasts, 100);
}

INSTANTIATE_TEST_SUITE_P(Paces, JellyfishPulseTest,
                         ::testing::Values(PulseCase{"Normal", 1.0f},
                                           PulseCase{"SlowedDown", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DangerScene, AnEatenJellyfishShrinksIntoTheMouthAndIsPooled) {
    Medusa& medusa = PoolDanger<Medusa>(DangerTemplates::MEDUSA);
    StartLevel();
    HeldAt(medusa, {4.0f, 2.0f, 0.0f});
    // Noted before it is eaten, as the scale it has to regain.
    engine::Vec3 grown = medusa.armature->localScale();
    engine::GameObject& mouth = MakeBox("Mouth", {3.0f, 2.0f, 0.0f});
    // Die() with a mouth is a routine that runs over several frames, so the jellyfish itself has
    // to carry it.
    medusa.StartRoutine(medusa.Die(&mouth));
    ASSERT_TRUE(StepUntil([&] { return IsPooled(medusa); }, 120));
    // It goes into the pool still shrunk; the full size comes back when it enters again.
    EXPECT_LT(engine::Vec3::Distance(medusa.armature->localScale(), medusa.dieScale), 0.01f);
    EXPECT_EQ(medusa.gameObject()->layer(), Danger::INACTIVE_LAYER);
    // It is whole again when it next enters.
    dangers->CreateDanger(&medusa);
    EXPECT_EQ(medusa.armature->localScale(), grown);
    EXPECT_EQ(medusa.gameObject()->layer(), LayerTable::DANGER);
}

// --- bomb ------------------------------------------------------------------------------------

struct BlastCase {
    const char* name;
    enum class Toucher { Player, GhostPlayer, Jellyfish, SharkBody } toucher;
    bool goesOff;
};

class BombTest : public DangerScene, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BombTest, ABombGoesOffOnWhatCanBeHarmedAndOnOtherDangers) {
    using Toucher = BlastCase::Toucher;
    const BlastCase& row = GetParam();
    Bomb& bomb = PoolDanger<Bomb>(DangerTemplates::BOMB);
    Medusa& medusa = PoolDanger<Medusa>(DangerTemplates::MEDUSA);
    Shark& shark = PoolDanger<Shark>(DangerTemplates::SHARK);
    StartLevel();
    // The resting place of the camera, noted before the blast so that its return can be checked.
    const engine::Vec3 cameraAt = camera->transform()->position();
    gillwick::MainFish& fish = *controller->mainFish;
    switch (row.toucher) {
        case Toucher::Player:
        case Toucher::GhostPlayer:
            PlayerAt(MEETING);
            // The ghost is the same fish in the same place, except that it cannot be eaten.
            fish.canEat = row.toucher == Toucher::Player;
            break;
        case Toucher::Jellyfish:
            HeldAt(medusa, MEETING);
            break;
        case Toucher::SharkBody:
            // Its body over the bomb, its mouth well ahead of it.
            HeldAt(shark, MEETING + engine::Vec3{0.8f, 0.0f, 0.0f});
            break;
    }
    // Placed last, with the toucher already waiting, so that the contact falls into the next
    // frame.
    HeldAt(bomb, MEETING);

    runtime.Frame(0.02);
    // One frame does it all: the bomb is back in the pool but not ready, while its explosion plays
    // and the camera shakes.
    EXPECT_EQ(IsPooled(bomb), row.goesOff);
    EXPECT_EQ(!bomb.isReady, row.goesOff);
    EXPECT_EQ(bomb.explosion->isPlaying(), row.goesOff);
    EXPECT_EQ(shake->IsShaking(), row.goesOff);
    // The jellyfish reports its death exactly once, and in the other cases not at all.
    EXPECT_EQ(std::count(died.begin(), died.end(), &medusa), row.toucher == Toucher::Jellyfish);
    EXPECT_EQ(IsOnStage(shark), row.toucher == Toucher::SharkBody);
    if (row.toucher == Toucher::Player) {
        EXPECT_FALSE(fish.canEat);
    }
    if (!row.goesOff) {
        EXPECT_TRUE(IsOnStage(bomb));
        return;
    }
    // The blast stays where the bomb went off while the bomb waits in the pool.
    EXPECT_EQ(bomb.explosion->transform()->parent(), nullptr);
    // Cut loose from the bomb, the explosion does not move to the pool with it.
    EXPECT_LT(engine::Vec3::Distance(bomb.explosion->transform()->position(), MEETING), 1e-4f);
    EXPECT_EQ(bomb.gameObject()->layer(), Danger::INACTIVE_LAYER);
    EXPECT_EQ(ReportedDeathBy("Bomb"), row.toucher == Toucher::Player);

    Step(1);
    EXPECT_GT(engine::Vec3::Distance(camera->transform()->position(), cameraAt), 0.0f);
    // The bomb is ready again when its explosion has played out, one explosion length after the
    // contact, within 1.5 frames.
    ASSERT_TRUE(StepUntil([&] { return bomb.isReady; }, 120));
    EXPECT_NEAR(engine::Time::timeAsDouble(), 0.02 + FRAME_TIME + bomb.explosion->duration,
                1.5 * FRAME_TIME);
    EXPECT_FALSE(bomb.explosion->isPlaying());
    // The explosion has to hang under the bomb again before the next use, or it would not travel
    // with it.
    EXPECT_EQ(bomb.explosion->transform()->parent(), bomb.transform());
    // Half a second later the shake has died down and the camera is back where it was.
    Step(30);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_LT(engine::Vec3::Distance(camera->transform()->position(), cameraAt), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Touchers, BombTest,
    ::testing::Values(BlastCase{"Player", BlastCase::Toucher::Player, true},
                      BlastCase{"GhostPassesThrough", BlastCase::Toucher::GhostPlayer, false},
                      BlastCase{"JellyfishGoesWithIt", BlastCase::Toucher::Jellyfish, true},
                      BlastCase{"SharkShrugsItOff", BlastCase::Toucher::SharkBody, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DangerScene, ABombSentAwayTwiceInOneStepIsPooledOnce) {
    Bomb& bomb = PoolDanger<Bomb>(DangerTemplates::BOMB);
    Shark& shark = PoolDanger<Shark>(DangerTemplates::SHARK);
    StartLevel();
    HeldAt(shark, MEETING);
    // Under the shark's mouth, which lies over the front of its body: the bomb goes off on the
    // body and is bitten in the same physics step.
    HeldAt(bomb, shark.mouthCollider->transform().position());

    runtime.Frame(0.02);
    // Both deaths are reported, by the blast and by the bite, yet the bomb may stand in the pool
    // list just once.
    EXPECT_EQ(std::count(died.begin(), died.end(), &bomb), 2);
    EXPECT_TRUE(IsPooled(bomb));
    EXPECT_FALSE(bomb.isReady);
    EXPECT_TRUE(IsOnStage(shark));

    // A further Die() on a bomb that is already pooled must not add a second entry either.
    bomb.Die();
    EXPECT_TRUE(IsPooled(bomb));
}

TEST_F(DangerScene, ABombThatArrivesStaysArmedWhereItSank) {
    Bomb& bomb = PoolDanger<Bomb>(DangerTemplates::BOMB);
    bomb.baseSpeed = 20.0f;
    StartLevel();
    dangers->CreateDanger(&bomb);
    // The place to sink to is chosen on entering, so it is read after CreateDanger().
    const engine::Vec3 target = bomb.newPosition;
    EXPECT_GT(bomb.transform()->position().y, upWall->bounds().Max().y);
    EXPECT_TRUE(bomb.fuse->isPlaying());
    // One second at 20 units a second is enough to get there. Unlike the shark, which is pooled on
    // arrival, the bomb stays on the stage with its fuse quiet.
    Step(60);
    EXPECT_TRUE(IsOnStage(bomb));
    EXPECT_FALSE(bomb.go);
    EXPECT_FALSE(bomb.fuse->isPlaying());
    EXPECT_LT(engine::Vec3::Distance(bomb.transform()->position(), target), 1.0f);
    // Taking the absolute value checks the upper and lower limits at once, as the stage is
    // mirrored around y = 0.
    EXPECT_LE(std::abs(target.y), upWall->bounds().Min().y);
}

// --- the end of the level --------------------------------------------------------------------

TEST_F(DangerScene, AfterTheWinEveryDangerOnTheStageLeavesItsCoinAndIsParked) {
    Bomb& bomb = PoolDanger<Bomb>(DangerTemplates::BOMB);
    Medusa& medusa = PoolDanger<Medusa>(DangerTemplates::MEDUSA);
    // Differs from the bomb's 5, so the two coins can be told apart.
    medusa.afterLevelScore = 8;
    // The coins are taken from the end of the pool: the bomb, which entered first, gets second,
    // and the jellyfish gets first.
    gillwick::Bonus& first = Make("CoinBonus", afterLevelPool);
    gillwick::Bonus& second = Make("CoinBonus", afterLevelPool);
    // A sure chance, room for three and a spare bomb: a roll after the win would let one in, so
    // the unchanged count at the end shows that none is made.
    DangerRule<Bomb>(DangerTemplates::BOMB, 100, {3, 3, 3});
    PoolDanger<Bomb>(DangerTemplates::BOMB);
    StartLevel();
    HeldAt(bomb, {-4.0f, 1.0f, 0.0f});
    dangers->CreateDanger(&medusa);
    // Read before the event, which moves the jellyfish away to the pool's place.
    const engine::Vec3 medusaAt = medusa.transform()->position();

    engine::Events::Raise(gillwick::GameEvents::ON_LEVEL_END);

    EXPECT_FALSE(dangers->enableDanger);
    EXPECT_EQ(second.afterLevelScore, 5);
    EXPECT_EQ(first.afterLevelScore, 8);
    EXPECT_EQ(second.transform()->position(), engine::Vec3(-4.0f, 1.0f, 0.0f));
    EXPECT_EQ(first.transform()->position(), medusaAt);
    for (Danger* danger : std::vector<Danger*>{&bomb, &medusa}) {
        // Parked, not pooled: they stay in the stage list and active, but stand at the pool's
        // place on the inactive layer.
        EXPECT_TRUE(IsOnStage(*danger));
        EXPECT_FALSE(danger->go);
        EXPECT_EQ(danger->gameObject()->layer(), Danger::INACTIVE_LAYER);
        EXPECT_FLOAT_EQ(danger->transform()->position().x, DANGER_POOL_AT.x);
        EXPECT_FLOAT_EQ(danger->transform()->position().y, DANGER_POOL_AT.y);
    }
    // Ten seconds, twice the wait before a level's first roll.
    Step(10 * 60);
    EXPECT_EQ(dangers->dangers.size(), 2u);
}

// --- slow-down and the bullet ----------------------------------------------------------------

TEST_F(DangerScene, ASlowDownHoldsForDangersThatEnterWhileItLasts) {
    Bomb& sinking = PoolDanger<Bomb>(DangerTemplates::BOMB);
    Bomb& later = PoolDanger<Bomb>(DangerTemplates::BOMB);
    for (Bomb* bomb : {&sinking, &later}) {
        // Base and current speed are set alike, so that halving and restoring both start from 2.
        bomb->baseSpeed = 2.0f;
        bomb->speed = 2.0f;
    }
    StartLevel();
    dangers->CreateDanger(&sinking);
    // Reaches the bomb on the stage at once, 2 * 0.5 = 1. The other is still in the pool and takes
    // the factor up on entering.
    dangers->SetMultiplierSpeed(0.5f);
    EXPECT_FLOAT_EQ(sinking.speed, 1.0f);
    dangers->CreateDanger(&later);
    EXPECT_FLOAT_EQ(later.speed, 1.0f);
    dangers->SetDefaultSpeed();
    EXPECT_FLOAT_EQ(sinking.speed, 2.0f);
    // No leftover slow-down may remain on the bomb that entered under it.
    EXPECT_FLOAT_EQ(later.slowSpeed, 0.0f);
}

TEST_F(DangerScene, ABulletFliesForwardForTwoSecondsAndIsGone) {
    engine::GameObject* object = engine::GameObject::Create("Bullet");
    object->transform().SetPosition({1.0f, 2.0f, 0.0f});
    object->AddComponent<gillwick::Bullet>();
    // Turns false once the object is destroyed. The plain pointer cannot tell, so it is not used
    // after the last Step().
    engine::Weak<engine::GameObject> bullet(object);
    Step(60);
    EXPECT_NEAR(object->transform().position().z, 0.8f, 0.02f);
    EXPECT_FLOAT_EQ(object->transform().position().x, 1.0f);
    // 60 + 62 = 122 frames, just over the bullet's two seconds.
    Step(62);
    EXPECT_FALSE(bullet);
}

}  // namespace
}  // namespace level_test
