/*
 * Plays out level scenarios against a GameController on the LevelScene fixture, from the creation
 * of the player's fish through spawning, pooling, arrivals and meals to the second chance and the
 * end of the level. A test first fills the pool, adds the rule rows and wires the optional
 * controllers, and only then calls StartLevel, because the controller reads much of this at the
 * start. After that it raises engine events or steps frames, and judges the outcome by the
 * controller's lists, the fish's flags, parents and layers, the captured log lines and the
 * analytics reports. Where chance is involved, a test seeds the generator, makes the expected
 * draws itself in the same order, seeds again and lets the controller draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/BonusController.h"
#include "level/ComboController.h"
#include "level/ComboQuest.h"
#include "level/FishCock.h"
#include "level/FishDark.h"
#include "level/FishGold.h"
#include "level/FishSchool.h"
#include "level/FishSchoolMusic.h"
#include "level/FishSimple.h"
#include "level/FreezeFish.h"
#include "level/GainQuest.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/HuntQuest.h"
#include "level/LevelSceneFixture.h"
#include "level/MainFish.h"
#include "level/Medusa.h"
#include "level/TimeQuest.h"
#include "platform/Level.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"

namespace level_test {
namespace {

using gillwick::Fish;
using gillwick::FishCock;
using gillwick::FishDark;
using gillwick::FishGold;
using gillwick::FishSimple;
using gillwick::GameController;
using gillwick::MainFish;
using gillwick::MovableObject;

// The conversions from seconds to steps rest on this number, so it has to agree with the time that
// one Step() advances.
constexpr int FPS = 60;

// Cuts off the fraction instead of rounding: 0.45 s is 27 frames, and 0.33 s gives 19.8 and so 19.
// Tests that need an upper bound add a frame for this.
int Frames(double seconds) {
    return static_cast<int>(seconds * FPS);
}

// Shared base of the controller tests. It listens for the player's deaths and for the finished
// level from construction on, so nothing raised during the level start is missed.
class GameControllerTest : public LevelScene {
  protected:
    GameControllerTest() {
        engine::Events::Add(gillwick::GameEvents::ON_MAIN_FISH_DIE, this,
                            &GameControllerTest::HeardMainFishDie);
        engine::Events::Add(gillwick::GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED, this,
                            &GameControllerTest::HeardFinished);
    }

    // Dereferences without a check, so it is valid only once the controller has made its fish.
    // Tests where that may fail look at controller->mainFish first.
    MainFish& Player() { return *controller->mainFish; }

    // A school of two FishSimple in the pool, half a unit of stray room.
    template <class T = gillwick::FishSchool>
    T& PoolSchool(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name, &pool->transform());
        object->transform().SetPosition({POOL_AT.x, POOL_AT.y, FISH_DEPTH});
        T& school = object->AddComponent<T>();
        school.bound = 0.5f;
        object->AddComponent<gillwick::TypeDefinition>().typeOfThisObject = ObjectTypes::School;
        for (int i = 0; i < 2; ++i) {
            // Members are made with MakeFish and hung under the school's object, so they travel
            // with the school and are not separate entries of the pool.
            Fish& member = MakeFish<FishSimple>(name + "/" + std::to_string(i),
                                                {POOL_AT.x, POOL_AT.y, FISH_DEPTH});
            member.inFishSchool = true;
            member.transform()->SetParent(&object->transform());
            school.fishes.push_back(&member);
            // Both lists grow in step, so entry i of each belongs to the same member: here the
            // offsets are (0, 0, 0) and (1, 0, 0).
            school.cords.push_back({static_cast<float>(i), 0.0f, 0.0f});
        }
        return school;
    }

    // Counts log lines equal to the whole text; a line that merely contains it does not count.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
    }

    // One entry for each death event, holding the number it carried. Comparing with {1} therefore
    // checks both that there was a single event and that it reported the first death.
    std::vector<int> deathsHeard;
    int finishedHeard = 0;

  private:
    void HeardMainFishDie(int deaths) { deathsHeard.push_back(deaths); }
    void HeardFinished() { ++finishedHeard; }
};

// --- Creation ----------------------------------------------------------------------------

TEST_F(GameControllerTest, CreatesThePlayersFishFromTheFirstFishTemplate) {
    StartLevel();

    // Stops the test here on null, since Player() below would dereference it.
    ASSERT_NE(controller->mainFish, nullptr);
    EXPECT_EQ(Player().gameObject()->name(), "MainFish1");
    EXPECT_EQ(controller->comicsPool, comics);
    EXPECT_TRUE(errors.empty());
}

// The skin takes index 1 of the fish's materials and leaves the others alone, so a third one stays
// in the list. The renderer is given just the first two in either case.
TEST_F(GameControllerTest, ACustomSkinReplacesTheSecondMaterial) {
    struct Case {
        std::size_t materials;
        std::vector<std::string> fish;
    };
    const Case cases[] = {
        {3, {"body.svg", "gold-skin.svg", "ice.svg"}},
        {2, {"body.svg", "gold-skin.svg"}},
    };
    for (const Case& c : cases) {
        mainFishMaterials = c.materials;
        // Has to be set before the component is added: the fish and its materials are checked
        // right after AddComponent, without any level start.
        gillwick::App::CurrentCustomSkin = MaterialShowing("gold-skin.svg");
        auto& level = engine::GameObject::Create("Controller")->AddComponent<GameController>();

        std::vector<std::string> shown;
        for (const engine::Material& material : level.mainFish->materials) {
            shown.push_back(material.mainTexture);
        }
        EXPECT_EQ(shown, c.fish) << c.materials << " materials";
        const auto& renderer = level.mainFish->objRenderer->materials;
        ASSERT_EQ(renderer.size(), 2u);
        EXPECT_EQ(renderer[0].mainTexture, "body.svg");
        EXPECT_EQ(renderer[1].mainTexture, "gold-skin.svg");
    }
}

// A missing player fish must switch the controller off and be reported by the template's name, and
// must not lead to a level that runs without a player.
TEST_F(GameControllerTest, WithoutThePlayersTemplateTheLevelDoesNotRun) {
    // This builder adds nothing, so the object made from the template carries no MainFish.
    engine::Resources::Register(std::string(GameController::MAIN_FISH1),
                                [](engine::GameObject&) {});
    // A pooled fish with a row that allows one on stage gives the spawner something to do. Without
    // them the empty enemies list below would prove nothing.
    PoolFish<FishSimple>("Simple");
    AddRule<FishSimple>(0, {1, 1, 1});

    StartLevel();
    Step(FPS);

    EXPECT_EQ(controller->mainFish, nullptr);
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(controller->enemies.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Prefabs/MainFish1"), std::string::npos) << errors.back();
}

// --- Level start -------------------------------------------------------------------------

TEST_F(GameControllerTest, LevelStartFilesMissionsByExactClassAndStartsThePlay) {
    platform::Level level("w1_level1");
    platform::Score scores[4] = {platform::Score("hunt"), platform::Score("gain"),
                                 platform::Score("time"), platform::Score("combo")};
    platform::RecordMission missions[4] = {platform::RecordMission("m0", "m0", {}, "hunt", 10),
                                           platform::RecordMission("m1", "m1", {}, "gain", 2),
                                           platform::RecordMission("m2", "m2", {}, "time", 120),
                                           platform::RecordMission("m3", "m3", {}, "combo", 5)};
    // The quests are found by the address of the level, so currentLevel below has to point at this
    // same object.
    auto& quests = gillwick::App::quests[&level];
    quests.push_back(std::make_unique<gillwick::HuntQuest>(missions[0], scores[0], "FishGold", 3));
    quests.push_back(
        std::make_unique<gillwick::GainQuest>(missions[1], scores[1], "StarBonus", 37));
    quests.push_back(std::make_unique<gillwick::TimeQuest>(missions[2], scores[2]));
    quests.push_back(std::make_unique<gillwick::ComboQuest>(missions[3], scores[3]));
    gillwick::App::currentLevel = &level;
    gillwick::App::currentWorld = 0;
    gillwick::App::currentLevelIndex = 0;
    // PrepareLevel hands out the controller's object before the level starts, which leaves time to
    // attach the combo controller that will receive the combo missions.
    engine::GameObject& object = PrepareLevel();
    auto& combo = object.AddComponent<gillwick::ComboController>();
    combo.comboCD = 2.0f;
    controller->comboController = &combo;

    StartLevel();

    EXPECT_EQ(
        controller->huntQuests,
        (std::vector<gillwick::HuntQuest*>{static_cast<gillwick::HuntQuest*>(quests[0].get())}));
    EXPECT_EQ(
        controller->gainQuests,
        (std::vector<gillwick::GainQuest*>{static_cast<gillwick::GainQuest*>(quests[1].get())}));
    EXPECT_EQ(
        controller->timeQuests,
        (std::vector<gillwick::TimeQuest*>{static_cast<gillwick::TimeQuest*>(quests[2].get())}));
    EXPECT_EQ(
        combo.comboQuests,
        (std::vector<gillwick::ComboQuest*>{static_cast<gillwick::ComboQuest*>(quests[3].get())}));
    EXPECT_EQ(level.state(), platform::Level::State::Running);
    // The start has to be the first report of the level, hence front() and not a search.
    const auto reports = LevelReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), (platform::AnalyticsParameters{{"started", ""}}));
    EXPECT_EQ(Player().rightWall, rightWall);
    EXPECT_EQ(Player().downWall, downWall);
}

// The expected layers follow 20 + 2 * growth level: level -1 gives 18, 0 gives 20, 2 gives 24 and
// 3 gives 26. Fish with a debuff are left on the layer they came with.
TEST_F(GameControllerTest, LevelStartSetsLayersIconsCloudAndQuietMouths) {
    Fish& belowAll = PoolFish<FishSimple>("Simple");
    Fish& absentAtFirst = PoolFish<FishGold>("Gold");
    Fish& big = PoolFish<FishCock>("Cock");
    Fish& top = PoolFish<FishDark>("Dark");
    Fish& debuff = PoolFish<gillwick::FreezeFish>("Freeze", ObjectTypes::EnemyWithDebuff);
    // The formula for plain enemies would give this level 1 fish layer 22, so a 7 that survives
    // shows that its layer was not touched.
    debuff.gameObject()->SetLayer(7);
    AddRule<FishSimple>(-1, {1, 1, 1}, ObjectTypes::Enemy, 0);
    // The first limit is 0, so this kind is absent at the first growth level. That is why the
    // cloud and the icon of segment 0 must show fish0 and not fish1.
    AddRule<FishGold>(0, {0, 1, 1}, ObjectTypes::Enemy, 1);
    AddRule<FishCock>(2, {0, 1, 1}, ObjectTypes::Enemy, 2);
    AddRule<FishDark>(3, {0, 1, 1}, ObjectTypes::Enemy, 3);
    AddRule<gillwick::FreezeFish>(1, {0, 1, 1}, ObjectTypes::EnemyWithDebuff, 4);
    // Nothing swims, so every mouth stays as the level start left it.
    PrepareLevel();
    controller->pause = true;

    StartLevel();

    EXPECT_EQ(controller->allEnemies.size(), 5u);
    EXPECT_EQ(belowAll.gameObject()->layer(), 18);
    EXPECT_EQ(absentAtFirst.gameObject()->layer(), 20);
    EXPECT_EQ(big.gameObject()->layer(), 24);
    EXPECT_EQ(top.gameObject()->layer(), 26);
    EXPECT_EQ(debuff.gameObject()->layer(), 7);
    // The cast holds because this test pools nothing but Fish; a jellyfish or a school in the list
    // would break it.
    for (MovableObject* swimmer : controller->allEnemies) {
        EXPECT_EQ(static_cast<Fish*>(swimmer)->mouth->gameObject()->layer(),
                  Fish::INACTIVE_MOUTH_LAYER);
    }
    EXPECT_EQ(controller->cm, camera);
    EXPECT_EQ(camera->target.Get(), Player().gameObject());
    EXPECT_EQ(Player().tempLevel, Player().currentLevel);
    // The cloud shows what can be eaten from the start.
    EXPECT_TRUE(Player().cloud->gameObject()->activeSelf());
    EXPECT_EQ(Player().cloud->sprite->sprite(), "icons/fish0.svg");
    // Icons: the start kind in segment 0, nothing edible at level 1, the cock in segment 2.
    EXPECT_EQ(controller->fs, icons);
    // Slots are filled without gaps: segment 1 has nothing to show, so the cock of segment 2 takes
    // slot 1 and slot 2 stays off.
    const char* shown[] = {"icons/fish0.svg", "icons/fish2.svg"};
    const float at[] = {icons->GetPositionForLevel(0, 1)[0], icons->GetPositionForLevel(2, 1)[0]};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(icons->sprites[i]->enabled()) << "slot " << i;
        EXPECT_EQ(icons->sprites[i]->sprite(), shown[i]);
        EXPECT_FLOAT_EQ(icons->sprites[i]->transform()->position().x, at[i]);
    }
    EXPECT_FALSE(icons->sprites[2]->enabled());
    // The message is evaluated only when the check fails, and then the list has at least one
    // entry, so front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Zero limits keep the cloud empty at the start, yet they do not keep the gold fish out of it at
// the level up. The freeze fish has the same growth level but is a debuff, so its picture must not
// be the one shown.
TEST_F(GameControllerTest, ALevelUpShowsTheNewlyEdibleKindsInTheCloud) {
    AddRule<FishSimple>(0, {0, 0, 0}, ObjectTypes::Enemy, 0);
    AddRule<FishGold>(1, {0, 0, 0}, ObjectTypes::Enemy, 1);
    AddRule<gillwick::FreezeFish>(1, {0, 0, 0}, ObjectTypes::EnemyWithDebuff, 4);
    StartLevel();
    EXPECT_FALSE(Player().cloud->gameObject()->activeSelf()) << "nothing to show at the start";

    // The event carries no level, so the player's own level has to be raised before it.
    Player().currentLevel = 1;
    engine::Events::Raise(gillwick::GameEvents::ON_LEVEL_UP);

    EXPECT_TRUE(Player().cloud->gameObject()->activeSelf());
    EXPECT_EQ(Player().cloud->sprite->sprite(), "icons/fish1.svg");
}

// --- Spawning ----------------------------------------------------------------------------

TEST_F(GameControllerTest, SpawningFollowsTheLimitOfThePlayersGrowthLevel) {
    std::vector<Fish*> school;
    for (int i = 0; i < 4; ++i) {
        school.push_back(&PoolFish<AnchoredFish>("Anchored" + std::to_string(i)));
    }
    AddRule<AnchoredFish>(0, {2, 3, 0});
    auto onStage = [&] { return static_cast<int>(controller->enemies.size()); };

    StartLevel();
    EXPECT_EQ(onStage(), 1) << "one fish per frame";
    Step();
    EXPECT_EQ(onStage(), 2);
    // Two more seconds with the row full must add nothing.
    Step(2 * FPS);
    EXPECT_EQ(onStage(), 2);

    Player().currentLevel = 1;
    // The third fish need not come in the very next frame, so it is granted a full second and one
    // frame.
    Step(FPS + 1);
    EXPECT_EQ(onStage(), 3);

    // None are added at growth level 2; those already out stay.
    Player().currentLevel = 2;
    Step(2 * FPS);
    EXPECT_EQ(onStage(), 3);
    // Four were pooled and three went out, and the lowered limit has called none of them back.
    EXPECT_EQ(pool->transform().childCount(), 1);

    for (MovableObject* swimmer : controller->enemies) {
        EXPECT_EQ(swimmer->transform()->parent(), &stage->transform());
        EXPECT_FALSE(swimmer->inPool);
        EXPECT_TRUE(static_cast<Fish*>(swimmer)->canEat);
        // Being sent out already counts as the first move.
        EXPECT_EQ(swimmer->moveCount, 1);
        // The right wall ends at x = 11 and the fish is 1 wide, so its centre starts at 11 + 0.5,
        // just out of view. The side is random, hence abs.
        EXPECT_FLOAT_EQ(std::abs(swimmer->transform()->position().x), 11.5f);
        EXPECT_FLOAT_EQ(swimmer->transform()->position().z, FISH_DEPTH);
    }
}

TEST_F(GameControllerTest, APausedControllerSpawnsNothingUntilThePauseEnds) {
    PoolFish<AnchoredFish>("A");
    PoolFish<AnchoredFish>("B");
    AddRule<AnchoredFish>(0, {2, 2, 2});
    PrepareLevel();
    // Must come before StartLevel, since the start itself already puts one fish out when there is
    // no pause.
    controller->pause = true;

    StartLevel();
    Step(3 * FPS);
    EXPECT_TRUE(controller->enemies.empty());

    controller->pause = false;
    Step(FPS + 2);
    EXPECT_EQ(controller->enemies.size(), 2u);
}

// The row asks for three fish and the pool holds one. The shortage has to pass silently, without
// an error.
TEST_F(GameControllerTest, AnEmptyPoolLeavesTheRowShortWithoutFailing) {
    PoolFish<AnchoredFish>("Only");
    AddRule<AnchoredFish>(0, {3, 3, 3});

    StartLevel();
    Step(2 * FPS);

    EXPECT_EQ(controller->enemies.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

// --- Pooling -----------------------------------------------------------------------------

TEST_F(GameControllerTest, ReturningToThePoolParksTheSwimmerAndForgetsIt) {
    Fish& fish = PoolFish<FishSimple>("Simple");
    AddRule<FishSimple>(0, {0, 0, 0});
    StartLevel();
    PutOnStage(fish, {3.0f, 2.0f, FISH_DEPTH});

    controller->toEnemyPool(&fish);

    EXPECT_TRUE(InPool(fish));
    EXPECT_FALSE(OnStage(fish));
    // Parking changes the place but keeps the depth, which the next trip will need again.
    EXPECT_FLOAT_EQ(fish.transform()->position().z, FISH_DEPTH);
    EXPECT_EQ(fish.moveCount, 0);
}

// An eaten member cannot go back to the school while the others still swim, so it is kept under a
// separate holder object. The last member eaten brings all of them back under the school and ends
// the holder.
TEST_F(GameControllerTest, EatenSchoolMembersWaitForTheirSchoolToComeHome) {
    gillwick::FishSchool& school = PoolSchool("School");
    AddRule<FishSimple>(0, {0, 0, 0});
    StartLevel();
    school.transform()->SetParent(&stage->transform());
    school.ToStartPosition({0.0f, 0.0f, FISH_DEPTH});
    // The school was put out by hand and not by the spawner, so it also has to be listed by hand
    // for OnStage to see it.
    controller->enemies.push_back(&school);
    Fish& first = *school.fishes[0];
    Fish& second = *school.fishes[1];

    controller->toEnemyPool(&first);

    ASSERT_NE(school.pool, nullptr);
    // school.pool is cleared when the school goes home. The weak handle is what still tells
    // whether the holder object itself was destroyed.
    engine::Weak<engine::GameObject> holder(school.pool);
    EXPECT_EQ(first.transform()->parent(), &school.pool->transform());
    EXPECT_TRUE(first.inPool);
    EXPECT_EQ(school.currentFishes, (std::vector<Fish*>{&second}));
    EXPECT_TRUE(OnStage(school));

    // The last member eaten ends the school, which goes home whole.
    controller->toEnemyPool(&second);

    EXPECT_TRUE(InPool(school));
    EXPECT_FALSE(OnStage(school));
    EXPECT_EQ(school.pool, nullptr);
    for (Fish* member : school.fishes) {
        EXPECT_EQ(member->transform()->parent(), school.transform());
        EXPECT_TRUE(member->inPool);
    }
    // The holder's destruction is checked only after a frame, which leaves the engine time to
    // carry it out.
    Step();
    EXPECT_FALSE(holder);
}

TEST_F(GameControllerTest, AMusicSchoolGoesHomeToTheMusicPool) {
    gillwick::FishSchoolMusic& music = PoolSchool<gillwick::FishSchoolMusic>("Music");
    AddRule<FishSimple>(0, {0, 0, 0});
    // The bonus spawner only lends its music pool here; it never runs.
    engine::GameObject* spawner = engine::GameObject::Create("Bonuses");
    // Switched off before the component is added, so there is no moment at which the spawner is
    // active.
    spawner->SetActive(false);
    auto& bonuses = spawner->AddComponent<gillwick::BonusController>();
    bonuses.musicPool = engine::GameObject::Create("MusicPool");
    PrepareLevel();
    controller->bonusController = &bonuses;
    StartLevel();
    music.transform()->SetParent(&stage->transform());
    music.ToStartPosition({0.0f, 0.0f, FISH_DEPTH});

    controller->toEnemyPool(&music);

    EXPECT_EQ(music.transform()->parent(), &bonuses.musicPool->transform());
    EXPECT_TRUE(music.inPool);
}

// --- Random positions --------------------------------------------------------------------

TEST_F(GameControllerTest, RandomPositionsDrawSideThenXThenY) {
    Fish& fish = PoolFish<FishSimple>("Simple");
    Drifter& drifter = engine::GameObject::Create("Drifter")->AddComponent<Drifter>();
    gillwick::FishSchool& school = PoolSchool("School");
    gillwick::FishSchoolMusic& music = PoolSchool<gillwick::FishSchoolMusic>("Music");
    AddRule<FishSimple>(0, {0, 0, 0});
    StartLevel();
    // Walls: right wall x in [10, 11], top wall y from 6, bottom wall up to -6. Fish and the
    // schools' first fish are 1 x 1; the schools stray 0.5.
    struct Case {
        const char* what;
        bool finish;
        MovableObject* swimmer;
        float x;
    };
    // Distances from the centre, measured from the wall's far edge at 11. The fish starts at 11 +
    // 0.5 and finishes at 11 + 1 / 1.5, about 11.67. The school finishes 0.5 further out, at about
    // 12.17. A drifter is given no room at all, and neither is a music school at its start.
    const Case sides[] = {
        {"fish start", false, &fish, 11.5f},
        {"fish finish", true, &fish, 11.0f + 1 / 1.5f},
        {"drifter start", false, &drifter, 11.0f},
        {"drifter finish", true, &drifter, 11.0f},
        {"school start", false, &school, 11.5f},
        {"school finish", true, &school, 11.5f + 1 / 1.5f},
        {"music school start", false, &music, 11.0f},
        {"music school finish", true, &music, 11.5f + 1 / 1.5f},
    };
    struct Inside {
        const char* what;
        MovableObject* swimmer;
        float x;
        float y;
    };
    // Greatest distances from the centre. The fish stays a full width inside the wall, 10 - 1 = 9,
    // and half a height inside the top, 6 - 0.5 = 5.5. The drifter and the music school may use
    // the whole area.
    const Inside insides[] = {
        {"fish", &fish, 9.0f, 5.5f},
        {"drifter", &drifter, 10.0f, 6.0f},
        {"school", &school, 9.0f, 5.5f},
        {"music school", &music, 10.0f, 6.0f},
    };
    bool sawLeft = false;
    bool sawRight = false;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        // The upper bound of a whole-number draw is excluded, so this is 0 for the left side or 1
        // for the right.
        const int side = engine::Random::Range(0, 2);
        const float y = engine::Random::Range(6.0f, -6.0f);
        const float sign = side == 1 ? 1.0f : -1.0f;
        sawLeft = sawLeft || side == 0;
        sawRight = sawRight || side == 1;
        for (const Case& c : sides) {
            // Seeded again before each call, so each swimmer meets the same draws whatever the
            // ones before it used up.
            engine::Random::InitState(seed);
            const engine::Vec3 at = c.finish ? controller->getRandomFishFinishPosition(c.swimmer)
                                             : controller->getRandomFishStartPosition(c.swimmer);
            EXPECT_FLOAT_EQ(at.x, sign * c.x) << c.what << ", seed " << seed;
            EXPECT_FLOAT_EQ(at.y, y) << c.what << ", seed " << seed;
            EXPECT_FLOAT_EQ(at.z, c.swimmer->transform()->position().z) << c.what;
        }
        for (const Inside& c : insides) {
            engine::Random::InitState(seed);
            const float goX = engine::Random::Range(-c.x, c.x);
            const float goY = engine::Random::Range(-c.y, c.y);
            engine::Random::InitState(seed);
            const engine::Vec3 goTo = controller->getRandomFishGoToPosition(c.swimmer);
            EXPECT_FLOAT_EQ(goTo.x, goX) << c.what << ", seed " << seed;
            EXPECT_FLOAT_EQ(goTo.y, goY) << c.what << ", seed " << seed;
        }
    }
    // Guards the test itself: if the eight seeds all gave one side, the other would go unchecked.
    EXPECT_TRUE(sawLeft && sawRight);
}

// --- Arrival -----------------------------------------------------------------------------

class ArrivalTest : public GameControllerTest {
  protected:
    // Starts the level, so a test calls it once and before anything that needs a running
    // controller. The row has zero limits: the kind is known, but nothing is spawned beside the
    // swimmer.
    Fish& Swimmer() {
        Fish& fish = PoolFish<AnchoredFish>("Swimmer");
        AddRule<AnchoredFish>(0, {0, 0, 0});
        StartLevel();
        PutOnStage(fish, {2.0f, 1.0f, FISH_DEPTH});
        return fish;
    }

    // Frames until the swimmer is let go again, at most `limit`.
    int FramesUntilResumed(const Fish& fish, int limit) {
        int frames = 0;
        while (fish.waited && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ArrivalTest, ThePauseIsTheWaitTimeRoundedUpToWholeSteps) {
    struct Case {
        float waitTime;
        double pause;
    };
    const Case cases[] = {{0.2f, 0.3}, {0.3f, 0.3}, {0.31f, 0.45}, {3.0f, 3.0}};
    Fish& fish = Swimmer();
    for (const Case& c : cases) {
        // Puts the fish on hold first; otherwise the count below would end at 0 frames.
        fish.Wait();
        controller->StartRoutine(controller->SetRandomWait(&fish, c.waitTime));
        EXPECT_EQ(FramesUntilResumed(fish, 1000), Frames(c.pause)) << "wait " << c.waitTime;
        EXPECT_TRUE(fish.go);
    }
}

// Fixes the order of the draws at an arrival: the short wait, a one in five chance of a longer
// wait that replaces it, the chance to leave, then x and y of the next point.
TEST_F(ArrivalTest, AnArrivalDrawsTheWaitThenTheWayOn) {
    Fish& fish = Swimmer();
    // One seed with the short pause and one with the long one.
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t seed = 1; seeds.size() < 2 && seed < 100; ++seed) {
        engine::Random::InitState(seed);
        engine::Random::Range(0.2f, 0.8f);
        const bool longPause = engine::Random::Range(0, 5) == 0;
        // While the list is empty this accepts only a long pause, and after that only a short one.
        // The seeds are thus stored long first, then short.
        if (longPause == seeds.empty()) {
            seeds.push_back(seed);
        }
    }
    ASSERT_EQ(seeds.size(), 2u);
    for (std::uint64_t seed : seeds) {
        // With 2 the leaving draw gives 0 or 1, which is too low to leave, so the swimmer is
        // certain to get another point.
        fish.moveCount = 2;
        engine::Random::InitState(seed);
        float waitTime = engine::Random::Range(0.2f, 0.8f);
        if (engine::Random::Range(0, 5) == 0) {
            waitTime = engine::Random::Range(0.7f, 3.0f);
        }
        // The result is not needed, but the draw must be made: without it x and y would be taken
        // one draw too early.
        engine::Random::Range(0, 2);
        const float x = engine::Random::Range(-9.0f, 9.0f);
        const float y = engine::Random::Range(-5.5f, 5.5f);

        // Upright, its collider spans exactly 1 x 1.
        fish.transform()->SetRotation(engine::Quat::Identity());
        engine::Random::InitState(seed);
        engine::Events::Raise(gillwick::GameEvents::ON_POSITION, fish.gameObject());

        EXPECT_TRUE(fish.waited);
        EXPECT_FALSE(fish.finish);
        EXPECT_EQ(fish.moveCount, 3);
        EXPECT_EQ(fish.newPosition, (engine::Vec3{x, y, FISH_DEPTH})) << "seed " << seed;
        const int frames = FramesUntilResumed(fish, 1000);
        // The exact end depends on rounding up to whole steps, so a range is checked. A wait of
        // 0.5 lasts 0.6 s, which is 36 frames and lies between 30 and 40.
        EXPECT_GE(frames, Frames(waitTime)) << "seed " << seed << ", wait " << waitTime;
        EXPECT_LE(frames, Frames(waitTime + 0.15) + 1) << "seed " << seed;
    }
}

// The swimmer leaves when a draw from 0 up to but not including moveCount gives 3 or more. With 3
// the highest draw is 2, so it stays; with 4 it leaves on one value in four, and with 10 on seven
// in ten.
TEST_F(ArrivalTest, ASwimmerLeavesOnlyAfterItsThirdPoint) {
    Fish& fish = Swimmer();
    for (int moveCount : {0, 1, 2, 3, 4, 10}) {
        int left = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // An arrival changes all three fields. A finish left over from the last seed would
            // make the next arrival count as the exit and send the fish to the pool.
            fish.finish = false;
            fish.waited = false;
            fish.moveCount = moveCount;
            engine::Random::InitState(seed);
            engine::Random::Range(0.2f, 0.8f);
            // The longer wait costs one more draw, so it has to be repeated here under the same
            // condition for the leaving draw to line up.
            if (engine::Random::Range(0, 5) == 0) {
                engine::Random::Range(0.7f, 3.0f);
            }
            const bool leaves = engine::Random::Range(0, moveCount) >= 3;

            engine::Random::InitState(seed);
            engine::Events::Raise(gillwick::GameEvents::ON_POSITION, fish.gameObject());

            EXPECT_EQ(fish.finish, leaves) << "moveCount " << moveCount << ", seed " << seed;
            left += fish.finish ? 1 : 0;
        }
        if (moveCount <= 3) {
            EXPECT_EQ(left, 0) << "moveCount " << moveCount;
        } else {
            // Over 40 seeds both outcomes have to occur, or the comparison for each seed would
            // have covered one branch only.
            EXPECT_GT(left, 0) << "moveCount " << moveCount;
            EXPECT_LT(left, 40) << "moveCount " << moveCount;
        }
    }
}

TEST_F(ArrivalTest, ArrivingAtTheExitReturnsTheFishToThePool) {
    Fish& fish = Swimmer();
    // Marks the point just reached as the way out, so the same event now ends the trip instead of
    // choosing another point.
    fish.finish = true;

    engine::Events::Raise(gillwick::GameEvents::ON_POSITION, fish.gameObject());

    EXPECT_TRUE(InPool(fish));
    EXPECT_FALSE(OnStage(fish));
}

TEST_F(ArrivalTest, AnArrivalOfSomethingThatDoesNotSwimIsIgnored) {
    // Called for the running level only; the fish itself plays no part.
    Swimmer();
    engine::Events::Raise(gillwick::GameEvents::ON_POSITION, leftWall->gameObject());
    EXPECT_TRUE(errors.empty());
}

// --- Eat resolution ----------------------------------------------------------------------

class EatTest : public GameControllerTest {
  protected:
    EatTest() {
        simple = &PoolFish<FishSimple>("Simple");
        gold = &PoolFish<FishGold>("Gold");
        cock = &PoolFish<FishCock>("Cock");
        dark = &PoolFish<FishDark>("Dark");
        freeze = &PoolFish<gillwick::FreezeFish>("Freeze", ObjectTypes::EnemyWithDebuff);
        // Longer than the half second that the freeze test steps, so the player is still frozen
        // when the test looks.
        freeze->freezeTime = 1.0f;
        AddRule<FishSimple>(-1, {0, 0, 0});
        AddRule<FishGold>(1, {0, 0, 0});
        AddRule<FishCock>(2, {0, 0, 0});
        AddRule<FishDark>(2, {0, 0, 0});
        AddRule<gillwick::FreezeFish>(0, {0, 0, 0}, ObjectTypes::EnemyWithDebuff);
        // Row 1 is the gold fish, as the rows stand in the order they were added. Its 5 points are
        // what the meal test expects as growth.
        rules->rules[1].score = 5;
        engine::GameObject& object = PrepareLevel();
        combo = &object.AddComponent<gillwick::ComboController>();
        combo->comboCD = 2.0f;
        auto& targets = object.AddComponent<gillwick::HungryRules>();
        // Far above the 5 points of a meal, so no test grows a level by accident and shifts who
        // may eat whom.
        targets.nextLevelScore = {100, 100, 100};
        growth = &object.AddComponent<gillwick::HungryController>();
        growth->hr = &targets;
        growth->cc = combo;
        // The controllers refer to each other, and all the links are set before StartLevel so that
        // none is missing when the level begins to run.
        combo->gc = controller;
        growth->gc = controller;
        controller->comboController = combo;
        controller->hungryController = growth;
        StartLevel();
        Player().canEat = true;
        Player().tempLevel = 1;
        float x = -4.0f;
        // The cast gives the list a single element type, since freeze is held as its own class.
        // The fish end up two units apart, at x = -4, -2, 0, 2 and 4.
        for (Fish* fish : {simple, gold, cock, dark, static_cast<Fish*>(freeze)}) {
            PutOnStage(*fish, {x, 3.0f, FISH_DEPTH});
            x += 2.0f;
        }
    }

    // Two missions of the level: hunt gold fish, hunt freeze fish.
    void FileHuntMissions() {
        goldHunt = std::make_unique<gillwick::HuntQuest>(goldMission, goldScore, "FishGold", 1);
        freezeHunt =
            std::make_unique<gillwick::HuntQuest>(freezeMission, freezeScore, "FreezeFish", 2);
        controller->huntQuests = {goldHunt.get(), freezeHunt.get()};
    }

    // Stands in for the touch itself: the event names only the target, and the eater is understood
    // to be the player.
    void MainFishTouches(Fish& fish) {
        engine::Events::Raise(gillwick::GameEvents::ON_MAIN_FISH_EAT, fish.gameObject());
    }

    bool Dying(const Fish& fish) const { return fish.dying; }

    Fish* simple = nullptr;
    Fish* gold = nullptr;
    Fish* cock = nullptr;
    Fish* dark = nullptr;
    gillwick::FreezeFish* freeze = nullptr;
    gillwick::ComboController* combo = nullptr;
    gillwick::HungryController* growth = nullptr;
    platform::Score goldScore{"gold"};
    platform::Score freezeScore{"freeze"};
    platform::RecordMission goldMission{"m0", "m0", {}, "gold", 5};
    platform::RecordMission freezeMission{"m1", "m1", {}, "freeze", 5};
    // Declared after the scores and missions they are built from, so they are destroyed before
    // them.
    std::unique_ptr<gillwick::HuntQuest> goldHunt;
    std::unique_ptr<gillwick::HuntQuest> freezeHunt;
};

// The player is measured by tempLevel and may eat its own level, whereas enemies need a target
// that is strictly smaller. At 1 the player can therefore be eaten by a level 2 fish, and at 2 no
// longer.
TEST_F(EatTest, CanEatComparesGrowthLevels) {
    struct Case {
        const char* what;
        Fish* eater;
        Fish* target;
        int tempLevel;
        bool expected;
    };
    MainFish* player = &Player();
    const Case cases[] = {
        {"player at 1 eats level -1", player, simple, 1, true},
        {"player at 1 eats level 1", player, gold, 1, true},
        {"player at 1 does not eat level 2", player, cock, 1, false},
        {"level 2 eats the player at 1", cock, player, 1, true},
        {"level 2 does not eat the player at 2", cock, player, 2, false},
        {"level 2 does not eat level 2", cock, dark, 1, false},
        {"level 2 does not eat level 2, the other way", dark, cock, 1, false},
        {"level 2 eats level 1", cock, gold, 1, true},
        {"level 1 does not eat level 2", gold, cock, 1, false},
    };
    for (const Case& c : cases) {
        player->tempLevel = c.tempLevel;
        EXPECT_EQ(controller->CanEat(c.eater, c.target), c.expected) << c.what;
    }
}

TEST_F(EatTest, AParkedOrDyingFishIsNeverEaten) {
    gold->inPool = true;
    EXPECT_FALSE(controller->CanEat(&Player(), gold));
    // Cleared again so that the next refusal can only come from canEat.
    gold->inPool = false;
    gold->canEat = false;
    EXPECT_FALSE(controller->CanEat(&Player(), gold));
    EXPECT_FALSE(controller->CanEat(cock, gold));
}

// AnchoredFish has no row in this fixture. The simple fish, at level -1 the smallest on the stage,
// would be food for any enemy above it, so the stray is refused for its missing row alone.
TEST_F(EatTest, AKindWithoutARowNeitherEatsNorIsEaten) {
    Fish& stray = PoolFish<AnchoredFish>("Stray");
    PutOnStage(stray, {0.0f, 0.0f, FISH_DEPTH});

    EXPECT_FALSE(controller->CanEat(&Player(), &stray));
    EXPECT_FALSE(controller->CanEat(&stray, simple));
}

// The missions, the combo and the growth are credited at the touch, while the fish reaches the
// pool only when the shrinking is over.
TEST_F(EatTest, AMealShrinksTheFishIntoTheMouthAndReturnsItToThePool) {
    FileHuntMissions();

    MainFishTouches(*gold);

    EXPECT_TRUE(Dying(*gold));
    EXPECT_FALSE(gold->canEat);
    // The eat effect plays at the meal, detached from its pool.
    EXPECT_EQ(comics->transform().childCount(), 1);
    EXPECT_EQ(goldScore.GetTempScore(), 1.0);
    EXPECT_EQ(freezeScore.GetTempScore(), 0.0);
    EXPECT_EQ(combo->comboCount, 1);
    EXPECT_FLOAT_EQ(growth->currentScore, 5.0f);

    Step(FPS / 2);
    EXPECT_TRUE(InPool(*gold));
    EXPECT_FALSE(OnStage(*gold));
    // The effect has played out by now and is back, which makes the pool's two effects complete
    // again.
    Step(FPS / 2);
    EXPECT_EQ(comics->transform().childCount(), 2);
}

// The cock is level 2 and the player is at 1, so the touch must leave no trace: no death, no
// effect and no combo.
TEST_F(EatTest, AFishTooBigForThePlayerIsLeftAlone) {
    FileHuntMissions();

    MainFishTouches(*cock);

    EXPECT_FALSE(Dying(*cock));
    EXPECT_TRUE(cock->canEat);
    EXPECT_EQ(comics->transform().childCount(), 2);
    EXPECT_EQ(combo->comboCount, 0);
}

TEST_F(EatTest, EatingAFreezeFishCountsItAndFreezesThePlayerAfterTheMeal) {
    FileHuntMissions();
    // No level test: the player at growth level 0 still eats it.
    Player().tempLevel = 0;

    MainFishTouches(*freeze);
    EXPECT_TRUE(Dying(*freeze));
    EXPECT_EQ(freezeScore.GetTempScore(), 1.0);
    EXPECT_EQ(comics->transform().childCount(), 2) << "no eat effect";
    EXPECT_EQ(combo->comboCount, 0) << "no combo";
    EXPECT_FLOAT_EQ(growth->currentScore, 0.0f) << "no growth";

    // The freeze belongs to the end of the meal, so the shrinking has to run out before it is
    // checked.
    Step(FPS / 2);
    EXPECT_TRUE(InPool(*freeze));
    EXPECT_TRUE(Player().freezed);
}

TEST_F(EatTest, AGhostPassesThroughAFreezeFish) {
    FileHuntMissions();
    Player().isGhost = true;

    MainFishTouches(*freeze);
    // The meal and the freeze would show up late, so time has to pass before their absence means
    // anything.
    Step(FPS / 2);

    EXPECT_FALSE(Dying(*freeze));
    EXPECT_FALSE(InPool(*freeze));
    EXPECT_EQ(freezeScore.GetTempScore(), 0.0);
    EXPECT_FALSE(Player().freezed);
}

TEST_F(EatTest, EnemiesEatSmallerEnemiesOnly) {
    // The list holds the eater first and the target second. This pair has equal levels, and the
    // next one has the smaller fish as the eater; neither may lead to a meal.
    engine::Events::Raise(gillwick::GameEvents::ON_FISH_EAT, std::vector<Fish*>{cock, dark});
    engine::Events::Raise(gillwick::GameEvents::ON_FISH_EAT, std::vector<Fish*>{gold, cock});
    EXPECT_FALSE(Dying(*dark));
    EXPECT_FALSE(Dying(*cock));

    engine::Events::Raise(gillwick::GameEvents::ON_FISH_EAT, std::vector<Fish*>{cock, gold});
    EXPECT_TRUE(Dying(*gold));
    Step(FPS / 2);
    EXPECT_TRUE(InPool(*gold));
    // That log line is kept for the player being eaten, so a meal among enemies must not write it.
    EXPECT_EQ(Count("EAT"), 0);
}

// The death is split in two: the log line and the loss of canEat come at the bite, the death event
// and the counters only once the shrinking is done.
TEST_F(EatTest, AnEnemyEatingThePlayerIsLoggedAndEndsInADeath) {
    engine::Events::Raise(gillwick::GameEvents::ON_FISH_EAT, std::vector<Fish*>{cock, &Player()});

    EXPECT_EQ(Count("EAT"), 1);
    EXPECT_FALSE(Player().canEat);
    EXPECT_TRUE(deathsHeard.empty()) << "the player dies at the end of the shrinking";
    Step(FPS);

    EXPECT_EQ(deathsHeard, (std::vector<int>{1}));
    EXPECT_EQ(Player().dieCount, 1);
    EXPECT_EQ(controller->dieCount, 1);
    EXPECT_FALSE(Player().inPool) << "the player's fish never goes to the pool";
    const auto reports = LevelReports();
    // Searched for rather than expected at a fixed place, because the level sends other reports as
    // well.
    EXPECT_NE(std::find(reports.begin(), reports.end(),
                        platform::AnalyticsParameters{{"die_by", "FishCock"}}),
              reports.end());
    EXPECT_NE(
        std::find(reports.begin(), reports.end(), platform::AnalyticsParameters{{"die_count", 1}}),
        reports.end());
}

// The controller's count rises once for DIE_ANALYTIC and once for the death itself, giving 2,
// while the player's own count and the event stay at 1.
TEST_F(EatTest, ADeathByADangerCountsTwiceForAnalytics) {
    Player().cloud->SetEnabled(true);

    engine::Events::Raise(gillwick::GameEvents::DIE_ANALYTIC);
    // The cast sends the argument as a MovableObject pointer, the type this event is raised with,
    // and not as a MainFish pointer.
    engine::Events::Raise(gillwick::GameEvents::KILL_ENEMY, static_cast<MovableObject*>(&Player()));

    EXPECT_EQ(controller->dieCount, 2);
    EXPECT_EQ(Player().dieCount, 1);
    EXPECT_EQ(deathsHeard, (std::vector<int>{1}));
    EXPECT_FALSE(Player().cloud->gameObject()->activeSelf());
}

// One player to try on the jellyfish: which template it comes from, whether it is a ghost, and
// whether the jellyfish must be eaten.
struct JellyfishCase {
    const char* what;
    bool nemo;
    bool ghost;
    bool eats;
};

class JellyfishTest : public GameControllerTest,
                      public ::testing::WithParamInterface<JellyfishCase> {};

TEST_P(JellyfishTest, OnlyTheNemoCharacterEatsAJellyfish) {
    // Chosen before StartLevel, since the level start already needs the player's fish.
    nemoTemplate = GetParam().nemo;
    engine::GameObject* object = engine::GameObject::Create("Medusa");
    object->transform().SetPosition({3.0f, 0.0f, 0.0f});
    auto& medusa = object->AddComponent<gillwick::Medusa>();
    object->AddComponent<gillwick::TypeDefinition>().typeOfThisObject = ObjectTypes::Danger;
    StartLevel();
    Player().isGhost = GetParam().ghost;

    engine::Events::Raise(gillwick::GameEvents::ON_MAIN_FISH_EAT, object);
    Step(FPS / 2);

    // A meal is read from the size: eaten, the picture has shrunk below half its scale after half
    // a second, otherwise it has not.
    EXPECT_EQ(medusa.armature->localScale().x < 0.5f, GetParam().eats) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Characters, JellyfishTest,
                         ::testing::Values(JellyfishCase{"the first fish", false, false, false},
                                           JellyfishCase{"Nemo", true, false, true},
                                           JellyfishCase{"Nemo as a ghost", true, true, false}));

// --- Second chance -----------------------------------------------------------------------

TEST_F(GameControllerTest, TheSecondChanceRevivesAtTheCentreWithTheOldSizeAndBlinks) {
    StartLevel();
    MainFish& player = Player();
    // A place off the centre with a depth of its own: the revival has to reset x and y but keep
    // 0.25.
    player.transform()->SetPosition({6.0f, -3.0f, 0.25f});
    player.lastScale = {1.5f, 1.5f, 1.5f};
    // Tiny, as the shrinking of a death leaves it. The size to return to is the one in lastScale.
    player.armature->SetLocalScale({0.05f, 0.05f, 0.05f});
    player.SetMouthInactive();
    engine::SpriteRenderer& body = *player.objRenderer;
    // The fish is drawn in more pictures than its body: a tail that shows, and an overlay that
    // is hidden and must stay so.
    engine::GameObject* armature = player.armature->gameObject();
    auto& tail = engine::GameObject::Create("Tail", &armature->transform())
                     ->AddComponent<engine::SpriteRenderer>();
    auto& overlay = engine::GameObject::Create("Overlay", &armature->transform())
                        ->AddComponent<engine::SpriteRenderer>();
    overlay.SetEnabled(false);

    engine::Events::Raise(gillwick::GameEvents::ON_SAVE_ME_SUCCESFULL);

    EXPECT_EQ(player.transform()->position(), (engine::Vec3{0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(player.armature->localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(player.growthParticle->isPlaying());
    EXPECT_EQ(controller->saveCount, 1);
    const auto reports = LevelReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (platform::AnalyticsParameters{{"res_count", 1}}));

    int flips = 0;
    // Read after the event, so the first flip is already contained in it.
    bool shown = body.enabled();
    // Runs 126 - 1 = 125 frames and checks before each step, so the last look is taken while the
    // blinking still lasts. With 14 flips in 2.1 s, one comes every 0.15 s, or 9 frames, and the
    // even number ends on the state it began with.
    for (int frame = 0; frame < Frames(2.1) - 1; ++frame) {
        EXPECT_FALSE(player.canEat) << "frame " << frame;
        EXPECT_EQ(player.mouth->gameObject()->layer(), Fish::INACTIVE_MOUTH_LAYER);
        EXPECT_EQ(tail.enabled(), body.enabled()) << "the whole fish blinks, frame " << frame;
        EXPECT_FALSE(overlay.enabled()) << "frame " << frame;
        flips += body.enabled() != shown ? 1 : 0;
        shown = body.enabled();
        Step();
    }
    EXPECT_FALSE(player.canEat);
    // Two more steps pass the 126th frame with one to spare.
    Step(2);
    EXPECT_TRUE(player.canEat);
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(tail.enabled());
    EXPECT_FALSE(overlay.enabled());
    EXPECT_EQ(player.mouth->gameObject()->layer(), MainFish::MAIN_MOUTH_LAYER);
    // The first flip happens at once, so 13 of the 14 are seen between frames.
    EXPECT_EQ(flips, 13);
}

// --- Level end ---------------------------------------------------------------------------

TEST_F(GameControllerTest, TheLevelEndsSevenSecondsAfterTheLastLevelFillsAndOnlyOnce) {
    Fish& edible = PoolFish<AnchoredFish>("Edible");
    Fish& spare = PoolFish<AnchoredFish>("Spare");
    // One fish at a time: the first goes out and the spare stays behind, ready to betray any
    // spawning after the win.
    AddRule<AnchoredFish>(0, {1, 1, 1});
    StartLevel();
    ASSERT_TRUE(OnStage(edible));
    ASSERT_TRUE(edible.canEat);

    engine::Events::Raise(gillwick::GameEvents::ON_LEVEL_END);

    EXPECT_TRUE(controller->isLevelComplete);
    EXPECT_TRUE(controller->startEndLevelBonus);
    EXPECT_FALSE(Player().canEat);
    // The stage fish are parked at the pool but stay listed on the stage.
    EXPECT_TRUE(edible.inPool);
    EXPECT_EQ(edible.transform()->position(), (engine::Vec3{POOL_AT.x, POOL_AT.y, FISH_DEPTH}));
    EXPECT_EQ(edible.transform()->parent(), &stage->transform());
    EXPECT_TRUE(OnStage(edible));
    EXPECT_EQ(edible.mouth->gameObject()->layer(), Fish::INACTIVE_MOUTH_LAYER);

    Step(Frames(3.0));
    // Raised at frame 180. If it started a wait of its own, a finish would come at frame 600.
    engine::Events::Raise(gillwick::GameEvents::ON_LEVEL_END);
    // Brings the total to 418 frames, two short of the end; the next two steps reach 420.
    Step(Frames(4.0) - 2);
    EXPECT_EQ(finishedHeard, 0);
    Step(2);
    EXPECT_EQ(finishedHeard, 1);
    // Runs on to frame 660, past the point where a second finish would have come.
    Step(Frames(4.0));
    EXPECT_EQ(finishedHeard, 1);
    EXPECT_FALSE(OnStage(spare)) << "nothing spawns once the level is won";
}

TEST_F(GameControllerTest, TheLevelEndWaitsWhilePlayIsFrozen) {
    StartLevel();
    engine::Events::Raise(gillwick::GameEvents::ON_LEVEL_END);

    engine::Time::SetTimeScale(0.0f);
    // Ten seconds of frames would be more than enough for the 7 s wait if it did not follow the
    // scaled time.
    Step(Frames(10.0));
    EXPECT_EQ(finishedHeard, 0);

    // Needed for the wait to go on, and also to leave normal speed behind, as the scale is set on
    // the engine and not on this scene. The check above is an EXPECT, so this line is reached even
    // when it fails.
    engine::Time::SetTimeScale(1.0f);
    Step(Frames(7.0) + 1);
    EXPECT_EQ(finishedHeard, 1);
}

}  // namespace
}  // namespace level_test
