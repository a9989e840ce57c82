/*
 * Checks how the tilt of the phone and the on-screen stick become movement of the player's fish.
 * Tests write a reading into the engine's current Accelerometer or Input, step some frames, then
 * look at tiltX and tiltY or at how far the fish has moved. For tilt the order matters: the
 * reading in force when the scheme is made becomes the neutral position, and a later one is
 * measured against it. App::isTilt decides which scheme ControlsController sets up, so it is set
 * before the controller starts and cleared after each test because it outlives them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "level/ControlSelecter.h"
#include "level/ControlTilt.h"
#include "level/ControlTouch.h"
#include "level/ControlsController.h"
#include "level/FishFixture.h"
#include "level/MainFish.h"
#include "level/TouchCameraConfig.h"

namespace {

using engine::Vec3;
using gillwick::App;
using gillwick::ControlsController;
using gillwick::ControlTilt;
using gillwick::ControlTouch;
using gillwick::MainFish;

constexpr float DEG = engine::Mathf::DEG_TO_RAD;
// Frames for the tilt filter (weight 0.1 per frame) to settle within a millionth.
constexpr int SETTLE = 200;

// The accelerometer of a phone tilted from lying flat, screen up: `right` degrees so that
// gravity leans toward its right edge, `top` degrees toward its top edge.
Vec3 Tilted(float right, float top) {
    float x = std::sin(right * DEG);
    float y = std::sin(top * DEG);
    // Fills the vector up to length 1, with z negative for a screen facing up: Tilted(30, 0) gives
    // (0.5, 0, -0.866). The two sines squared may not add up to more than 1, or the root is not a
    // number.
    return {x, y, -std::sqrt(1.0f - x * x - y * y)};
}

class ControlsTest : public level_test::FishFixture {
  protected:
    void TearDown() override {
        // The flag is static, so a tilt test would otherwise hand its choice to the next test.
        App::isTilt = false;
        FishFixture::TearDown();
    }

    MainFish& StartedFish() {
        MainFish& fish = MakeMainFish<>("Player");
        // Set before the first frame so that the fish starts with it. The distance in
        // TiltMovesTheFishEveryFrame rests on this 2.
        fish.baseSpeed = 2.0f;
        Step();
        return fish;
    }

    void Phone(Vec3 acceleration) {
        // The reading stays in force until the next call, so one call covers a whole run of
        // frames.
        engine::Accelerometer::Current().SetSensorReading(acceleration);
    }

    // A tilt scheme steering `fish`, calibrated with the phone as it is now.
    ControlTilt& TiltScheme(MainFish& fish) {
        // Calibration is done by the time this function returns, as CalibrationTest reads its
        // outcome without a Step(). Phone() must therefore have been called with the neutral
        // reading first.
        auto& tilt = engine::GameObject::Create("Tilt")->AddComponent<ControlTilt>();
        tilt.mainFish = &fish;
        tilt.touchInput = &engine::Gestures::Current();
        // ControlsController raises this flag for the scheme it makes; there is no controller
        // here, so it is raised by hand.
        tilt.start = true;
        return tilt;
    }

    // The level's controls as a scene has them: the stick and the gesture service.
    ControlsController& Controls(MainFish& fish) {
        // Kept in a member so that tests can see whether the controller switched the stick off.
        joystick = &engine::GameObject::Create("joystick")->AddComponent<engine::VirtualJoystick>();
        auto& controls = engine::GameObject::Create("Controls")->AddComponent<ControlsController>();
        controls.joy = joystick;
        controls.touch = &engine::Gestures::Current();
        controls.mainFish = &fish;
        return controls;
    }

    engine::VirtualJoystick* joystick = nullptr;
};

TEST_F(ControlsTest, FilterBlendsTheNewSampleIntoTheOldOne) {
    float value = 1.0f;
    float old = 0.5f;
    // Both arguments are written: 0.1 * 1.0 + 0.9 * 0.5 = 0.55 goes into value as the result and
    // into old as the starting point of the next blend.
    ControlTilt::FilterValue(value, old, 0.1f);
    EXPECT_FLOAT_EQ(value, 0.55f);
    EXPECT_FLOAT_EQ(old, 0.55f);
}

TEST_F(ControlsTest, FixAngleWrapsIntoMinusPiUpToPi) {
    constexpr float PI = engine::Mathf::PI;
    struct Case {
        float angle;
        float wrapped;
    };
    // The range is half open, so PI itself comes out as -PI. 1.5 PI loses one full turn and
    // becomes -0.5 PI, and 6 PI + 0.25 loses three and leaves 0.25.
    for (const Case& c :
         {Case{0.5f, 0.5f}, Case{PI, -PI}, Case{-PI, -PI}, Case{1.5f * PI, -0.5f * PI},
          Case{-1.5f * PI, 0.5f * PI}, Case{6.0f * PI + 0.25f, 0.25f}}) {
        EXPECT_NEAR(ControlTilt::FixAngle(c.angle), c.wrapped, 1e-5f) << "angle " << c.angle;
    }
}

// Tilts are in degrees, the expected movement in the scheme's own units. Five degrees are 5 / 180
// = 0.02778 of a half turn, times 96 = 2.667; fifteen give exactly 8. For 0.9 degrees the share is
// 0.005, half the soft limit, so 0.48 is halved to 0.24. The capped diagonal splits 8 into 8 /
// sqrt(2) = 5.657 on both axes.
struct TiltCase {
    const char* name;
    float right;
    float top;
    float tiltX;
    float tiltY;
};

class TiltResponseTest : public ControlsTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltResponseTest, TurnsTheTiltFromNeutralIntoMovement) {
    const TiltCase& c = GetParam();
    MainFish& fish = StartedFish();
    // Lying flat becomes neutral, so the angles of the case are measured from there.
    Phone(Tilted(0.0f, 0.0f));
    ControlTilt& tilt = TiltScheme(fish);
    Phone(Tilted(c.right, c.top));
    Step(SETTLE);
    EXPECT_NEAR(tilt.tiltX, c.tiltX, 1e-3f);
    EXPECT_NEAR(tilt.tiltY, c.tiltY, 1e-3f);
}

// The tilt as a share of a half turn, times the sensitivity of 12, times 8, capped at a length
// of 8; below a share of 0.01 the response falls off with the square of the angle.
INSTANTIATE_TEST_SUITE_P(
    Angles, TiltResponseTest,
    ::testing::Values(TiltCase{"Flat", 0.0f, 0.0f, 0.0f, 0.0f},
                      TiltCase{"SoftCentre", 0.9f, 0.0f, 0.24f, 0.0f},
                      TiltCase{"FiveDegreesRight", 5.0f, 0.0f, 2.66667f, 0.0f},
                      TiltCase{"TenDegreesUp", 0.0f, 10.0f, 0.0f, 5.33333f},
                      TiltCase{"FifteenDegreesIsFullSpeed", 15.0f, 0.0f, 8.0f, 0.0f},
                      TiltCase{"ThirtyDegreesLeftStaysCapped", -30.0f, 0.0f, -8.0f, 0.0f},
                      TiltCase{"DiagonalCappedAtLengthEight", 20.0f, 20.0f, 5.65685f, 5.65685f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TiltMovesTheFishEveryFrame) {
    MainFish& fish = StartedFish();
    Phone(Tilted(0.0f, 0.0f));
    TiltScheme(fish);
    Phone(Tilted(-20.0f, 0.0f));
    Step(SETTLE);
    // Read after the filter has settled; its slow run-up would otherwise shorten the distance of
    // the measured second.
    float before = fish.transform()->position().x;
    Step(60);
    // Full tilt hands the fish a movement of 8, times its speed of 2, for one second.
    EXPECT_NEAR(fish.transform()->position().x - before, -16.0f, 0.05f);
}

// heldBadly is the expected isCalibratePosition: true when the start position is refused as
// neutral.
struct CalibrationCase {
    const char* name;
    Vec3 atStart;
    bool heldBadly;
};

class CalibrationTest : public ControlsTest,
                        public ::testing::WithParamInterface<CalibrationCase> {};

TEST_P(CalibrationTest, TakesTheStartPositionAsNeutralUnlessHeldUprightOrFaceDown) {
    const CalibrationCase& c = GetParam();
    MainFish& fish = StartedFish();
    Phone(c.atStart);
    ControlTilt& tilt = TiltScheme(fish);
    EXPECT_EQ(tilt.isCalibratePosition, c.heldBadly);
    // The phone has not moved since calibration, so an accepted neutral must settle at no movement
    // at all.
    Step(SETTLE);
    if (c.heldBadly) {
        // Neutral stayed lying flat, so the phone held still still steers.
        EXPECT_EQ(tilt.tiltCal.m, engine::Mat4::Identity().m);
        // The refused position is far from flat, which drives the movement up to its cap of 8.
        EXPECT_GT(std::hypot(tilt.tiltX, tilt.tiltY), 7.99f);
    } else {
        EXPECT_NEAR(tilt.tiltX, 0.0f, 1e-3f);
        EXPECT_NEAR(tilt.tiltY, 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CalibrationTest,
    ::testing::Values(CalibrationCase{"LeaningBackThirtyDegrees", Tilted(0.0f, 30.0f), false},
                      CalibrationCase{"LeaningSideways", Tilted(40.0f, 0.0f), false},
                      CalibrationCase{"HeldUpright", {0.0f, -0.95f, -0.31f}, true},
                      CalibrationCase{"FaceDown", {0.1f, 0.0f, 0.99f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TiltIsMeasuredFromTheNeutralPosition) {
    MainFish& fish = StartedFish();
    Phone(Tilted(0.0f, 30.0f));
    ControlTilt& tilt = TiltScheme(fish);
    // Thirty degrees below neutral would give -30 / 180 * 96 = -16, which the cap cuts to -8.
    Phone(Tilted(0.0f, 0.0f));
    Step(SETTLE);
    // Lying flat is 30 degrees down from a neutral leaning back.
    EXPECT_NEAR(tilt.tiltY, -8.0f, 1e-3f);
    EXPECT_NEAR(tilt.tiltX, 0.0f, 1e-3f);
}

TEST_F(ControlsTest, GravityAlongThePhonesLongEdgeGivesNoMovement) {
    MainFish& fish = StartedFish();
    // x and z are both zero here. Should the angles turn into NaN, the checks below would fail,
    // since NaN equals nothing.
    Phone({0.0f, 1.0f, 0.0f});
    ControlTilt& tilt = TiltScheme(fish);
    Step(10);
    EXPECT_FLOAT_EQ(tilt.tiltX, 0.0f);
    EXPECT_FLOAT_EQ(tilt.tiltY, 0.0f);
    EXPECT_EQ(fish.transform()->position(), Vec3{});
}

struct SchemeCase {
    const char* name;
    bool isTilt;
};

class SchemeTest : public ControlsTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(SchemeTest, SetsUpTheChosenScheme) {
    // Set before the controller exists, because the scheme is chosen when it starts in the Step()
    // below.
    App::isTilt = GetParam().isTilt;
    MainFish& fish = StartedFish();
    ControlsController& controls = Controls(fish);
    Step();
    // Stops the test on null, as the checks that follow go through this pointer.
    ASSERT_NE(controls.control, nullptr);
    EXPECT_EQ(engine::IsExactly<ControlTilt>(controls.control), App::isTilt);
    EXPECT_EQ(engine::IsExactly<ControlTouch>(controls.control), !App::isTilt);
    EXPECT_EQ(controls.control->gameObject(), controls.gameObject());
    EXPECT_EQ(controls.control->mainFish, &fish);
    EXPECT_EQ(controls.control->touchInput, &engine::Gestures::Current());
    EXPECT_TRUE(controls.control->start);
    // Tilting leaves nothing to the stick and the two-finger touch.
    EXPECT_EQ(joystick->enabled(), !App::isTilt);
    // Both inputs follow the scheme: on for touch, off for tilt.
    EXPECT_EQ(engine::Gestures::Current().twoFingerEnabled(), !App::isTilt);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SchemeTest,
                         ::testing::Values(SchemeCase{"Touch", false}, SchemeCase{"Tilt", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TheStickMovesTheFishAndLettingGoEndsTheMovement) {
    MainFish& fish = StartedFish();
    fish.baseSpeed = 20.0f;
    // The fish has already started with a base speed of 2, so its current speed is raised along
    // with the base.
    fish.speed = 20.0f;
    Controls(fish);
    Step();
    engine::Input::Current().SetGamepadStickValue({0.0f, 1.0f});
    // One frame for the stick to take hold before the start is measured; the 30 frames after it
    // are half a second, 20 * 0.5 = 10 units.
    Step();
    Vec3 before = fish.transform()->position();
    Step(30);
    Vec3 moved = fish.transform()->position() - before;
    // A full stick up moves the fish at its speed, straight up.
    EXPECT_NEAR(moved.y, 20.0f * 0.5f, 1e-3f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(fish.swimspeed, 1.0f);

    engine::Input::Current().SetGamepadStickValue({});
    Step(2);
    EXPECT_FLOAT_EQ(fish.swimspeed, 0.5f);
    EXPECT_FALSE(fish.rotateUp);
    before = fish.transform()->position();
    // No coasting: once the stick is let go the fish stays exactly where it is.
    Step(10);
    EXPECT_EQ(fish.transform()->position(), before);
}

TEST_F(ControlsTest, TheStickSteersNothingBeforeTheSchemeHasStarted) {
    MainFish& fish = StartedFish();
    joystick = &engine::GameObject::Create("joystick")->AddComponent<engine::VirtualJoystick>();
    engine::GameObject* holder = engine::GameObject::Create("Controls");
    holder->AddComponent<ControlsController>().joy = joystick;
    auto& touch = holder->AddComponent<ControlTouch>();
    touch.mainFish = &fish;
    // Disabled before its first frame so that it does not set up a scheme of its own; it is there
    // to hold the stick for the ControlTouch beside it.
    holder->GetComponent<ControlsController>()->SetEnabled(false);
    engine::Input::Current().SetGamepadStickValue({1.0f, 0.0f});
    Step(10);
    EXPECT_EQ(fish.transform()->position(), Vec3{});
    // The stick has been held over all along, so raising this flag is the one thing that sets the
    // fish moving.
    touch.start = true;
    Step(10);
    EXPECT_GT(fish.transform()->position().x, 0.0f);
}

TEST_F(ControlsTest, SelecterShowsTheHintOfTheChosenScheme) {
    for (bool isTilt : {false, true}) {
        App::isTilt = isTilt;
        engine::GameObject* holder = engine::GameObject::Create("Hints");
        holder->SetActive(false);
        engine::GameObject* tilt = engine::GameObject::Create("tilt", &holder->transform());
        engine::GameObject* touch = engine::GameObject::Create("touch", &holder->transform());
        tilt->SetActive(false);
        touch->SetActive(false);
        auto& selecter = holder->AddComponent<gillwick::ControlSelecter>();
        selecter.tilt = tilt;
        selecter.touch = touch;
        // The hint is chosen on activation, as the checks follow without a Step(); App::isTilt and
        // both hint objects have to be set before.
        holder->SetActive(true);
        EXPECT_EQ(tilt->activeSelf(), isTilt) << "tilt scheme " << isTilt;
        EXPECT_EQ(touch->activeSelf(), !isTilt) << "tilt scheme " << isTilt;
    }
}

TEST_F(ControlsTest, CameraConfigMakesTheMainCameraAGuiCamera) {
    engine::GameObject* view = engine::GameObject::Create("GameCamera");
    // The config is given no camera; the tag marks this one as the main camera it has to find.
    view->SetTag("MainCamera");
    auto& camera = view->AddComponent<engine::Camera>();
    engine::GameObject* holder = engine::GameObject::Create("Config");
    holder->SetActive(false);
    holder->AddComponent<gillwick::TouchCameraConfig>().easy = &engine::Gestures::Current();
    holder->SetActive(true);
    std::vector<engine::Camera*> cameras = engine::Gestures::Current().guiCameras();
    // Guards front() below, which is undefined on an empty list.
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras.front(), &camera);
}

}  // namespace
