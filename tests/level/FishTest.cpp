/*
 * Checks a single fish's states and how they combine: dying, layers, freezing, stunning, rooting,
 * biting and swim animation. Most tests take a fish that is already swimming from SwimmingFish,
 * change its state with one call, and then step frames to see what follows. Immediate effects are
 * checked before the first Step, timed ones after it. Dying and the freeze debuff run over several
 * frames, so their tests count frames at 60 per second. Events arrive in `heard` and reported
 * problems in `errors`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/FishCandy.h"
#include "level/FishFixture.h"
#include "level/FishGold.h"
#include "level/FreezeFish.h"
#include "level/MushroomFish.h"
#include "level/NemoFish.h"

namespace {

using engine::Vec3;
using gillwick::Fish;
using gillwick::FishGold;
using gillwick::FreezeFish;
using gillwick::MainFish;

class FishTest : public level_test::FishFixture {
  protected:
    // The mouth is a separate object with a layer of its own, apart from the layer of the fish's
    // body.
    int MouthLayer(const Fish& fish) const { return fish.mouth->gameObject()->layer(); }
};

// A school's stand-in: the swimmer that carries its members along, here held in place.
class School : public gillwick::MovableObject {
  public:
    void AutoMove() override {}
};

// Where the eater's mouth is when a fish is eaten.
enum class Eater { FishMouth, Danger };

struct DyingCase {
    const char* name;
    Eater eater;
    // Expected lines in order: the kill comes first, and the eater is told after it.
    std::vector<std::string> events;
};

class FishDyingTest : public FishTest, public ::testing::WithParamInterface<DyingCase> {};

TEST_P(FishDyingTest, ShrinksIntoTheMouthThenKillsOnceAndTellsTheEater) {
    const DyingCase& c = GetParam();
    // A depth of 2, unlike either eater's, lets the test see that the pull toward the mouth leaves
    // z alone.
    auto& prey = SwimmingFish<FishGold>("Prey", {0, 0, 2});
    engine::GameObject* from = nullptr;
    if (c.eater == Eater::FishMouth) {
        // Its mouth is 0.7 in front of it: at (0.3, 0.1).
        auto& shark = SwimmingFish<gillwick::FishCandy>("Eater", {-0.4f, 0.1f, 0});
        // A fish is passed by its mouth object, not its root; this is how the dying fish comes to
        // credit an eater.
        from = shark.mouth->gameObject();
    } else {
        // The box stands where the shark's mouth would be, so one set of position checks serves
        // both cases.
        from = &MakeBox("Bomb", {0.3f, 0.1f, 0});
    }

    // The routine runs up to its first wait at once, so the prey is inedible and its mouth off
    // before any frame passes.
    prey.StartRoutine(prey.Die(from));
    EXPECT_FALSE(prey.canEat);
    EXPECT_EQ(MouthLayer(prey), Fish::INACTIVE_MOUTH_LAYER);
    // Two seconds, far beyond the 15 or so frames a death takes, so a second kill would show up in
    // `heard`.
    Step(120);

    EXPECT_EQ(heard, c.events);
    EXPECT_LE(Vec3::Distance(scaleAtKill, prey.dieScale), 0.01f);
    Vec3 at = prey.transform()->position();
    EXPECT_NEAR(at.x, 0.3f, 1e-4f);
    EXPECT_NEAR(at.y, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 2.0f) << "the dying fish keeps its own depth";
}

INSTANTIATE_TEST_SUITE_P(
    Eaters, FishDyingTest,
    ::testing::Values(
        DyingCase{"EatenByAFish", Eater::FishMouth, {"KillEnemy:Prey", "PostKill:Eater>Prey"}},
        DyingCase{"KilledByADanger", Eater::Danger, {"KillEnemy:Prey"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishTest, DyingTakesFifteenFramesOfShrinkingFromFullSize) {
    auto& prey = SwimmingFish<FishGold>("Prey", {0, 0, 0});
    // At 3 units the box is further than the 1.25 units the prey covers while shrinking, so it is
    // still moving when it is killed.
    engine::GameObject& bomb = MakeBox("Bomb", {3, 0, 0});
    prey.StartRoutine(prey.Die(&bomb));
    // 0.95 * sqrt(3) of scale to lose at 7 per second: 15 steps, the last one a snap.
    Step(13);
    // StartRoutine already made the first step, so 13 frames bring it to 14. These remove 14 x 7 /
    // 60 = 1.633 of about 1.645, leaving 0.012, just above the 0.01 limit.
    EXPECT_GT(Vec3::Distance(prey.armature->localScale(), prey.dieScale), 0.01f);
    Step();
    EXPECT_EQ(prey.armature->localScale(), prey.dieScale);
    EXPECT_TRUE(heard.empty()) << "the kill comes once the next frame finds the scale reached";
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"KillEnemy:Prey"}));
    // 5 x base speed toward the box: 15 steps of 1/12 unit.
    EXPECT_NEAR(prey.transform()->position().x, 15.0f * 5.0f / 60.0f, 1e-3f);
}

TEST_F(FishTest, EaterWithoutABoxStillKillsAndSaysWhatIsWrong) {
    auto& prey = SwimmingFish<FishGold>("Prey", {1, 1, 0});
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    prey.StartRoutine(prey.Die(bare));
    Step(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"KillEnemy:Prey"}));
    // With no box there is no point to swim to, so the prey shrinks where it is.
    EXPECT_EQ(prey.transform()->position(), (Vec3{1, 1, 0}));
    // Fatal, because errors.back() needs at least one entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("'Bare' has no BoxCollider2D"), std::string::npos)
        << errors.back();
}

// Within the known levels the body layer is 20 + 2 * level and the mouth layer is one above it:
// level -1 gives 18 and 19, level 3 gives 26 and 27.
struct LayerCase {
    int level;
    int body;
    int mouth;
};

class FishLayerTest : public FishTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(FishLayerTest, LevelPlacesBodyAndActiveMouth) {
    const LayerCase& c = GetParam();
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    // Gives the fish known layers, 22 and 23, for an unknown level to fall back on.
    fish.SetLayer(1);
    // Moves the body off its layer by hand. Even an unknown level must put it back, so case 4
    // expects 22 on the object and not 3.
    fish.gameObject()->SetLayer(3);

    fish.SetLayer(c.level);
    EXPECT_EQ(fish.baseBodyLayer, c.body);
    EXPECT_EQ(fish.basyMouthLayer, c.mouth);
    EXPECT_EQ(fish.gameObject()->layer(), c.body);
    // The mouth takes its level's layer when made active, so the layer is read after this call.
    fish.SetMouthActive();
    EXPECT_EQ(MouthLayer(fish), c.mouth);
    fish.SetMouthInactive();
    EXPECT_EQ(MouthLayer(fish), 16);
}

// Levels outside -1..3 keep the layers of level 1 set before.
INSTANTIATE_TEST_SUITE_P(Levels, FishLayerTest,
                         ::testing::Values(LayerCase{-1, 18, 19}, LayerCase{0, 20, 21},
                                           LayerCase{1, 22, 23}, LayerCase{2, 24, 25},
                                           LayerCase{3, 26, 27}, LayerCase{4, 22, 23},
                                           LayerCase{-2, 22, 23}));

TEST_F(FishTest, FreezingRootsTheFishAndShowsTheFrozenOverlayUntilThawed) {
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    // Gives the fish a leg to swim, so that the loss of `go` and its return after thawing can both
    // be seen.
    fish.GoTo({8, 0, 0});
    fish.SetFreeze(true);
    EXPECT_TRUE(fish.freezed);
    EXPECT_FALSE(fish.go);
    EXPECT_EQ(MouthLayer(fish), Fish::INACTIVE_MOUTH_LAYER);
    EXPECT_FLOAT_EQ(fish.animator->speed, 0.0f);
    EXPECT_TRUE(fish.growthParticle->isPlaying());
    EXPECT_TRUE(fish.objRenderer->enabled());
    EXPECT_EQ(fish.objRenderer->sprite(), "frozen.svg");
    // Read after the freeze, then compared half a second later.
    Vec3 frozenAt = fish.transform()->position();
    Step(30);
    EXPECT_EQ(fish.transform()->position(), frozenAt);

    fish.SetFreeze(false);
    EXPECT_FALSE(fish.freezed);
    // The fish swims on by itself; thawing needs no second GoTo.
    EXPECT_TRUE(fish.go);
    EXPECT_EQ(MouthLayer(fish), fish.basyMouthLayer);
    EXPECT_FLOAT_EQ(fish.animator->speed, 1.0f);
    EXPECT_FALSE(fish.objRenderer->enabled());
    EXPECT_EQ(fish.objRenderer->sprite(), "normal.svg");
}

TEST_F(FishTest, StunPlaysOverTheTopOfTheBodyAndRootsTheFish) {
    auto& fish = SwimmingFish<FishGold>("Gold", {2, 1, 0});
    fish.GoTo({8, 1, 0});
    fish.SetStun(true);
    EXPECT_TRUE(fish.stunned);
    EXPECT_FALSE(fish.go);
    EXPECT_TRUE(fish.stun->isPlaying());
    // The body's renderer is 1 x 0.5 around the fish's position.
    Vec3 at = fish.stun->transform()->position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    // The top edge is the fish's y of 1 plus half the height of 0.5.
    EXPECT_NEAR(at.y, 1.25f, 1e-4f);
    EXPECT_EQ(MouthLayer(fish), Fish::INACTIVE_MOUTH_LAYER);

    fish.SetStun(false);
    EXPECT_FALSE(fish.stunned);
    EXPECT_TRUE(fish.go);
    EXPECT_FALSE(fish.stun->isPlaying());
    EXPECT_EQ(MouthLayer(fish), fish.basyMouthLayer);
}

// A repeated state call, made after the state was tampered with to see whether it runs again.
enum class Repeat { FreezeFrozen, ThawThawed, StunStunned, UnstunUnstunned };

struct RepeatCase {
    const char* name;
    // Names both the state to prepare and the call to repeat in it.
    Repeat call;
};

class FishRepeatTest : public FishTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(FishRepeatTest, CallForTheStateTheFishIsInChangesNothing) {
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    fish.GoTo({8, 0, 0});
    // Brings the fish into the state first. The two release cases need nothing, as a swimming fish
    // is neither frozen nor stunned.
    switch (GetParam().call) {
        case Repeat::FreezeFrozen:
            fish.SetFreeze(true);
            break;
        case Repeat::StunStunned:
            fish.SetStun(true);
            break;
        case Repeat::ThawThawed:
        case Repeat::UnstunUnstunned:
            break;
    }
    bool go = fish.go;
    int mouthLayer = MouthLayer(fish);
    // 0.3 is neither the 0 of a frozen fish nor the 1 of a thawed one, and the particle effect is
    // one that freezing starts. If the repeated call did its work again, these values would be
    // overwritten.
    fish.animator->speed = 0.3f;
    fish.growthParticle->Stop();

    switch (GetParam().call) {
        case Repeat::FreezeFrozen:
            fish.SetFreeze(true);
            break;
        case Repeat::ThawThawed:
            fish.SetFreeze(false);
            break;
        case Repeat::StunStunned:
            fish.SetStun(true);
            break;
        case Repeat::UnstunUnstunned:
            fish.SetStun(false);
            break;
    }
    EXPECT_EQ(fish.go, go);
    EXPECT_EQ(MouthLayer(fish), mouthLayer);
    EXPECT_FLOAT_EQ(fish.animator->speed, 0.3f);
    EXPECT_FALSE(fish.growthParticle->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(States, FishRepeatTest,
                         ::testing::Values(RepeatCase{"FreezeFrozen", Repeat::FreezeFrozen},
                                           RepeatCase{"ThawThawed", Repeat::ThawThawed},
                                           RepeatCase{"StunStunned", Repeat::StunStunned},
                                           RepeatCase{"UnstunUnstunned", Repeat::UnstunUnstunned}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lifting a root must not start a fish that had no leg to swim: `go` stays false.
TEST_F(FishTest, RootingAParkedFishLeavesItParked) {
    auto& fish = MakeFish<FishGold>("Gold");
    Step();
    fish.SetRoot(false);
    EXPECT_FALSE(fish.go);
}

TEST_F(FishTest, StopThawsButLeavesTheStunForTheJellyfishToLift) {
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    // Both states are set together so that Stop can be seen to treat them differently: the freeze
    // is lifted with its overlay, while the stunned flag stays and just its effect stops.
    fish.SetFreeze(true);
    fish.SetStun(true);
    fish.Stop();
    EXPECT_FALSE(fish.freezed);
    EXPECT_FALSE(fish.objRenderer->enabled());
    EXPECT_EQ(fish.objRenderer->sprite(), "normal.svg");
    EXPECT_TRUE(fish.stunned);
    EXPECT_FALSE(fish.stun->isPlaying());
    EXPECT_FLOAT_EQ(fish.animator->speed, 1.0f);
}

TEST_F(FishTest, SchoolMemberFollowsItsPlaceUnlessRooted) {
    engine::GameObject* schoolObject = engine::GameObject::Create("School");
    schoolObject->AddComponent<School>();
    auto& fish = MakeFish<FishGold>("Member");
    fish.transform()->SetParent(&schoolObject->transform());
    fish.inFishSchool = true;
    Step();
    // The place is relative to the school. From the local origin, (-1, 1) lies to the left and up,
    // which sets both turn flags.
    fish.GoToInSchool({-1, 1, 0});
    EXPECT_TRUE(fish.rotateLeft);
    EXPECT_TRUE(fish.rotateUp);
    // The test accepts a range of speeds, 1 to 2, and not one fixed value.
    EXPECT_GE(fish.speed, 1.0f);
    EXPECT_LE(fish.speed, 2.0f);

    fish.SetRoot(true);
    Step(10);
    EXPECT_EQ(fish.transform()->localPosition(), (Vec3{}));
    fish.SetRoot(false);
    // The way is about 1.41 units, some 85 frames at the lowest speed of 1, so 120 frames are
    // enough. The comparison is exact: the member must land on its place, not near it.
    Step(120);
    EXPECT_EQ(fish.transform()->localPosition(), (Vec3{-1, 1, 0}));
}

struct DebuffCase {
    const char* name;
    bool mushroom;
    bool freezes;
};

class FishFreezeDebuffTest : public FishTest, public ::testing::WithParamInterface<DebuffCase> {};

TEST_P(FishFreezeDebuffTest, FreezesTheEaterForTheFreezeTimeUnlessItIsTheMushroom) {
    const DebuffCase& c = GetParam();
    auto& debuff = SwimmingFish<FreezeFish>("Ice", {5, 5, 0});
    debuff.freezeTime = 1.0f;
    // The casts give both branches the common type MainFish&, which the conditional operator
    // needs.
    MainFish& eater = c.mushroom ? static_cast<MainFish&>(MakeMainFish<gillwick::MushroomFish>())
                                 : static_cast<MainFish&>(MakeMainFish<gillwick::NemoFish>());
    Step();

    debuff.ApplyDebuff(&eater);
    EXPECT_EQ(eater.freezed, c.freezes);
    EXPECT_EQ(eater.go, !c.freezes);
    // 54 frames are 0.9 seconds of the 1-second freeze; the 12 that follow make 1.1 seconds.
    // Keeping off the exact end leaves room for a frame more or less.
    Step(54);
    EXPECT_EQ(eater.freezed, c.freezes) << "still frozen just before the time is up";
    Step(12);
    EXPECT_FALSE(eater.freezed);
    EXPECT_TRUE(eater.go);
}

INSTANTIATE_TEST_SUITE_P(Eaters, FishFreezeDebuffTest,
                         ::testing::Values(DebuffCase{"Nemo", false, true},
                                           DebuffCase{"Mushroom", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishTest, FrozenSchoolMemberHoldsItsSchoolToo) {
    auto& debuff = SwimmingFish<FreezeFish>("Ice", {5, 5, 0});
    debuff.freezeTime = 0.5f;
    engine::GameObject* schoolObject = engine::GameObject::Create("School");
    auto& school = schoolObject->AddComponent<School>();
    // Set directly, so that the freeze has a moving school to hold and the thaw has something to
    // restore.
    school.go = true;
    auto& member = MakeFish<FishGold>("Member");
    // The parent transform and the inFishSchool flag are the only links this test makes between
    // member and school.
    member.transform()->SetParent(&schoolObject->transform());
    member.inFishSchool = true;
    Step();

    debuff.ApplyDebuff(&member);
    EXPECT_TRUE(member.freezed);
    EXPECT_FALSE(school.go);
    // 40 frames are about 0.67 seconds, past the freeze time of 0.5.
    Step(40);
    EXPECT_FALSE(member.freezed);
    EXPECT_TRUE(school.go);
}

TEST_F(FishTest, FreezeWaitsInGameTime) {
    auto& debuff = SwimmingFish<FreezeFish>("Ice", {5, 5, 0});
    debuff.freezeTime = 0.5f;
    auto& eater = SwimmingFish<FishGold>("Gold", {});
    debuff.ApplyDebuff(&eater);
    // At time scale 0 game time stands still. Two seconds' worth of frames pass, four times the
    // freeze time, and the fish must stay frozen.
    engine::Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_TRUE(eater.freezed);
    engine::Time::SetTimeScale(1.0f);
    Step(40);
    EXPECT_FALSE(eater.freezed);
}

struct BiteCase {
    const char* name;
    bool swimming;
    bool bites;
};

class FishBiteTest : public FishTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(FishBiteTest, EatBitesOnlyWhileSwimmingAndTheBiteEndsByItself) {
    const BiteCase& c = GetParam();
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    fish.GoTo({8, 0, 0});
    if (!c.swimming) {
        // Wait pauses the leg, which is the state in which Eat must do nothing.
        fish.Wait();
    }
    Step();
    // The bite is judged from the resting state; starting elsewhere would make the list of states
    // below meaningless.
    ASSERT_EQ(fish.currentAnim, Fish::offId);

    fish.Eat();
    EXPECT_EQ(fish.animator->GetBool("eat"), c.bites);
    std::vector<std::string> states;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // Records a state just when it differs from the last one, so 30 frames shrink to the
        // sequence of changes.
        if (states.empty() || states.back() != fish.currentAnim) {
            states.push_back(fish.currentAnim);
        }
    }
    EXPECT_FALSE(fish.animator->GetBool("eat"));
    // The fish reads the state a frame after the animator took it.
    if (c.bites) {
        EXPECT_EQ(states, (std::vector<std::string>{"Action.Off", "Action.Eat", "Action.EatEnd",
                                                    "Action.Off"}));
    } else {
        EXPECT_EQ(states, (std::vector<std::string>{"Action.Off"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Bites, FishBiteTest,
                         ::testing::Values(BiteCase{"Swimming", true, true},
                                           BiteCase{"Pausing", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishTest, SwimAnimationFollowsTheLegAndRestsWhileWaiting) {
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    fish.baseSpeed = 10.0f;
    fish.GoTo({8, 0, 0});
    // The animation value is the swimming speed times 1.1. The first leg is swum at 1.5, giving
    // 1.65, although baseSpeed is already 10.
    EXPECT_FLOAT_EQ(fish.animator->GetFloat("swimspeed"), 1.5f * 1.1f);
    fish.Wait();
    // While waiting, the animation idles at a fixed 0.5, whatever the base speed.
    EXPECT_FLOAT_EQ(fish.animator->GetFloat("swimspeed"), 0.5f);
    fish.Resume();
    // Waiting put the speed back to the base speed: 10 x 1.1, held to at most 3.
    EXPECT_FLOAT_EQ(fish.animator->GetFloat("swimspeed"), 3.0f);
}

}  // namespace
