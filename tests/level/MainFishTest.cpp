/*
 * Checks the player's fish as it is steered, turned, tilted, resized, eaten, frozen and touched.
 * StartedFish() makes the fish, ties a Stick to it and runs the first frame; after that a test
 * sets the stick's input and each Step() passes it to On_Move(), or the test calls the fish
 * directly. Events raised on the way are compared through the inherited list `heard`.
 * Parameterised tests state one rule and list its cases beside it. The tutorial flag and the time
 * scale are global, so TearDown() resets both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/FishFixture.h"
#include "level/MainFish.h"

namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using gillwick::MainFish;

// Euler angles are read as 0 to 360, so a downward tilt of -60 arrives as 300; this folds it to
// 300 - 360 = -60 and leaves values up to 180 alone.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// The tilt scheme of the controls: hands the fish the input once per frame.
class Stick : public engine::Behaviour {
  public:
    MainFish* fish = nullptr;
    Vec3 input;
    // Calls On_Move() for zero input too, so the fish is told each frame that there is no
    // movement. `fish` must be set before the first frame.
    void Update() override { fish->On_Move(input); }
};

class MainFishTest : public level_test::FishFixture {
  protected:
    // Runs also after a failed ASSERT, so neither the tutorial flag nor a frozen clock reaches the
    // next test.
    void TearDown() override {
        gillwick::App::onTutor = false;
        engine::Time::SetTimeScale(1.0f);
        FishFixture::TearDown();
    }

    // A started player's fish with a stick in hand.
    MainFish& StartedFish(Vec3 at = {}) {
        // The first frame runs with zero input, so the fish has started and is still at `at` when
        // the caller gets it.
        MainFish& fish = MakeMainFish<>("Player", at);
        stick = &engine::GameObject::Create("Stick")->AddComponent<Stick>();
        stick->fish = &fish;
        Step();
        return fish;
    }

    // Walls whose inner edges are x = -9 and 9, y = -5 and 5.
    void GiveWalls(MainFish& fish) {
        // The inner edge is the centre plus or minus half the size: -10 + 2 / 2 = -9 on the left,
        // 6 - 2 / 2 = 5 at the top.
        fish.leftWall = &Wall("Left", {-10, 0, 0}, {2, 20});
        fish.rightWall = &Wall("Right", {10, 0, 0}, {2, 20});
        fish.upWall = &Wall("Up", {0, 6, 0}, {20, 2});
        fish.downWall = &Wall("Down", {0, -6, 0}, {20, 2});
    }

    engine::BoxCollider2D& Wall(const std::string& name, Vec3 at, Vec2 size) {
        return *MakeBox(name, at, size).GetComponent<engine::BoxCollider2D>();
    }

    float Tilt(const MainFish& fish) const {
        return Signed(fish.transform()->rotation().EulerAngles().z);
    }

    Stick* stick = nullptr;
};

TEST_F(MainFishTest, StartSetsThePlayersTurningAndTiltAndKeepsTheAuthoredSpeed) {
    MainFish& fish = MakeMainFish<>();
    fish.baseSpeed = 4.0f;
    Step();
    EXPECT_FLOAT_EQ(fish.rotateSpeed, 850.0f);
    EXPECT_FLOAT_EQ(fish.rotateSpeedUPNew, 400.0f);
    EXPECT_FLOAT_EQ(fish.rotateUpModif, 310.0f);
    EXPECT_FLOAT_EQ(fish.defaultSpeed, 4.0f);
    EXPECT_FLOAT_EQ(fish.speed, fish.baseSpeed);
    EXPECT_TRUE(fish.go);
    EXPECT_FALSE(fish.isGhost);
    EXPECT_EQ(fish.lastScale, (Vec3{}));
}

struct FacingCase {
    const char* name;
    float yaw;
    bool left;
};

class MainFishFacingTest : public MainFishTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(MainFishFacingTest, FacesTheWayTheTemplateIsTurned) {
    MainFish& fish = MakeMainFish<>();
    // The turn has to be in place before the first frame, which is when the fish works out its
    // facing.
    fish.transform()->SetRotation(Quat::Euler(0, GetParam().yaw, 0));
    Step();
    EXPECT_EQ(fish.inLeft, GetParam().left);
    EXPECT_EQ(fish.inRight, !GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Templates, MainFishFacingTest,
                         ::testing::Values(FacingCase{"Right", 0.0f, false},
                                           FacingCase{"Left", 180.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallCase {
    const char* name;
    Vec3 input;
    Vec3 expected;
};

class MainFishWallTest : public MainFishTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(MainFishWallTest, NeverLeavesTheInnerEdgesOfTheWallsWhateverTheSpeed) {
    MainFish& fish = StartedFish({1, 1, 4});
    GiveWalls(fish);
    // 1000 / 60 is about 16.7 units a frame, more than the 8 from x = 1 to the right wall, so the
    // position has to be held back in the same frame it moves.
    fish.speed = 1000.0f;
    stick->input = GetParam().input;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        Vec3 at = fish.transform()->position();
        ASSERT_GE(at.x, -9.0f);
        ASSERT_LE(at.x, 9.0f);
        ASSERT_GE(at.y, -5.0f);
        ASSERT_LE(at.y, 5.0f);
    }
    EXPECT_EQ(fish.transform()->position(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pushes, MainFishWallTest,
                         ::testing::Values(WallCase{"Right", {1, 0, 0}, {9, 1, 4}},
                                           WallCase{"Left", {-1, 0, 0}, {-9, 1, 4}},
                                           WallCase{"Up", {0, 1, 0}, {1, 5, 4}},
                                           WallCase{"Down", {0, -1, 0}, {1, -5, 4}},
                                           WallCase{"IntoACorner", {0.7f, -0.7f, 0}, {9, -5, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFishTest, MovesByInputTimesSpeedAndPacesTheSwimAnimation) {
    MainFish& fish = StartedFish();
    fish.speed = 10.0f;
    // The input is not normalised: a length of 2 moves the fish twice as far, 2 x 10 / 60 = 0.333
    // units in one frame.
    stick->input = {2, 0, 0};
    Step();
    EXPECT_NEAR(fish.transform()->position().x, 2.0f * 10.0f / 60.0f, 1e-5f);
    // 4 (squared length) x 0.05 x 10.
    EXPECT_FLOAT_EQ(fish.animator->GetFloat("swimspeed"), 2.0f);
    // 0.01 x 0.05 x 10 would be 0.005, but the pace has a floor of 0.5.
    stick->input = {0.1f, 0, 0};
    Step();
    EXPECT_FLOAT_EQ(fish.animator->GetFloat("swimspeed"), 0.5f);
    fish.On_MoveEnd();
    EXPECT_FLOAT_EQ(fish.animator->GetFloat("swimspeed"), 0.5f);
}

TEST_F(MainFishTest, RootedFishIgnoresInput) {
    MainFish& fish = StartedFish({1, 1, 0});
    fish.SetFreeze(true);
    stick->input = {1, 1, 0};
    Step(10);
    EXPECT_EQ(fish.transform()->position(), (Vec3{1, 1, 0}));
    EXPECT_FALSE(fish.rotateUp);
}

struct InputStep {
    Vec3 input;
    bool up;
    bool down;
};

// The flags follow the change of y against the previous input, not its sign: from -0.4 to -0.1 is
// up although both point down. An unchanged height keeps the flags, and y = 0 clears both.
TEST_F(MainFishTest, UpAndDownFlagsFollowChangesOfTheVerticalInput) {
    MainFish& fish = StartedFish();
    const std::vector<InputStep> steps = {
        {{0, 0.5f, 0}, true, false},     // up from rest
        {{0.3f, 0.5f, 0}, true, false},  // same height, another direction: kept
        {{0.3f, 0.2f, 0}, false, true},  // lower than before
        {{0.3f, 0.2f, 0}, false, true},  // unchanged input: kept
        {{1, 0, 0}, false, false},       // no vertical part: both cleared
        {{1, -0.4f, 0}, false, true},    // down from level
        {{1, -0.4f, 0}, false, true},
        {{1, -0.1f, 0}, true, false},  // still below level but rising
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Called directly and without Step(), so the stick's own input does not come in between
        // two entries.
        fish.On_Move(steps[i].input);
        EXPECT_EQ(fish.rotateUp, steps[i].up) << "step " << i;
        EXPECT_EQ(fish.rotateDown, steps[i].down) << "step " << i;
    }
    fish.On_MoveEnd();
    EXPECT_FALSE(fish.rotateUp || fish.rotateDown);
}

TEST_F(MainFishTest, ATurnOnceBegunIsFinishedBeforeTheFishTurnsBack) {
    MainFish& fish = StartedFish();
    ASSERT_TRUE(fish.inRight);
    stick->input = {-1, 0, 0};
    Step();
    ASSERT_TRUE(fish.rotateLeft);

    stick->input = {1, 0, 0};
    int frames = 0;
    // The bound of 60 keeps a turn that does not end from hanging the test. rotateRight is checked
    // before the step, as the last step both ends the turn and starts the one back.
    while (fish.rotateLeft && frames < 60) {
        EXPECT_FALSE(fish.rotateRight) << "frame " << frames;
        Step();
        ++frames;
    }
    // Half a turn at 850 degrees per second takes 13 frames; the input of the frame in which
    // it ends already starts the turn back.
    EXPECT_EQ(frames, 13);
    EXPECT_TRUE(fish.rotateRight);
    EXPECT_FALSE(fish.inLeft);
}

struct TiltCase {
    const char* name;
    float vertical;
    float cap;
};

class MainFishTiltTest : public MainFishTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(MainFishTiltTest, TiltGrowsWithVerticalMovementUpToSixtyAndEasesBackWhenLevel) {
    MainFish& fish = StartedFish();
    // A unit a frame: 310 degrees of tilt wanted, 60 allowed.
    fish.speed = 60.0f;
    stick->input = {0, GetParam().vertical, 0};
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        // Checked each frame, so passing the limit on the way and settling back to 60 would fail
        // too.
        ASSERT_LE(std::abs(Tilt(fish)), 60.0f + 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(Tilt(fish), GetParam().cap, 1e-3f);
    EXPECT_TRUE(fish.inRight) << "tilting never turns the fish round";

    stick->input = {1, 0, 0};
    Step(30);
    EXPECT_NEAR(Tilt(fish), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, MainFishTiltTest,
                         ::testing::Values(TiltCase{"Up", 1.0f, 60.0f},
                                           TiltCase{"Down", -1.0f, -60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Growth { IncreaseTempLevel, DecreaseTempLevel, IncreaseLevel };

// currentLevel is the level reached and tempLevel the one the size follows, which may run ahead.
struct GrowthCase {
    const char* name;
    int currentLevel;
    int tempLevel;
    Growth call;
    int expectedCurrent;
    int expectedTemp;
    // Size steps taken: +1 grows by 0.25 on every axis, -1 shrinks by as much.
    int steps;
};

class MainFishGrowthTest : public MainFishTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(MainFishGrowthTest, LevelsChangeTheSizeInQuarterSteps) {
    const GrowthCase& c = GetParam();
    MainFish& fish = StartedFish();
    // Written directly, without resizing: the fish is at scale 1 whatever levels the case starts
    // from, so each expected size is counted from 1.
    fish.currentLevel = c.currentLevel;
    fish.tempLevel = c.tempLevel;
    switch (c.call) {
        case Growth::IncreaseTempLevel:
            fish.IncreaseTempLevel();
            break;
        case Growth::DecreaseTempLevel:
            fish.DecreaseTempLevel();
            break;
        case Growth::IncreaseLevel:
            fish.IncreaseLevel();
            break;
    }
    EXPECT_EQ(fish.currentLevel, c.expectedCurrent);
    EXPECT_EQ(fish.tempLevel, c.expectedTemp);
    // The growth effect plays for a shrink as well, and stays still when the size does not change.
    EXPECT_EQ(fish.growthParticle->isPlaying(), c.steps != 0);
    Step(90);
    // One step down gives 1 - 0.25 = 0.75 and one up 1.25; the 90 frames are enough for the easing
    // to end exactly there.
    float size = 1.0f + 0.25f * static_cast<float>(c.steps);
    EXPECT_EQ(fish.transform()->localScale(), (Vec3{size, size, size}));
    EXPECT_EQ(fish.armature->localScale(), Vec3::One()) << "the whole fish grows, not its body";
    std::vector<std::string> levelUps;
    // OnLevelUp is raised by IncreaseLevel() alone, also when tempLevel was already ahead and
    // nothing grows.
    if (c.call == Growth::IncreaseLevel) {
        levelUps.push_back("OnLevelUp");
    }
    EXPECT_EQ(heard, levelUps);
}

// Level 2 is the top for temporary growth, and a temporary drop stops at currentLevel. In
// LevelUpWhileAlreadyAhead the levels go from 1 and 2 to 2 and 2 without a step, because that size
// belongs to tempLevel 2 already.
INSTANTIATE_TEST_SUITE_P(
    Levels, MainFishGrowthTest,
    ::testing::Values(GrowthCase{"TempUpFromZero", 0, 0, Growth::IncreaseTempLevel, 0, 1, 1},
                      GrowthCase{"TempUpFromOne", 1, 1, Growth::IncreaseTempLevel, 1, 2, 1},
                      GrowthCase{"TempUpAtTheTop", 2, 2, Growth::IncreaseTempLevel, 2, 2, 0},
                      GrowthCase{"TempDown", 1, 2, Growth::DecreaseTempLevel, 1, 1, -1},
                      GrowthCase{"TempDownWhenNotAhead", 1, 1, Growth::DecreaseTempLevel, 1, 1, 0},
                      GrowthCase{"LevelUp", 1, 1, Growth::IncreaseLevel, 2, 2, 1},
                      GrowthCase{"LevelUpWhileAlreadyAhead", 1, 2, Growth::IncreaseLevel, 2, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFishTest, SizeStepsEaseInInterfaceTimeAndFinishWhilePlayIsFrozen) {
    MainFish& fish = StartedFish();
    engine::Time::SetTimeScale(0.0f);
    fish.IncreaseLevel();
    std::vector<float> sizes;
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        sizes.push_back(fish.transform()->localScale().x);
    }
    // Sizes may not shrink on the way, so an easing that overshoots 1.25 and comes back would
    // fail.
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        ASSERT_GE(sizes[i], sizes[i - 1]) << "frame " << i;
    }
    // Six frames in, the full size must not be reached, which rules out a jump.
    EXPECT_LT(sizes[5], 1.25f);
    EXPECT_FLOAT_EQ(sizes.back(), 1.25f);
}

struct DeathCase {
    const char* name;
    bool onTutor;
    std::vector<std::string> events;
};

class MainFishDeathTest : public MainFishTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(MainFishDeathTest, DyingShrinksIntoTheEaterExceptDuringTheTutorial) {
    const DeathCase& c = GetParam();
    MainFish& fish = StartedFish();
    fish.canEat = true;
    // A scale other than 1 shows that lastScale records what the armature had before dying, not a
    // default.
    fish.armature->SetLocalScale({0.8f, 0.8f, 0.8f});
    fish.SetFreeze(true);
    gillwick::App::onTutor = c.onTutor;

    engine::GameObject& jaw = MakeBox("Jaw", {0.5f, 0, 0});
    // Die() is a routine that runs over frames; 60 are stepped so that the shrinking is over
    // before the checks.
    fish.StartRoutine(fish.Die(&jaw));
    Step(60);

    EXPECT_EQ(heard, c.events);
    // In the tutorial DieOnTutor is the only event, and the fish stays frozen, able to eat and at
    // its scale.
    if (c.onTutor) {
        EXPECT_TRUE(fish.canEat);
        EXPECT_TRUE(fish.freezed);
        EXPECT_EQ(fish.lastScale, (Vec3{}));
        EXPECT_EQ(fish.armature->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    } else {
        EXPECT_FALSE(fish.canEat);
        EXPECT_FALSE(fish.freezed) << "a frozen fish is thawed before it dies";
        EXPECT_EQ(fish.lastScale, (Vec3{0.8f, 0.8f, 0.8f}));
        EXPECT_EQ(fish.armature->localScale(), fish.dieScale);
        EXPECT_EQ(fish.mouth->gameObject()->layer(), gillwick::Fish::INACTIVE_MOUTH_LAYER);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, MainFishDeathTest,
                         ::testing::Values(DeathCase{"InALevel", false, {"KillEnemy:Player"}},
                                           DeathCase{"InTheTutorial", true, {"DieOnTutor"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFishTest, PlayersMouthHasItsOwnLayer) {
    MainFish& fish = StartedFish();
    // SetLayer(2) comes first to show that the mouth's layers 13 and 16 do not follow from its
    // number.
    fish.SetLayer(2);
    fish.SetMouthActive();
    EXPECT_EQ(fish.mouth->gameObject()->layer(), 13);
    fish.SetMouthInactive();
    EXPECT_EQ(fish.mouth->gameObject()->layer(), 16);
}

struct MaterialCase {
    const char* name;
    bool frozen;
    bool frenzied;
    std::vector<std::string> shown;
    float outline;
};

class MainFishMaterialTest : public MainFishTest,
                             public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MainFishMaterialTest, NormalMaterialKeepsTheFrostAndShowsTheFrenzyOutline) {
    const MaterialCase& c = GetParam();
    MainFish& fish = StartedFish();
    fish.frenzied = c.frenzied;
    // Both states are set before SetNormalMaterial(), which picks the look from them: frost wins,
    // with ice in both slots and no outline, while frenzy alone only changes the outline from 0.05
    // to 0.3.
    if (c.frozen) {
        fish.SetFreeze(true);
    }
    fish.SetNormalMaterial();
    std::vector<std::string> shown;
    for (const engine::Material& material : fish.objRenderer->materials) {
        shown.push_back(material.mainTexture);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_FLOAT_EQ(fish.objRenderer->materials[1].GetFloat("_Outline"), c.outline);
    EXPECT_TRUE(fish.objRenderer->enabled()) << "the player's body never hides";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, MainFishMaterialTest,
    ::testing::Values(MaterialCase{"Normal", false, false, {"body.svg", "skin.svg"}, 0.05f},
                      MaterialCase{"Frenzied", false, true, {"body.svg", "skin.svg"}, 0.3f},
                      MaterialCase{"Frozen", true, false, {"ice.svg", "ice.svg"}, 0.0f},
                      MaterialCase{"FrozenInFrenzy", true, true, {"ice.svg", "ice.svg"}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFishTest, FrenzyOutlineComesAndGoes) {
    MainFish& fish = StartedFish();
    fish.SetFrenzyMaterial();
    EXPECT_FLOAT_EQ(fish.objRenderer->materials[1].GetFloat("_Outline"), 0.3f);
    // The flag has to go first, since SetNormalMaterial() shows the 0.3 outline while `frenzied`
    // is set.
    fish.frenzied = false;
    fish.SetNormalMaterial();
    EXPECT_FLOAT_EQ(fish.objRenderer->materials[1].GetFloat("_Outline"), 0.05f);
}

struct TouchCase {
    const char* name;
    float otherY;
    bool frozen;
    Vec2 before;
    Vec2 after;
};

class MainFishBodyTouchTest : public MainFishTest,
                              public ::testing::WithParamInterface<TouchCase> {};

TEST_P(MainFishBodyTouchTest, SkinFlipsTowardWhatTouchesFromAbove) {
    const TouchCase& c = GetParam();
    // Lets objects on layer 0 touch one another; the test depends on the contact between the fish
    // and the box.
    runtime.physics().layers().SetTouch(0, 0, true);
    MainFish& fish = StartedFish({0, 1, 0});
    if (c.frozen) {
        fish.SetFreeze(true);
    }
    fish.objRenderer->materials[0].textureScale = c.before;
    MakeBox("Other", {0.3f, 1.0f + c.otherY, 0}, {0.5f, 0.5f});
    runtime.Frame(0.02);
    EXPECT_EQ(fish.objRenderer->materials[0].textureScale, c.after);

    fish.SetDefaultTexScale();
    EXPECT_EQ(fish.objRenderer->materials[0].textureScale, c.frozen ? c.before : Vec2(1, 1));
}

// Only a box strictly above gives y = -1; one at the same height counts as below, as the Level
// case shows.
INSTANTIATE_TEST_SUITE_P(
    Contacts, MainFishBodyTouchTest,
    ::testing::Values(TouchCase{"Above", 0.3f, false, {1, 1}, {1, -1}},
                      TouchCase{"Below", -0.3f, false, {1, -1}, {1, 1}},
                      TouchCase{"Level", 0.0f, false, {1, -1}, {1, 1}},
                      TouchCase{"FrozenSkinStaysAsItIs", 0.3f, true, {1, 1}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
