/*
 * Checks how a window records, switches off and restores its touch colliders, how it glides
 * another object to a point, and how the loading spinner turns. The fixture builds the window with
 * child buttons and gathers log messages, so a test can compare both collider states and exact
 * texts. The usual order is save, disable, load; single tests leave out or alter a step of it.
 * Glides and the spinner advance through Step, so their results depend on how many frames are run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/TouchCollider.h"
#include "support/EngineTest.h"
#include "ui/LoadingIndicator.h"
#include "ui/UIBase.h"

namespace gillwick {
namespace {

// A window with three buttons (the middle one switched off, as a template may have it) and a
// fourth one on a hidden page.
class UIBaseTest : public testing_support::EngineTest {
  protected:
    UIBaseTest() {
        // The sink copies each text into a string of its own, so the messages can still be
        // compared after the logging call has returned.
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
        engine::GameObject* root = engine::GameObject::Create("Window");
        window = &root->AddComponent<UIBase>();
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(
                &engine::GameObject::Create("Button" + std::to_string(i), &root->transform())
                     ->AddComponent<engine::TouchCollider>());
        }
        // One button off among two that are on makes an exact restore, {true, false, true},
        // distinguishable from simply switching everything on.
        buttons[1]->SetEnabled(false);
        engine::GameObject* page = engine::GameObject::Create("HiddenPage", &root->transform());
        hidden = &page->AddComponent<engine::TouchCollider>();
        // The page goes inactive but its collider's own flag stays on, which shows later whether
        // disabling passed it over.
        page->SetActive(false);
    }

    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const auto* button : buttons) {
            states.push_back(button->enabled());
        }
        return states;
    }

    UIBase* window = nullptr;
    std::vector<engine::TouchCollider*> buttons;
    engine::TouchCollider* hidden = nullptr;
    std::vector<std::string> lines;
};

TEST_F(UIBaseTest, AWindowComesBackExactlyAsItWasLeft) {
    window->SaveCurrentState();
    window->DisableCurrentState();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(window->isDisabled);
    EXPECT_TRUE(hidden->enabled()) << "only the colliders of active objects are collected";

    // While inert the window switched a button on by itself: it goes back to its record.
    buttons[1]->SetEnabled(true);
    window->LoadLastState();

    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(window->isDisabled);
}

TEST_F(UIBaseTest, AWindowThatUpdatedItsRecordGetsTheNewState) {
    window->SaveCurrentState();
    window->DisableCurrentState();

    // The record held false for this button; changing it before the load turns the expected result
    // from {true, false, true} into all true.
    window->SetRecordedState(*buttons[1], true);
    window->LoadLastState();

    EXPECT_EQ(States(), (std::vector<bool>{true, true, true}));
}

TEST_F(UIBaseTest, DisablingWithoutASaveStillSwitchesEverythingOff) {
    window->DisableCurrentState();

    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(window->isDisabled);
}

TEST_F(UIBaseTest, RestoringWithoutARecordSaysSoAndChangesNothing) {
    window->DisableCurrentState();
    // Drops whatever was logged so far, so the comparison below sees the messages of the load
    // alone.
    lines.clear();

    window->LoadLastState();

    EXPECT_EQ(lines,
              (std::vector<std::string>{"boxes is empty, please call SaveCurrentState first"}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(window->isDisabled);
}

TEST_F(UIBaseTest, ACollectedColliderThatIsDestroyedIsSkipped) {
    window->SaveCurrentState();
    window->DisableCurrentState();
    engine::Object::Destroy(buttons[0]->gameObject());
    Step();

    window->LoadLastState();

    // Reads the surviving button directly, because States() would also go through buttons[0],
    // whose object has been destroyed.
    EXPECT_TRUE(buttons[2]->enabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(UIBaseTest, MoveGlidesTheTargetInXAndYOnly) {
    engine::GameObject* camera = engine::GameObject::Create("DynamicCamera");
    camera->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    // At 40 units a second the 8 units take 0.2 seconds; the steps below have to cover at least
    // that.
    const float perFrame = 40.0f * engine::Time::fixedDeltaTime();

    window->Move(camera, {0.0f, -8.0f, 3.0f});
    EXPECT_NEAR(camera->transform().localPosition().y, -perFrame, 1e-5) << "the first step at once";
    Step();
    EXPECT_NEAR(camera->transform().localPosition().y, -2.0f * perFrame, 1e-5);
    Step(20);

    EXPECT_NEAR(camera->transform().localPosition().y, -8.0f, 1e-5);
    EXPECT_EQ(camera->transform().localPosition().z, -10.0f) << "the target keeps its own z";
}

TEST_F(UIBaseTest, MoveToAPointCloserThanTheArrivalDistanceLeavesTheTargetAlone) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().SetLocalPosition({1.0f, 1.0f, 0.0f});

    // The point is 0.04 away in x, and the exact comparison below demands that the target is not
    // even snapped onto it.
    window->Move(target, {1.04f, 1.0f, 0.0f});
    Step(3);

    EXPECT_EQ(target->transform().localPosition().x, 1.0f);
}

TEST_F(UIBaseTest, MoveEndsWhenItsTargetIsDestroyed) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    // 50 units at 40 a second need 1.25 seconds, so the glide is still under way when its target
    // goes.
    window->Move(target, {50.0f, 0.0f, 0.0f});
    engine::Object::Destroy(target);

    Step(3);

    EXPECT_TRUE(errors.empty());
}

TEST_F(UIBaseTest, TheSpinnerTurnsWhilePlayIsFrozen) {
    engine::GameObject* holder = engine::GameObject::Create("Spinner");
    // Kept inactive until the indicator and speed are set, so the component does not become active
    // half configured.
    holder->SetActive(false);
    engine::GameObject* wheel = engine::GameObject::Create("Wheel", &holder->transform());
    auto& spinner = holder->AddComponent<LoadingIndicator>();
    spinner.indicator = &wheel->transform();
    spinner.speed = 90;
    holder->SetActive(true);
    engine::Time::SetTimeScale(0.0f);

    Step(60);
    // A quarter turn clockwise in one second of interface time: right now points down.
    const engine::Vec3 right = wheel->transform().right();
    EXPECT_NEAR(right.x, 0.0f, 1e-3);
    EXPECT_NEAR(right.y, -1.0f, 1e-3);

    spinner.Stop();
    Step(10);
    EXPECT_NEAR(wheel->transform().right().y, right.y, 1e-6);
    // The scale is set through a static call and not on the fixture, so it is put back by hand.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace gillwick
