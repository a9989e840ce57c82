/*
 * Checks how presses become touch gestures and how the on-screen joystick turns a finger or keys
 * into moves. The tests feed made-up mouse, key or touch-screen events through Frame, one call per
 * frame, and compare what the listeners recorded. The gesture tests keep a text journal, in which
 * the order of starts, cancels and ends matters; the joystick tests build on the same fixture and
 * also collect stick values and count finished moves. Window y runs down while the game area's y
 * runs up, so a mouse event at (200, 500) is the pixel (200, 220).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Gesture;
using engine::Gestures;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every gesture into a journal: "start 0", "end 0", "start2 0 1", "cancel2 0 1".
class GesturesTest : public testing_support::InputFixture {
  protected:
    // All four listeners write to one journal, so the order between different kinds of gesture can
    // be checked too. The start listener is tokens[0], and a test below removes it by that index.
    GesturesTest() {
        Gestures& gestures = Gestures::Current();
        tokens = {gestures.AddTouchStart([this](const Gesture& g) { Note("start", g); }),
                  gestures.AddTouchEnd([this](const Gesture& g) { Note("end", g); }),
                  gestures.AddTouchStart2Fingers([this](const Gesture& g) { Note("start2", g); }),
                  gestures.AddCancel2Fingers([this](const Gesture& g) { Note("cancel2", g); })};
    }

    void Note(const char* what, const Gesture& gesture) {
        std::string line = std::string(what) + " " + std::to_string(gesture.fingerIndex);
        if (gesture.secondFingerIndex >= 0) {
            line += " " + std::to_string(gesture.secondFingerIndex);
        }
        journal.push_back(line);
    }

    std::vector<engine::ListenerToken> tokens;
    std::vector<std::string> journal;
};

TEST_F(GesturesTest, LeftAndRightMouseButtonsMakeATwoFingerTouch) {
    Frame({Mouse(true, SDL_BUTTON_LEFT, 400, 300)});
    EXPECT_THAT(journal, ElementsAre("start 0"));
    Frame({Mouse(true, SDL_BUTTON_RIGHT, 400, 300)});
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1"));
    const engine::Touch* second = engine::Input::FindTouch(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->position, Vec2(400.0f, 420.0f)) << "at the first finger's point";

    journal.clear();
    // Lifting one finger breaks the pair but not the first finger's touch, whose end comes only
    // with the left button.
    Frame({Mouse(false, SDL_BUTTON_RIGHT, 400, 300)});
    EXPECT_THAT(journal, ElementsAre("cancel2 0 1"));
    Frame({Mouse(false, SDL_BUTTON_LEFT, 400, 300)});
    EXPECT_THAT(journal, ElementsAre("cancel2 0 1", "end 0"));
}

TEST_F(GesturesTest, OneButtonAloneMakesBothFingers) {
    struct Case {
        const char* name;
        SDL_Event press;
        SDL_Event release;
    };
    const std::vector<Case> cases = {
        {"right mouse button", Mouse(true, SDL_BUTTON_RIGHT, 200, 200),
         Mouse(false, SDL_BUTTON_RIGHT, 200, 200)},
        {"ability key", Key(true, SDLK_SPACE), Key(false, SDLK_SPACE)},
    };
    for (const Case& button : cases) {
        SCOPED_TRACE(button.name);
        journal.clear();
        Frame({button.press});
        EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1"));
        Frame();
        // Letting go undoes the press in reverse: the pair is cancelled before the finger ends.
        Frame({button.release});
        EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1", "cancel2 0 1", "end 0"));
        Frame();
        EXPECT_EQ(engine::Input::touchCount(), 0);
    }
}

TEST_F(GesturesTest, ATapWithinOneFrameStillStartsAndEnds) {
    // Press and release arrive together, yet the lift is held back to the next frame, so that
    // listeners get the start in one frame and the end in another.
    Frame({Key(true, SDLK_SPACE), Key(false, SDLK_SPACE)});
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1"));
    Frame();
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1", "cancel2 0 1", "end 0"));
}

TEST_F(GesturesTest, OnlyTheFirstPairOfFingersMakesAGesture) {
    // The ids 10, 11 and 12 become fingers 0, 1 and 2. Only 0 and 1 form the pair, so finger 2 may
    // come and go unheard.
    Frame({Finger(SDL_FINGERDOWN, 10, 0.1f, 0.1f)});
    Frame({Finger(SDL_FINGERDOWN, 11, 0.2f, 0.2f)});
    Frame({Finger(SDL_FINGERDOWN, 12, 0.3f, 0.3f)});
    Frame({Finger(SDL_FINGERUP, 12, 0.3f, 0.3f)});
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1")) << "the third finger is idle";
    Frame({Finger(SDL_FINGERUP, 11, 0.2f, 0.2f)});
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1", "cancel2 0 1"));
    Frame({Finger(SDL_FINGERUP, 10, 0.1f, 0.1f)});
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1", "cancel2 0 1", "end 0"));
}

TEST_F(GesturesTest, SwitchingTwoFingerGesturesOffCancelsAPairInProgress) {
    Gestures& gestures = Gestures::Current();
    Frame({Key(true, SDLK_SPACE)});
    // The cancel is sent inside this call; the journal is checked before another frame runs.
    gestures.SetTwoFingerEnabled(false);
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1", "cancel2 0 1"));
    Frame({Key(false, SDLK_SPACE)});
    journal.clear();
    Frame();

    Frame({Mouse(true, SDL_BUTTON_LEFT, 100, 100), Mouse(true, SDL_BUTTON_RIGHT, 100, 100)});
    Frame({Mouse(false, SDL_BUTTON_RIGHT, 100, 100)});
    EXPECT_THAT(journal, ElementsAre("start 0")) << "switched off, a pair does nothing";
}

TEST_F(GesturesTest, LosingFocusEndsTheGesturesInProgress) {
    Frame({Mouse(true, SDL_BUTTON_LEFT, 100, 100), Mouse(true, SDL_BUTTON_RIGHT, 100, 100)});
    journal.clear();
    // Called between frames; the journal is read after the next one and shows the usual order of
    // cancel, then end.
    engine::Input::Current().ReleaseEverything();
    Frame();
    EXPECT_THAT(journal, ElementsAre("cancel2 0 1", "end 0"));
}

TEST_F(GesturesTest, AListenerRemovedDuringANotificationIsNotCalledAgain) {
    Gestures& gestures = Gestures::Current();
    int calls = 0;
    // The lambda takes self by reference because the token exists only after AddTouchStart
    // returns, which is before the first call.
    engine::ListenerToken self = 0;
    self = gestures.AddTouchStart([&](const Gesture&) {
        ++calls;
        gestures.Remove(self);
        gestures.Remove(tokens[0]);
    });
    // The journal's own listener came first and has already heard this start.
    Frame({Mouse(true, SDL_BUTTON_LEFT, 100, 100)});
    Frame({Mouse(false, SDL_BUTTON_LEFT, 100, 100)});
    // The second press reaches neither removed listener: calls stays at 1 and the journal gains no
    // second start. The end listener was not removed, so the end of the first press is there.
    Frame({Mouse(true, SDL_BUTTON_LEFT, 100, 100)});
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(journal, ElementsAre("start 0", "end 0"));
}

TEST_F(GesturesTest, IsOverGuiAsksTheInstalledTestWithTheGuiCameras) {
    Gestures& gestures = Gestures::Current();
    Frame({Mouse(true, SDL_BUTTON_LEFT, 100, 700)});
    EXPECT_FALSE(gestures.IsFingerOverGui(0)) << "no toolkit installed yet";

    auto* cameraObject = engine::GameObject::Create("UICamera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    std::vector<std::size_t> camerasSeen;
    // A button in the bottom-left corner, 200 pixels square.
    gestures.SetGuiTest([&](Vec2 at, const std::vector<engine::Camera*>& cameras) {
        camerasSeen.push_back(cameras.size());
        return at.x < 200.0f && at.y < 200.0f;
    });
    gestures.AddGuiCamera(&camera);
    gestures.AddGuiCamera(&camera);
    Frame();
    EXPECT_TRUE(gestures.IsFingerOverGui(0));
    EXPECT_FALSE(gestures.IsFingerOverGui(1)) << "no such finger";
    EXPECT_FALSE(gestures.IsOverGui({640.0f, 360.0f}));
    // Two entries for three questions: finger 1 does not exist, so its answer is false without
    // asking the test.
    EXPECT_THAT(camerasSeen, ElementsAre(1u, 1u)) << "listed once";

    Frame({Mouse(false, SDL_BUTTON_LEFT, 100, 700)});
    EXPECT_TRUE(gestures.IsFingerOverGui(0)) << "still answered in the frame it lifts";

    engine::Object::Destroy(cameraObject);
    Frame();
    EXPECT_THAT(gestures.guiCameras(), IsEmpty());
}

// The on-screen joystick, grabbed in its zone (the lower left 45% x 70% of the game area).
class JoystickTest : public GesturesTest {
  protected:
    // The MainCamera tag is for Camera::main(), which the picture test uses. The closing empty
    // frame runs the joystick once before any input arrives.
    JoystickTest() {
        auto* cameraObject = engine::GameObject::Create("UICamera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        cameraObject->AddComponent<engine::Camera>();
        joystick = &engine::GameObject::Create("joystick")->AddComponent<engine::VirtualJoystick>();
        joystick->AddMoveListener([this](Vec2 value) { moves.push_back(value); });
        joystick->AddMoveEndListener([this] { ++ends; });
        Frame();
    }
    // The knob's full travel in pixels.
    float Travel() const { return joystick->radius * HEIGHT; }

    engine::VirtualJoystick* joystick = nullptr;
    std::vector<Vec2> moves;
    int ends = 0;
};

TEST_F(JoystickTest, MouseInItsZoneMovesItAndLettingGoEndsTheMove) {
    // The base moves under the finger at (200, 220), so the knob starts centred and there is no
    // move to report.
    Frame({Mouse(true, SDL_BUTTON_LEFT, 200, 500)});
    EXPECT_TRUE(joystick->isHeld());
    EXPECT_THAT(moves, IsEmpty()) << "the base comes to the finger: centred";
    EXPECT_EQ(joystick->basePosition(), Vec2(200.0f, 220.0f));

    Frame({MouseMove(200 + static_cast<int>(Travel() * 2), 500)});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves.back().x, 1.0f, 1e-4f) << "held at the ring";
    EXPECT_NEAR(moves.back().y, 0.0f, 1e-4f);
    Frame();
    EXPECT_EQ(moves.size(), 2u) << "reported every frame while off centre";
    EXPECT_EQ(ends, 0);

    Frame({Mouse(false, SDL_BUTTON_LEFT, 400, 500)});
    EXPECT_EQ(ends, 1);
    Frame();
    EXPECT_EQ(ends, 1) << "the end is heard once";
    // Still 2: the frame of the lift reports the end and no last move.
    EXPECT_EQ(moves.size(), 2u);
}

TEST_F(JoystickTest, SmallMovesStayInTheDeadZone) {
    Frame({Mouse(true, SDL_BUTTON_LEFT, 200, 500)});
    // A smaller window y is higher on the screen. A tenth of the travel is inside the dead zone;
    // half of it is outside, and reads below 0.5 because the value counts from the zone's edge.
    Frame({MouseMove(200, 500 - static_cast<int>(Travel() * 0.1f))});
    EXPECT_THAT(moves, IsEmpty());
    Frame({MouseMove(200, 500 - static_cast<int>(Travel() * 0.5f))});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_GT(moves.back().y, 0.0f) << "dragging up the screen steers up";
    EXPECT_LT(moves.back().y, 0.5f) << "rescaled beyond the dead zone";
}

TEST_F(JoystickTest, FingersOutsideItsZoneOrOverButtonsDoNotGrabIt) {
    // The zone is 45% of 1280 by 70% of 720, or 576 x 504 pixels, so x = 1000 is outside.
    Frame({Mouse(true, SDL_BUTTON_LEFT, 1000, 300)});
    Frame({MouseMove(1100, 300)});
    EXPECT_FALSE(joystick->isHeld());
    Frame({Mouse(false, SDL_BUTTON_LEFT, 1100, 300)});

    Gestures::Current().SetGuiTest([](Vec2 at, const auto&) { return at.x < 100.0f; });
    // Pixel (50, 120) is in the zone but also on the pretended button, which wins. The grab is
    // decided at the press, so sliding on to x = 150, off the button, changes nothing.
    Frame({Mouse(true, SDL_BUTTON_LEFT, 50, 600)});
    EXPECT_FALSE(joystick->isHeld()) << "a tap on a button in the corner";
    Frame({MouseMove(150, 600)});
    EXPECT_FALSE(joystick->isHeld()) << "sliding into the zone does not grab";
    EXPECT_THAT(moves, IsEmpty());
}

TEST_F(JoystickTest, ArrowKeysAndWasdSteerItWithoutAFinger) {
    Frame({Key(true, SDLK_UP)});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.back(), Vec2(0.0f, 1.0f));
    // Up is still held, so up and left together make (-1, 1), scaled to length one: about (-0.707,
    // 0.707).
    Frame({Key(true, SDLK_a)});
    EXPECT_NEAR(moves.back().x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(moves.back().y, std::sqrt(0.5f), 1e-5f);
    // Centring ends the move with one end and no report of a zero value, so the count of moves
    // stays at 2.
    Frame({Key(false, SDLK_UP), Key(false, SDLK_a)});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(moves.size(), 2u);
}

TEST_F(JoystickTest, SwitchedOffItIsSilentAndHidden) {
    Frame({Key(true, SDLK_RIGHT)});
    ASSERT_EQ(moves.size(), 1u);
    // The Right key is still held, so later frames would go on reporting moves if the switch did
    // not silence the joystick.
    joystick->SetEnabled(false);
    EXPECT_EQ(ends, 1) << "a move in progress ends when switched off";
    Frame();
    Frame({Mouse(true, SDL_BUTTON_LEFT, 200, 500)});
    EXPECT_EQ(moves.size(), 1u);
    for (auto* picture :
         joystick->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        EXPECT_FALSE(picture->enabled()) << picture->gameObject()->name();
    }
}

TEST_F(JoystickTest, PicturesSitAtTheStickThroughTheCamera) {
    Frame({Mouse(true, SDL_BUTTON_LEFT, 200, 500)});
    // One full travel to the right. The cast drops less than a pixel, which the tolerance of 1 on
    // the distance allows for.
    Frame({MouseMove(200 + static_cast<int>(Travel()), 500)});
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Transform* base = joystick->transform()->Find("Base");
    engine::Transform* knob = joystick->transform()->Find("Knob");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(knob, nullptr);
    // The pictures sit in world space, so their positions are projected back to pixels to compare
    // with the finger.
    Vec2 basePixel = camera->WorldToScreenPoint(base->position()).XY();
    Vec2 knobPixel = camera->WorldToScreenPoint(knob->position()).XY();
    EXPECT_NEAR(basePixel.x, 200.0f, 0.5f);
    EXPECT_NEAR(basePixel.y, 220.0f, 0.5f);
    EXPECT_NEAR(knobPixel.x - basePixel.x, Travel(), 1.0f);
    auto* picture = base->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->sprite(), engine::VirtualJoystick::BASE_ART);
    EXPECT_TRUE(picture->enabled());
}

TEST_F(JoystickTest, ItsFingerStillCountsForTwoFingerGestures) {
    // Steering with one thumb and tapping with the other uses the ability.
    Frame({Mouse(true, SDL_BUTTON_LEFT, 200, 500)});
    Frame({Mouse(true, SDL_BUTTON_RIGHT, 200, 500)});
    EXPECT_TRUE(joystick->isHeld());
    EXPECT_THAT(journal, ElementsAre("start 0", "start2 0 1"));
}

}  // namespace
