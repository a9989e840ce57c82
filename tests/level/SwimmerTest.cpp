/*
 * Drives a gold fish through legs of swimming frame by frame and checks its speed, facing, tilt,
 * flags and arrival event. A test takes a fish from SwimmingFish, or from MakeFish when it should
 * begin parked, and gives it a target with GoTo, which settles the leg's speed and tilt at once.
 * Step then moves and turns the fish, while the fixture's heard list collects the events it sends.
 * Where a test sets baseSpeed it does so before GoTo, because the leg's speed is drawn from it
 * there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "level/FishFixture.h"
#include "level/FishGold.h"

namespace {

using engine::Quat;
using engine::Vec3;
using gillwick::FishGold;

constexpr float DT = 1.0f / 60.0f;

// A signed angle in (-180, 180] from one of EulerAngles' [0, 360) values.
float Signed(float degrees) {
    // 349.5 becomes -10.5, while 180 itself stays 180.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

class SwimmerTest : public level_test::FishFixture {};

struct ArrivalCase {
    // Becomes the suffix of the generated test name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* name;
    Vec3 from;
    Vec3 to;
    float baseSpeed;
    // What the leg's speed comes to once it is clamped.
    float legSpeed;
};

// The fixture already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SwimmerArrivalTest : public SwimmerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(SwimmerArrivalTest, ReportsOnceWithinOneUnitAndStops) {
    const ArrivalCase& c = GetParam();
    auto& fish = SwimmingFish<FishGold>("Gold", c.from);
    fish.baseSpeed = c.baseSpeed;
    fish.GoTo(c.to);
    ASSERT_FLOAT_EQ(fish.speed, c.legSpeed);

    int frames = 0;
    // The cap ends the loop if the event never comes. The slowest case has 4 units to cover at 0.8
    // units a second, about 300 frames, so 600 leaves ample room.
    while (heard.empty() && frames < 600) {
        Step();
        ++frames;
    }
    float distance = Vec3::Distance(fish.transform()->position(), c.to);
    EXPECT_LT(distance, 1.0f);
    // A leg that begins inside the threshold, such as AlreadyClose at 0.5 units, has no lower
    // bound to check. For a fast leg one frame covers 0.025 units, so the fish must stop at least
    // 0.975 from the target, less a small rounding margin.
    if (Vec3::Distance(c.from, c.to) >= 1.0f + c.legSpeed * DT) {
        // It stops on the first frame that brings it inside the threshold.
        EXPECT_GE(distance, 1.0f - c.legSpeed * DT - 1e-4f);
    }
    EXPECT_FALSE(fish.go);
    EXPECT_FLOAT_EQ(fish.transform()->position().z, c.to.z);

    Vec3 stoppedAt = fish.transform()->position();
    // Thirty more frames would show a repeated event or any drift after the stop.
    Step(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnPosition:Gold"}));
    EXPECT_EQ(fish.transform()->position(), stoppedAt);
}

// Bases of 10 and -5 lie so far outside the band of 0.8 to 1.5 that a draw within one unit of them
// clamps to the same end, which makes legSpeed exact despite the randomness.
INSTANTIATE_TEST_SUITE_P(
    Legs, SwimmerArrivalTest,
    ::testing::Values(ArrivalCase{"FastRight", {0, 0, 0}, {5, 0, 0}, 10.0f, 1.5f},
                      ArrivalCase{"SlowDiagonal", {0, 0, 0}, {-3, 4, 0}, -5.0f, 0.8f},
                      ArrivalCase{"KeepsItsDepth", {0, 0, 3}, {4, -2, 3}, 10.0f, 1.5f},
                      ArrivalCase{"AlreadyClose", {2, 2, 1}, {2.5f, 2, 1}, 10.0f, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct LegSpeedCase {
    const char* name;
    float baseSpeed;
    float lowest;
    float highest;
};

class SwimmerLegSpeedTest : public SwimmerTest,
                            public ::testing::WithParamInterface<LegSpeedCase> {};

TEST_P(SwimmerLegSpeedTest, EveryLegDrawsWithinOneUnitOfBaseAndClampsToTheCruiseBand) {
    const LegSpeedCase& c = GetParam();
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    fish.baseSpeed = c.baseSpeed;
    std::set<float> seen;
    for (int leg = 0; leg < 60; ++leg) {
        // The target must differ from the previous one, since a repeated target keeps the old
        // speed and would draw nothing new.
        fish.GoTo({leg % 2 == 0 ? 8.0f : -8.0f, static_cast<float>(leg % 3), 0});
        ASSERT_GE(fish.speed, c.lowest) << "leg " << leg;
        ASSERT_LE(fish.speed, c.highest) << "leg " << leg;
        seen.insert(fish.speed);
    }
    if (c.lowest < c.highest) {
        // Both ends of the band are hit and the draws vary in between.
        EXPECT_TRUE(seen.count(c.lowest));
        EXPECT_TRUE(seen.count(c.highest));
        EXPECT_GT(seen.size(), 3u);
    }
}

// A base of 1.15 draws from 0.15 to 2.15, which overshoots the band on both sides, so both limits
// and values between them turn up. The other two bases always land on one limit, hence their equal
// bounds.
INSTANTIATE_TEST_SUITE_P(Speeds, SwimmerLegSpeedTest,
                         ::testing::Values(LegSpeedCase{"FastKindClampsHigh", 10.0f, 1.5f, 1.5f},
                                           LegSpeedCase{"SlowKindClampsLow", -5.0f, 0.8f, 0.8f},
                                           LegSpeedCase{"OrdinaryKind", 1.15f, 0.8f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwimmerTest, SlowedFishKeepsTheSlowedSpeedOnEveryLegUntilDefault) {
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    fish.baseSpeed = 10.0f;
    fish.GoTo({8, 0, 0});
    ASSERT_FLOAT_EQ(fish.speed, 1.5f);

    fish.SetMultiplierSpeed(0.5f);
    // Half of 1.5 is 0.75, below the band's lower end of 0.8, so the slowed speed is not clamped
    // again.
    EXPECT_FLOAT_EQ(fish.speed, 0.75f);
    EXPECT_FLOAT_EQ(fish.slowSpeed, 0.75f);
    for (int leg = 0; leg < 5; ++leg) {
        fish.Wait();
        EXPECT_FLOAT_EQ(fish.speed, 10.0f) << "a pause resets to the base speed";
        // The target is given during the pause, and the slowed speed must be back once Resume has
        // run, in place of the base speed that Wait restored.
        fish.GoTo({leg % 2 == 0 ? -8.0f : 8.0f, 1, 0});
        fish.Resume();
        EXPECT_FLOAT_EQ(fish.speed, 0.75f) << "leg " << leg;
    }

    fish.SetDefaultSpeed();
    // Zero in slowSpeed stands for no slowdown, so the next leg draws from baseSpeed and clamps to
    // 1.5 again.
    EXPECT_FLOAT_EQ(fish.slowSpeed, 0.0f);
    EXPECT_FLOAT_EQ(fish.speed, 10.0f);
    fish.GoTo({8, 3, 0});
    EXPECT_FLOAT_EQ(fish.speed, 1.5f);
}

TEST_F(SwimmerTest, SameTargetAgainKeepsSpeedFacingAndTiltAndOnlyCountsTheMove) {
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    fish.baseSpeed = 1.15f;
    Vec3 target{-8, 2, 0};
    fish.GoTo(target);
    // Forty frames let the turn to the left finish, so the facing saved below is a settled one.
    Step(40);
    ASSERT_TRUE(fish.inLeft);
    float speed = fish.speed;
    Vec3 tilt = fish.withBodyUp;
    Quat facing = fish.transform()->rotation();

    for (int again = 0; again < 10; ++again) {
        fish.GoTo(target);
    }
    // One move from the first GoTo and ten from the repeats.
    EXPECT_EQ(fish.moveCount, 11);
    EXPECT_FLOAT_EQ(fish.speed, speed);
    EXPECT_EQ(fish.withBodyUp, tilt);
    Step(20);
    EXPECT_TRUE(fish.inLeft);
    EXPECT_FALSE(fish.rotateLeft || fish.rotateRight);
    EXPECT_LT(Quat::Angle(fish.transform()->rotation(), facing), 0.01f);
}

struct LevelTargetCase {
    const char* name;
    float firstY;
    bool up;
};

class SwimmerLevelTargetTest : public SwimmerTest,
                               public ::testing::WithParamInterface<LevelTargetCase> {};

TEST_P(SwimmerLevelTargetTest, TargetLevelWithTheFishKeepsTheLastUpOrDownFlag) {
    const LevelTargetCase& c = GetParam();
    auto& fish = SwimmingFish<FishGold>("Gold", {0, 0, 0});
    fish.GoTo({6, c.firstY, 0});
    ASSERT_EQ(fish.rotateUp, c.up);
    ASSERT_EQ(fish.rotateDown, !c.up);

    // The fish has not been stepped, so it is still at height 0 and this target is exactly level
    // with it. Neither direction applies, and the flags of the first leg stay.
    fish.GoTo({-6, 0, 0});
    EXPECT_EQ(fish.rotateUp, c.up);
    EXPECT_EQ(fish.rotateDown, !c.up);
}

INSTANTIATE_TEST_SUITE_P(Flags, SwimmerLevelTargetTest,
                         ::testing::Values(LevelTargetCase{"AfterClimbing", 3.0f, true},
                                           LevelTargetCase{"AfterDiving", -3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwimmerTest, ParkedFishIgnoresTargets) {
    // MakeFish leaves the fish in the pool, where both GoTo and ToFinishPosition must have no
    // effect, not even on moveCount.
    auto& fish = MakeFish<FishGold>("Gold", {1, 1, 0});
    Step();
    ASSERT_TRUE(fish.inPool);
    fish.GoTo({5, 5, 0});
    fish.ToFinishPosition({20, 5, 0});
    Step(30);
    EXPECT_FALSE(fish.go);
    EXPECT_FALSE(fish.finish);
    EXPECT_EQ(fish.moveCount, 0);
    EXPECT_EQ(fish.transform()->position(), (Vec3{1, 1, 0}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(SwimmerTest, ExitLegMarksFinishAndStopParksTheFishAgain) {
    auto& fish = SwimmingFish<FishGold>("Gold", {});
    fish.GoTo({4, 1, 0});
    fish.ToFinishPosition({-20, 0, 0});
    EXPECT_TRUE(fish.finish);
    // The exit leg counts as a move like an ordinary one and replaces the target that was still
    // being swum to.
    EXPECT_EQ(fish.moveCount, 2);
    EXPECT_EQ(fish.newPosition, (Vec3{-20, 0, 0}));
    Step(10);

    // Stop is called in the middle of a turn, so it has to clear the turning flags and reset the
    // rotation as well as the movement.
    fish.Stop();
    EXPECT_TRUE(fish.inPool);
    EXPECT_FALSE(fish.go);
    EXPECT_FALSE(fish.finish);
    EXPECT_EQ(fish.moveCount, 0);
    EXPECT_FLOAT_EQ(fish.speed, fish.baseSpeed);
    EXPECT_FALSE(fish.inLeft || fish.inRight || fish.rotateLeft || fish.rotateRight);
    EXPECT_EQ(fish.transform()->rotation(), Quat::Identity());
    EXPECT_EQ(fish.mouth->gameObject()->layer(), gillwick::Fish::INACTIVE_MOUTH_LAYER);
}

TEST_F(SwimmerTest, StartTakesTheTurningSpeedTimes65AndTheEnemyTilt) {
    auto& fish = MakeFish<FishGold>("Gold");
    fish.rotateSpeed = 4.0f;
    fish.speed = 1.2f;
    // The first frame runs the fish's start code, which reads the values set above: 4 times 65
    // gives 260, and the tilting speed is copied from speed.
    Step();
    EXPECT_FLOAT_EQ(fish.rotateSpeed, 260.0f);
    EXPECT_FLOAT_EQ(fish.rotateSpeedUPNew, 1.2f);
    EXPECT_FLOAT_EQ(fish.rotateUpModif, 3.5f);
}

TEST_F(SwimmerTest, TurnsToFaceLeftAtTheTurningSpeedWithTheTiltOfTheLeg) {
    auto& fish = SwimmingFish<FishGold>("Gold", {0, 0, 0});
    fish.GoTo({-10, 2, 0});
    ASSERT_TRUE(fish.rotateLeft);
    ASSERT_FALSE(fish.inRight);
    // 3.5 degrees of tilt per unit the target lies higher.
    Quat goal = Quat::Euler(0, -180, 7);
    float degreesPerFrame = 650.0f * DT;
    // The turn ends on the first frame that leaves less than 1 degree. The angle is 180 and a
    // frame turns about 10.83, so 179 / 10.83 is 16.5, rounded down to 16, plus 1 makes 17 frames.
    int expectedFrames = static_cast<int>(std::floor((Quat::Angle(Quat::Identity(), goal) - 1.0f) /
                                                     degreesPerFrame)) +
                         1;

    int frames = 0;
    while (fish.rotateLeft && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, expectedFrames);
    EXPECT_TRUE(fish.inLeft);
    // The loop ends with up to 1 degree allowed, yet the fish must sit on the goal itself, so the
    // last frame may not leave a remainder.
    EXPECT_LT(Quat::Angle(fish.transform()->rotation(), goal), 1e-3f);
    Vec3 angles = fish.transform()->rotation().EulerAngles();
    EXPECT_NEAR(Signed(angles.z), 7.0f, 1e-3f);
}

TEST_F(SwimmerTest, AFishFacingTheTargetOnlyTiltsTowardIt) {
    auto& fish = SwimmingFish<FishGold>("Gold", {0, 0, 0});
    fish.GoTo({10, 0, 0});
    // One frame is needed for the fish to register that it already faces right; the target is
    // level, so its height stays 0.
    Step();
    ASSERT_TRUE(fish.inRight);
    float speedBefore = fish.speed;

    fish.GoTo({12, -3, 0});
    EXPECT_FALSE(fish.rotateLeft || fish.rotateRight);
    EXPECT_TRUE(fish.rotateDown);
    EXPECT_FLOAT_EQ(fish.rotateSpeedUPNew, speedBefore + 85.0f);
    Step(30);
    Vec3 angles = fish.transform()->rotation().EulerAngles();
    // Three units lower at 3.5 degrees a unit gives -10.5. The fish sinks during these frames, yet
    // the tilt stays at the value worked out when the leg began.
    EXPECT_NEAR(Signed(angles.z), -10.5f, 1e-3f);
    EXPECT_NEAR(Signed(angles.y), 0.0f, 1e-3f);
}

}  // namespace
