/*
 * Checks the path from SDL events to what the game reads: keys, fingers, steering, tilt and
 * gamepads. The tests hand events to Frame and then ask Input, the accelerometer, the interface
 * controls or the focus for their state. Key edges and touch phases such as Began hold for one
 * frame, so the number of Frame calls between two checks matters. Positions are in game-area
 * pixels with the origin at the bottom left, while window y counts down from the top. The gamepad
 * tests start one step earlier and let SDL itself produce the events from a virtual pad.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/TouchRouter.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::TouchSource;
using engine::Vec2;
using ::testing::HasSubstr;

class InputTest : public testing_support::InputFixture {};

// Held, pressed this frame and released this frame, for one key. The defaulted comparison checks
// all three at once.
struct KeyEdges {
    bool held, down, up;
    bool operator==(const KeyEdges&) const = default;
};

struct KeyCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;
    std::vector<KeyEdges> expected;  // Space, after each frame
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    // A tap within one frame shows both edges and is not held: {false, true, true}. Repeats are
    // what SDL sends while a key stays down, so they must not look like new presses.
    const SDL_Event press = Key(true, SDLK_SPACE);
    const SDL_Event repeat = Key(true, SDLK_SPACE, true);
    const SDL_Event release = Key(false, SDLK_SPACE);
    const std::vector<KeyCase> cases = {
        {"press, hold, release",
         {{press}, {}, {release}, {}},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"press and release in one frame",
         {{press, release}, {}},
         {{false, true, true}, {false, false, false}}},
        {"typing repeats are not presses",
         {{press}, {repeat}, {repeat, release}},
         {{true, true, false}, {true, false, false}, {false, false, true}}},
        {"a second press while held is no new edge",
         {{press}, {press}},
         {{true, true, false}, {true, false, false}}},
    };
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.name);
        // Clears what the previous case left behind: the first frame lets Space go if it is still
        // held, and the empty one lets the release edge pass.
        Frame({Key(false, SDLK_SPACE)});
        Frame();
        for (std::size_t i = 0; i < keyCase.frames.size(); ++i) {
            Frame(keyCase.frames[i]);
            KeyEdges seen{Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space),
                          Input::GetKeyUp(KeyCode::Space)};
            EXPECT_EQ(seen, keyCase.expected[i]) << "frame " << i;
        }
    }
}

TEST_F(InputTest, KeysAreReadByWhatTheyType) {
    // Key fills in the key code and leaves the scan code at zero, so these reads depend on what a
    // key types, not on where it sits.
    Frame(
        {Key(true, SDLK_w), Key(true, SDLK_F11), Key(true, SDLK_LSHIFT), Key(true, SDLK_AC_BACK)});
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::F11));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::Back));
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
}

TEST_F(InputTest, BackReleasedOnlyInTheFrameOfTheRelease) {
    Frame({Key(true, SDLK_ESCAPE)});
    EXPECT_FALSE(Input::GetBackReleased()) << "pressing is not releasing";
    Frame();
    EXPECT_FALSE(Input::GetBackReleased());
    Frame({Key(false, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::GetBackReleased());
    Frame();
    EXPECT_FALSE(Input::GetBackReleased());

    Frame({Key(true, SDLK_AC_BACK), Key(false, SDLK_AC_BACK)});
    EXPECT_TRUE(Input::GetBackReleased()) << "the phone's back button";
}

TEST_F(InputTest, EscapeHeldWhileTheWindowLosesFocusIsNotAReleasedEscape) {
    // On the main screen a released Escape quits; leaving the window must not do that.
    Frame({Key(true, SDLK_ESCAPE)});
    // Letting go by force clears the held state without a release edge. The real key-up that
    // arrives later finds the key already up and makes no edge either.
    Input::Current().ReleaseEverything();
    EXPECT_FALSE(Input::GetBackReleased());
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame({Key(false, SDLK_ESCAPE)});
    EXPECT_FALSE(Input::GetBackReleased()) << "the key was already let go";
}

TEST_F(InputTest, SettingsRebindControlsAndReportBadEntries) {
    // Two good entries and two bad ones: an unknown key name leaves that control on its old key,
    // and an unknown control name is only reported. The good entries apply although others fail.
    engine::SdlKeyMap::ApplyBindings(
        Input::Current(),
        {{"back", "P"}, {"up", "Keypad 8"}, {"ability", "Hyperspace"}, {"jump", "Space"}},
        "settings.toml");
    EXPECT_EQ(Input::ControlKey(Input::CONTROL_BACK), KeyCode::P);
    EXPECT_EQ(Input::ControlKey(Input::CONTROL_UP), KeyCode::Keypad8);
    EXPECT_EQ(Input::ControlKey(Input::CONTROL_ABILITY), KeyCode::Space) << "kept its key";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("settings.toml: keys.ability"));
    EXPECT_THAT(errors[0], HasSubstr("\"Hyperspace\""));
    EXPECT_THAT(errors[1], HasSubstr("settings.toml: keys.jump"));

    Frame({Key(true, SDLK_ESCAPE), Key(false, SDLK_ESCAPE)});
    EXPECT_FALSE(Input::GetBackReleased()) << "Escape is no longer the back key";
    Frame({Key(true, SDLK_p), Key(false, SDLK_p)});
    EXPECT_TRUE(Input::GetBackReleased());

    Frame({Key(true, SDLK_KP_8)});
    EXPECT_EQ(Input::GetSteering(), Vec2(0.0f, 1.0f));
}

TEST_F(InputTest, SteeringCombinesArrowsWasdAndTheStick) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> held;
        Vec2 stick;
        Vec2 expected;
    };
    // Up and right give (1, 1), whose length is about 1.414; scaled to length one, each part is
    // about 0.707. In the last case key and stick both point right and still give 1, not 2.
    const float diagonal = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {}},
        {"arrow", {Key(true, SDLK_LEFT)}, {}, {-1.0f, 0.0f}},
        {"wasd", {Key(true, SDLK_w)}, {}, {0.0f, 1.0f}},
        {"diagonal keeps length one",
         {Key(true, SDLK_UP), Key(true, SDLK_d)},
         {},
         {diagonal, diagonal}},
        {"opposite keys cancel", {Key(true, SDLK_LEFT), Key(true, SDLK_RIGHT)}, {}, {}},
        {"stick alone", {}, {0.0f, -0.5f}, {0.0f, -0.5f}},
        {"keys and stick stay within one", {Key(true, SDLK_RIGHT)}, {1.0f, 0.0f}, {1.0f, 0.0f}},
    };
    for (const Case& steering : cases) {
        SCOPED_TRACE(steering.name);
        // Drops the keys the previous case still holds. The stick is set again in every case, even
        // to zero, so nothing carries over.
        Input::Current().ReleaseEverything();
        Frame(steering.held);
        Input::Current().SetGamepadStickValue(steering.stick);
        Vec2 seen = Input::GetSteering();
        EXPECT_NEAR(seen.x, steering.expected.x, 1e-5f);
        EXPECT_NEAR(seen.y, steering.expected.y, 1e-5f);
    }
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroInGameAreaPixels) {
    // The height is 720 - 120 = 600. The move to (130, 100) then takes the point to (130, 620), a
    // delta of (30, 20).
    Frame({Mouse(true, SDL_BUTTON_LEFT, 100, 120)});
    ASSERT_EQ(Input::touchCount(), 1);
    const engine::Touch& touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.source, TouchSource::Mouse);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vec2(100.0f, 600.0f)) << "origin bottom left";

    Frame({MouseMove(130, 100)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30.0f, 20.0f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2{});
    Frame({Mouse(false, SDL_BUTTON_LEFT, 130, 100)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AClickWithinOneFrameStillShowsItsPressAndItsLift) {
    // The lift waits for the next frame, since a touch shows one phase per frame and a press seen
    // only as Ended would never have begun.
    Frame({Mouse(true, SDL_BUTTON_LEFT, 640, 360), Mouse(false, SDL_BUTTON_LEFT, 640, 360)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, LetterboxBarsTakeNoFingers) {
    // A 1280 x 800 window holds a 1280 x 720 game area with 40-pixel bars above and below.
    engine::Letterbox letterbox;
    // The bars cover window rows 0 to 39 and 760 to 799. Row 50 is 10 pixels below the top of the
    // area, so it reads 720 - 10 = 710.
    letterbox.Resize(1280, 800, 1280, 800);
    EXPECT_EQ(letterbox.area().y, 40);
    EXPECT_EQ(letterbox.area().height, 720);
    translator.SetLetterbox(letterbox);

    Frame({Mouse(true, SDL_BUTTON_LEFT, 640, 20)});
    EXPECT_EQ(Input::touchCount(), 0) << "a press on the top bar";
    Frame({Mouse(false, SDL_BUTTON_LEFT, 640, 20), Mouse(true, SDL_BUTTON_LEFT, 640, 50)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640.0f, 710.0f));
    // Once down, a finger may slide onto a bar; its position is clamped to the edge and the touch
    // goes on.
    Frame({MouseMove(640, 0)});
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640.0f, 720.0f)) << "held onto the edge";
}

TEST_F(InputTest, HighDensityWindowsMapPointsToPixels) {
    // A window of 640 x 360 points drawn with 1280 x 720 pixels.
    engine::Letterbox letterbox;
    // Each window point is two pixels here: (160, 90) is pixel (320, 180) from the top, and 720 -
    // 180 = 540.
    letterbox.Resize(640, 360, 1280, 720);
    translator.SetLetterbox(letterbox);
    Frame({Mouse(true, SDL_BUTTON_LEFT, 160, 90)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(320.0f, 540.0f));
}

TEST_F(InputTest, TouchScreenFingersTakeTheLowestFreeNumber) {
    // Touch positions are fractions of the window with y running down: (0.25, 0.75) is x = 320 and
    // y = 720 - 540 = 180. SDL's ids 7 and 9 become 0 and 1.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 9, 0.25f, 0.75f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640.0f, 360.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(320.0f, 180.0f));
    EXPECT_EQ(Input::GetTouch(1).source, TouchSource::Screen);

    // Finger 0 is free again once its lift has had a frame, so id 11 takes number 0 while id 9
    // keeps number 1.
    Frame({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    Frame({Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f)});
    const engine::Touch* reused = Input::FindTouch(0);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->phase, TouchPhase::Began);
    EXPECT_EQ(reused->position, Vec2(128.0f, 648.0f));
    Frame({Finger(SDL_FINGERMOTION, 9, 0.3f, 0.75f)});
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
}

TEST_F(InputTest, LosingFocusCancelsEveryFinger) {
    Frame({Mouse(true, SDL_BUTTON_LEFT, 640, 360), Finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f)});
    Frame();
    // The cancelled phase can be read at once, without another frame. The late button-up that
    // follows has no touch left to end, and must not block the next press.
    Input::Current().ReleaseEverything();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Cancelled);
    Frame({Mouse(false, SDL_BUTTON_LEFT, 640, 360)});
    EXPECT_EQ(Input::touchCount(), 0);
    Frame({Mouse(true, SDL_BUTTON_LEFT, 10, 10)});
    EXPECT_EQ(Input::touchCount(), 1) << "the mouse works again after coming back";
}

TEST_F(InputTest, MouseReachesInterfaceControlsButKeyFingersDoNot) {
    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    // The router finds controls through its cameras. From z = -10 this one looks at the button at
    // the origin, in the middle of the screen at (640, 360).
    runtime.Service<engine::TouchRouter>().AddCamera(camera);
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->AddComponent<engine::TouchCollider>().size = {2.0f, 2.0f};
    int clicks = 0;
    button->AddComponent<engine::TouchItem>().onClick = [&clicks](engine::TouchItem&) { ++clicks; };
    Frame();

    // The Space key puts its fingers in the middle of the game area, where the button is.
    Frame({Key(true, SDLK_SPACE)});
    Frame({Key(false, SDLK_SPACE)});
    Frame();
    // The key's fingers were on the button too; no click shows that the source of a touch counts,
    // not its place alone.
    EXPECT_EQ(clicks, 0);

    Frame({Mouse(true, SDL_BUTTON_LEFT, 640, 360)});
    Frame({Mouse(false, SDL_BUTTON_LEFT, 640, 360)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EmulatedAccelerometerTiltsSmoothlyWithTheKeys) {
    const engine::Accelerometer& accelerometer = engine::Accelerometer::Current();
    EXPECT_EQ(accelerometer.acceleration(), engine::Vec3(0.0f, 0.0f, -1.0f)) << "lying flat";
    // One frame moves the tilt only part of the way; the Step(30) below lets it settle at its
    // limit.
    Frame({Key(true, SDLK_RIGHT)});
    float firstStep = accelerometer.acceleration().x;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 0.1f) << "eases over several frames";
    Step(30);
    // Gravity has length one, so a tilt by the largest angle puts the sine of that angle on x.
    float full =
        std::sin(engine::Accelerometer::EMULATED_MAX_TILT_DEGREES * engine::Mathf::DEG_TO_RAD);
    EXPECT_NEAR(accelerometer.acceleration().x, full, 1e-4f);
    EXPECT_NEAR(accelerometer.acceleration().y, 0.0f, 1e-6f);
    EXPECT_NEAR(accelerometer.acceleration().Length(), 1.0f, 1e-4f) << "gravity keeps length one";

    Frame({Key(false, SDLK_RIGHT), Key(true, SDLK_UP)});
    Step(30);
    EXPECT_NEAR(accelerometer.acceleration().x, 0.0f, 1e-6f);
    EXPECT_NEAR(accelerometer.acceleration().y, full, 1e-4f);
}

// Gamepads come and go through SDL's game-controller layer, here with a virtual pad.
class GamepadTest : public InputTest {
  protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            GTEST_SKIP() << "no game-controller subsystem: " << SDL_GetError();
        }
        // Set only once the subsystem is up. GoogleTest runs TearDown after a skip too, and it
        // must then not quit what was never started.
        started = true;
        translator.gamepads().SetLostListener(
            [this](const std::string& name) { lost.push_back(name); });
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        // A device still attached here was not unplugged by the test itself. The order matters:
        // detach, let the translator see it, tear down the base, and quit the subsystem last.
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
            Pump();  // the translator closes the pad before its subsystem stops
        }
        InputTest::TearDown();
        if (started) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }

    // Frames with whatever SDL has queued for the pad.
    void Pump() {
        // Makes SDL read the virtual pad's new state and queue events, which are then drained into
        // one frame. Values set on the pad show up in Input only after this.
        SDL_JoystickUpdate();
        std::vector<SDL_Event> events;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            events.push_back(event);
        }
        Frame(events);
    }

    SDL_Joystick* Attach() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(device, 0) << SDL_GetError();
        // The translator opens the pad on seeing its arrival. SDL finds a joystick by instance id
        // only once it is open, so without this frame the result would be null.
        Pump();
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    }

    bool started = false;
    int device = -1;
    std::vector<std::string> lost;
    std::vector<std::string> lines;
};

TEST_F(GamepadTest, StickSteersAndSouthButtonIsTheSecondFinger) {
    SDL_Joystick* pad = Attach();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(translator.gamepads().count(), 1);
    EXPECT_FALSE(Input::gamepadName().empty());

    // 32767 is the end of the axis. The 3000 used below is about 9% of it, which falls inside the
    // dead zone.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Pump();
    EXPECT_NEAR(Input::GetSteering().x, 1.0f, 1e-3f);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    Pump();
    EXPECT_EQ(Input::GetSteering(), Vec2{}) << "a resting stick's noise is no steering";

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Pump();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).source, TouchSource::Button);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    // Back is read on the release, so B is pressed in one frame and let go in the next.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    Pump();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);
    Pump();
    EXPECT_TRUE(Input::GetBackReleased()) << "B is the back button";
}

TEST_F(GamepadTest, UnpluggingAPadTellsTheGameOnceAndLetsGoOfIt) {
    SDL_Joystick* pad = Attach();
    ASSERT_NE(pad, nullptr);
    // Read while the pad is present, since the name is empty once it is gone.
    std::string name = Input::gamepadName();
    // SDL's y axis points down, so the lowest value is up. The stick stays pushed when the pad
    // goes, so the zero steering at the end shows that its last value was dropped.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Pump();
    EXPECT_GT(Input::GetSteering().y, 0.9f) << "stick up is steering up";

    lines.clear();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    // Keeps TearDown from detaching the pad a second time.
    device = -1;
    Pump();
    Pump();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0], name);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("disconnected") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(translator.gamepads().count(), 0);
    EXPECT_TRUE(Input::gamepadName().empty());
    EXPECT_EQ(Input::GetSteering(), Vec2{});
}

// The same virtual pad in the menus: the d-pad and the stick move the focus, A presses it.
TEST_F(GamepadTest, TheDpadAndTheStickMoveTheFocusAndAPressesIt) {
    SDL_Joystick* pad = Attach();
    ASSERT_NE(pad, nullptr);
    engine::GameObject* eye = engine::GameObject::Create("UICamera");
    eye->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    runtime.Service<engine::TouchRouter>().AddCamera(eye->AddComponent<engine::Camera>());
    engine::GameObject* window = engine::GameObject::Create("Window");
    std::vector<engine::TouchItem*> row;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* button =
            engine::GameObject::Create("Button" + std::to_string(i), &window->transform());
        button->transform().SetLocalPosition({static_cast<float>(i) * 3.0f - 3.0f, 0.0f, 0.0f});
        button->AddComponent<engine::TouchCollider>();
        row.push_back(&button->AddComponent<engine::TouchItem>());
    }
    int clicks = 0;
    row[1]->onClick = [&clicks](engine::TouchItem&) { ++clicks; };
    auto& focus = runtime.Service<engine::FocusNavigator>();
    // The focus moves among this window's buttons, and the function names the one to start from.
    focus.SetScope(window, [&row] { return row[0]; });
    // Press and release get a frame each, so every call is one full press.
    auto button = [&](SDL_GameControllerButton which) {
        SDL_JoystickSetVirtualButton(pad, which, SDL_PRESSED);
        Pump();
        SDL_JoystickSetVirtualButton(pad, which, SDL_RELEASED);
        Pump();
    };

    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(focus.ringShown());
    EXPECT_EQ(focus.Focused(), row[0]) << "the first press shows where the focus is";
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focus.Focused(), row[1]);
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, 1);

    // One push of the stick is one step, from row[1] to row[2]; it is centred again before the
    // d-pad is used.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Pump();
    EXPECT_EQ(focus.Focused(), row[2]);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(focus.Focused(), row[1]);
}

}  // namespace
