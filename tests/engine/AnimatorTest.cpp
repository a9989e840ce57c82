/*
 * Checks the state machine that animates a fish: parameters pick transitions, states advance a
 * clock, and motions turn that clock into angles, positions and scales of named parts. A builder
 * collects parameters, layers, states and transitions, and Build turns them into a read-only
 * controller that several animators can share while each keeps its own state. The tests set
 * parameters, run frames with Step and compare with values worked out by hand. The fixture's
 * errors list shows what was reported and how often.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/CompositeMotion.h"
#include "engine/animation/PoseMotion.h"
#include "engine/animation/PulseMotion.h"
#include "engine/animation/WagMotion.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerBuilder;
using engine::AnimatorUpdateMode;
using engine::GameObject;
using engine::Mathf::PI;
using Condition = AnimatorControllerBuilder::Condition;
using ::testing::HasSubstr;

// Length of one frame run by Step. Expected times are counted in it, such as 12 frames for 0.2 s.
constexpr float DT = 1.0f / 60.0f;
// Room for the rounding that builds up over many added frame times. One frame too many or too few
// moves a one second state by about 0.0167, so a miscount still shows.
constexpr float TOLERANCE = 1e-3f;

// The two layers of an ordinary fish: a swim layer with a dash, a calm mood, and a hurt flinch
// and an ice block that interrupt anything; and the eating layer whose bite opens the jaw.
AnimatorControllerBuilder FishBuilder() {
    AnimatorControllerBuilder fish("TestFish");
    fish.AddBool("eat").AddFloat("swimspeed", 1.0f).AddInteger("mood").AddTrigger("hit");
    fish.AddBool("freeze");
    int swim = fish.AddLayer("Swim");
    // The first state added to a layer is the one it starts in: Swim here, Action.Off on the layer
    // below.
    fish.AddState(swim, {.name = "Swim"});
    fish.AddState(swim, {.name = "Dash"});
    fish.AddState(swim, {.name = "Calm"});
    // Plays once for 0.25 s, or 15 frames. Its way back to Swim has no condition and waits for
    // exit time 1.0, the end of that length.
    fish.AddState(swim, {.name = "Hurt", .loop = false, .length = 0.25f});
    fish.AddState(swim, {.name = "Frozen"});
    // Dash begins above 2.0 and ends below 1.5, so a speed wavering around one limit does not flip
    // the state each frame. At 1.7 a dashing fish goes on dashing and a swimming one goes on
    // swimming.
    fish.AddTransition(
        swim,
        {.from = "Swim", .to = "Dash", .conditions = {Condition::Greater("swimspeed", 2.0f)}});
    fish.AddTransition(
        swim, {.from = "Dash", .to = "Swim", .conditions = {Condition::Less("swimspeed", 1.5f)}});
    fish.AddTransition(
        swim, {.from = "Swim", .to = "Calm", .conditions = {Condition::Equals("mood", 3.0f)}});
    fish.AddTransition(swim, {.from = std::string(AnimatorControllerBuilder::ANY_STATE),
                              .to = "Hurt",
                              .conditions = {Condition::Triggered("hit")}});
    fish.AddTransition(swim, {.from = "Hurt", .to = "Swim", .exitTime = 1.0f});
    // The flag stays true while the fish is frozen, so this transition still matches inside Frozen
    // itself. It must not start the state again then.
    fish.AddTransition(swim, {.from = std::string(AnimatorControllerBuilder::ANY_STATE),
                              .to = "Frozen",
                              .conditions = {Condition::IsTrue("freeze")}});
    fish.AddTransition(
        swim, {.from = "Frozen", .to = "Swim", .conditions = {Condition::IsFalse("freeze")}});

    int action = fish.AddLayer("Action");
    // The jaw turns to -25 degrees within 0.1 s and then stays there for the rest of the 0.5 s
    // bite. The part is a path from the animated root: Jaw is a child of Body.
    auto openJaw = std::make_shared<engine::PoseMotion>(
        engine::PoseMotion::Settings{.part = "Body/Jaw", .angle = -25.0f, .duration = 0.1f});
    auto closeJaw = std::make_shared<engine::PoseMotion>(
        engine::PoseMotion::Settings{.part = "Body/Jaw", .angle = 0.0f, .duration = 0.1f});
    fish.AddState(action, {.name = "Action.Off"});
    fish.AddState(action, {.name = "Action.Eat", .motion = openJaw, .loop = false, .length = 0.5f});
    fish.AddState(action,
                  {.name = "Action.EatEnd", .motion = closeJaw, .loop = false, .length = 0.25f});
    fish.AddTransition(
        action,
        {.from = "Action.Off", .to = "Action.Eat", .conditions = {Condition::IsTrue("eat")}});
    fish.AddTransition(action, {.from = "Action.Eat", .to = "Action.EatEnd", .exitTime = 1.0f});
    // Needs both: the closing has run its 0.25 s and the flag is off. While the flag is held the
    // layer waits here, so one long press gives one bite and not a row of them.
    fish.AddTransition(action, {.from = "Action.EatEnd",
                                .to = "Action.Off",
                                .conditions = {Condition::IsFalse("eat")},
                                .exitTime = 1.0f});
    // Handed out unbuilt, so a test can still add a faulty piece before Build.
    return fish;
}

// Angle about z in (-180, 180].
float ZAngle(const GameObject* part) {
    // A jaw turned to -25 may read as 335. Taken as the shortest turn from 0 it is -25 again and
    // can be compared directly.
    return engine::Mathf::DeltaAngle(0.0f, part->transform().localEulerAngles().z);
}

class AnimatorTest : public testing_support::EngineTest {
  protected:
    // A fish drawn in parts: "Tail" and "Body" under the root, "Jaw" under the body.
    struct Fish {
        GameObject* root = nullptr;
        GameObject* tail = nullptr;
        GameObject* jaw = nullptr;
        Animator* animator = nullptr;
    };

    // Builds the parts before the animator is added, so they are in place at its first frame. The
    // animator sits on the root, where part paths such as Body/Jaw begin. The body is not handed
    // back, as the tests check only the tail, the jaw and the root.
    Fish MakeFish(std::shared_ptr<const AnimatorController> controller,
                  const std::string& name = "Fish") {
        Fish fish;
        fish.root = GameObject::Create(name);
        fish.tail = GameObject::Create("Tail", &fish.root->transform());
        GameObject* body = GameObject::Create("Body", &fish.root->transform());
        fish.jaw = GameObject::Create("Jaw", &body->transform());
        fish.animator = &fish.root->AddComponent<Animator>(std::move(controller));
        return fish;
    }

    // One looping state playing the given motion.
    static std::shared_ptr<const AnimatorController> OneState(
        std::shared_ptr<const engine::Motion> motion, float length = 1.0f) {
        AnimatorControllerBuilder builder("OneState");
        // Declared for any motion played here, so a wag may name it as its rate and a test may
        // change it.
        builder.AddFloat("swimspeed", 1.0f);
        int layer = builder.AddLayer("Base");
        // With the default length of 1 second, normalizedTime can be read as seconds.
        builder.AddState(layer, {.name = "Play", .motion = std::move(motion), .length = length});
        return builder.Build();
    }

    // Shared by the fish of a test, which is possible because it is const: parameters and current
    // states live in each Animator.
    std::shared_ptr<const AnimatorController> fishController = FishBuilder().Build();
};

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    // The two states are the ones expected on layers 0 and 1 one frame after set has run. what
    // also names the fish.
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* swimState;
        const char* actionState;
    };
    const std::vector<Case> cases = {
        {"defaults", [](Animator&) {}, "Swim", "Action.Off"},
        {"bool true", [](Animator& a) { a.SetBool("eat", true); }, "Swim", "Action.Eat"},
        {"float above", [](Animator& a) { a.SetFloat("swimspeed", 2.5f); }, "Dash", "Action.Off"},
        {"float at threshold is not above", [](Animator& a) { a.SetFloat("swimspeed", 2.0f); },
         "Swim", "Action.Off"},
        {"int equal", [](Animator& a) { a.SetInteger("mood", 3); }, "Calm", "Action.Off"},
        {"int different", [](Animator& a) { a.SetInteger("mood", 2); }, "Swim", "Action.Off"},
        {"trigger from any state", [](Animator& a) { a.SetTrigger("hit"); }, "Hurt", "Action.Off"},
        {"trigger reset before use",
         [](Animator& a) {
             // Both calls fall between two frames, so no transition gets to see the trigger.
             a.SetTrigger("hit");
             a.ResetTrigger("hit");
         },
         "Swim", "Action.Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fish for each case starts from the default parameters, so nothing set by the case
        // before carries over. The first Step shows it at rest in its start states, the second
        // gives the transition its one frame to fire.
        Fish fish = MakeFish(fishController, c.what);
        Step();
        c.set(*fish.animator);
        Step();
        EXPECT_EQ(fish.animator->GetCurrentState(0), c.swimState);
        EXPECT_EQ(fish.animator->GetCurrentState(1), c.actionState);
    }
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST_F(AnimatorTest, TriggerIsConsumedAndPlayOnceStateReturnsAtItsExitTime) {
    Fish fish = MakeFish(fishController);
    fish.animator->SetFloat("swimspeed", 2.5f);
    Step();
    ASSERT_EQ(fish.animator->GetCurrentState(0), "Dash");

    // Opens two ways out of Dash at once: 1.0 is below the 1.5 limit, and the trigger matches the
    // any-state transition. Just one can be taken, and it has to be Hurt.
    fish.animator->SetFloat("swimspeed", 1.0f);
    fish.animator->SetTrigger("hit");
    Step();
    EXPECT_EQ(fish.animator->GetCurrentState(0), "Hurt") << "any-state beats Dash -> Swim";
    // Reading a trigger with GetBool tells whether it is still waiting to be used.
    EXPECT_FALSE(fish.animator->GetBool("hit")) << "the transition used the trigger up";

    Step(14);  // the last check saw 14 of the 15 frames a quarter second takes
    EXPECT_EQ(fish.animator->GetCurrentState(0), "Hurt");
    // One frame would reach the exit time. The second makes up for rounding in the summed frame
    // times.
    Step(2);
    EXPECT_EQ(fish.animator->GetCurrentState(0), "Swim");
    Step(30);
    EXPECT_EQ(fish.animator->GetCurrentState(0), "Swim") << "a used trigger does not fire again";
}

TEST_F(AnimatorTest, AnyStateTransitionOnAHeldBoolDoesNotRestartItsState) {
    Fish fish = MakeFish(fishController);
    fish.animator->SetBool("freeze", true);
    Step(30);
    EXPECT_EQ(fish.animator->GetCurrentState(0), "Frozen");
    // 30 frames are half of the state's default length of 1 second. A restart on each frame would
    // leave this near 0. All 30 frames count, so the frame that enters a state already adds its
    // time to it.
    EXPECT_NEAR(fish.animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, TOLERANCE);
    fish.animator->SetBool("freeze", false);
    Step();
    EXPECT_EQ(fish.animator->GetCurrentState(0), "Swim");
}

TEST_F(AnimatorTest, BiteOpensTheJawAndHoldsTheEndUntilEatIsCleared) {
    Fish fish = MakeFish(fishController);
    fish.animator->SetBool("eat", true);
    Step(3);  // 0.05 s of a 0.1 s opening
    EXPECT_EQ(fish.animator->GetCurrentState(1), "Action.Eat");
    EXPECT_NEAR(ZAngle(fish.jaw), -12.5f, 0.05f) << "half way along a straight line";
    Step(26);  // 29 frames: just short of the 0.5 s bite
    EXPECT_EQ(fish.animator->GetCurrentState(1), "Action.Eat");
    EXPECT_NEAR(ZAngle(fish.jaw), -25.0f, TOLERANCE);
    // The 0.5 s are complete after 30 frames, so the exit is seen on frame 31. These three frames
    // lead to frame 32 and leave one to spare.
    Step(3);
    EXPECT_EQ(fish.animator->GetCurrentState(1), "Action.EatEnd");

    Step(60);  // the end state is long over, but "eat" is still set
    engine::AnimatorStateInfo info = fish.animator->GetCurrentStateInfo(1);
    EXPECT_EQ(info.name, "Action.EatEnd");
    EXPECT_FALSE(info.loop);
    // The clock of a play-once state runs on past its end, even though the pose is held.
    EXPECT_GT(info.normalizedTime, 1.0f);
    EXPECT_NEAR(ZAngle(fish.jaw), 0.0f, TOLERANCE) << "the jaw closed and holds";

    // The exit time has long passed, so clearing the flag is all the transition still waits for,
    // and one frame is enough.
    fish.animator->SetBool("eat", false);
    Step();
    EXPECT_EQ(fish.animator->GetCurrentState(1), "Action.Off");
}

TEST_F(AnimatorTest, StateSpeedSwimSpeedAndAnimatorSpeedMultiplyTheWagsPace) {
    // stateSpeed and animatorSpeed are plain factors on the state's clock. The two flags choose
    // whether the swim speed also scales that clock or the wag's own rate.
    struct Case {
        const char* what;
        float stateSpeed;
        bool stateFollowsSwimSpeed;
        bool wagFollowsSwimSpeed;
        float swimSpeed;
        float animatorSpeed;
    };
    // The first two cases set a swim speed of 1.7 that nothing follows, so a parameter leaking
    // into the pace would show. In the last case an animator speed of 0 must stop the tail
    // whatever the other factors are.
    const std::vector<Case> cases = {
        {"plain", 1.0f, false, false, 1.7f, 1.0f},
        {"state speed", 2.0f, false, false, 1.7f, 1.0f},
        {"state follows swim speed", 1.0f, true, false, 1.5f, 1.0f},
        {"wag follows swim speed", 1.0f, false, true, 1.5f, 1.0f},
        {"all three", 2.0f, true, false, 0.5f, 0.5f},
        {"frozen fish", 1.0f, true, true, 1.5f, 0.0f},
    };
    constexpr int FRAMES = 12;
    constexpr float AMPLITUDE = 20.0f;
    constexpr float FREQUENCY = 0.5f;
    constexpr float LENGTH = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto wag = std::make_shared<engine::WagMotion>(engine::WagMotion::Settings{
            .part = "Tail",
            .amplitude = AMPLITUDE,
            .frequency = FREQUENCY,
            .frequencyParameter = c.wagFollowsSwimSpeed ? "swimspeed" : ""});
        AnimatorControllerBuilder builder("Wag");
        builder.AddFloat("swimspeed", 1.0f);
        int layer = builder.AddLayer("Base");
        builder.AddState(layer, {.name = "Swim",
                                 .speed = c.stateSpeed,
                                 .speedParameter = c.stateFollowsSwimSpeed ? "swimspeed" : "",
                                 .motion = wag,
                                 .length = LENGTH});
        Fish fish = MakeFish(builder.Build(), c.what);
        fish.animator->SetFloat("swimspeed", c.swimSpeed);
        fish.animator->speed = c.animatorSpeed;
        Step(FRAMES);

        // State speed, followed swim speed and animator speed all scale the state's time, while
        // the wag's rate changes only the cycles. In the case "all three", 0.2 s times 2, 0.5 and
        // 0.5 gives 0.1 s: a normalized time of 0.05, 0.05 cycles and an angle of about 6.2
        // degrees.
        float stateTime = FRAMES * DT * c.stateSpeed *
                          (c.stateFollowsSwimSpeed ? c.swimSpeed : 1.0f) * c.animatorSpeed;
        // When only the wag follows a swim speed of 1.5, the state's time stays 0.2 s but the tail
        // covers 0.5 * 1.5 * 0.2 = 0.15 cycles.
        float cycles = FREQUENCY * (c.wagFollowsSwimSpeed ? c.swimSpeed : 1.0f) * stateTime;
        EXPECT_NEAR(fish.animator->GetCurrentStateInfo(0).normalizedTime, stateTime / LENGTH,
                    TOLERANCE);
        EXPECT_NEAR(ZAngle(fish.tail), AMPLITUDE * std::sin(2.0f * PI * cycles), 0.01f);
    }
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST_F(AnimatorTest, ChangingTheSwimSpeedCarriesTheTailOnFromTheSamePhase) {
    auto wag = std::make_shared<engine::WagMotion>(engine::WagMotion::Settings{
        .part = "Tail", .amplitude = 20.0f, .frequency = 1.0f, .frequencyParameter = "swimspeed"});
    Fish fish = MakeFish(OneState(wag));
    Step(30);
    fish.animator->SetFloat("swimspeed", 2.0f);
    Step();
    // 30 frames at one wag a second, then one frame at two: the new pace times the whole
    // elapsed time would throw the tail half a swing on.
    float cycles = 30 * DT + 2.0f * DT;
    // The right phase is 0.5333 wags, about -4.2 degrees. Taking the new rate for all 31 frames
    // would give 1.0333 wags and +4.2, so the sign tells the two apart.
    EXPECT_NEAR(ZAngle(fish.tail), 20.0f * std::sin(2.0f * PI * cycles), 0.01f);
}

TEST_F(AnimatorTest, PlayOnceStateHoldsItsLastPose) {
    auto flick = std::make_shared<engine::WagMotion>(
        engine::WagMotion::Settings{.part = "Tail", .amplitude = 20.0f, .frequency = 1.0f});
    AnimatorControllerBuilder builder("Flick");
    int layer = builder.AddLayer("Base");
    builder.AddState(layer, {.name = "Flick", .motion = flick, .loop = false, .length = 0.25f});
    Fish fish = MakeFish(builder.Build());
    // 60 frames are 1 s, four times the state's 0.25 s, so normalizedTime goes on to 4. The motion
    // is held at 0.25 s, where the sine is 1 and the tail stands at its full 20 degrees.
    Step(60);
    EXPECT_NEAR(fish.animator->GetCurrentStateInfo(0).normalizedTime, 4.0f, TOLERANCE);
    EXPECT_NEAR(ZAngle(fish.tail), 20.0f, TOLERANCE) << "a quarter swing, then still";
}

TEST_F(AnimatorTest, UpdateModeChoosesTheClock) {
    struct Case {
        const char* what;
        AnimatorUpdateMode mode;
        float timeScale;
        float expectedTime;  // after 30 frames of 1/60 s
    };
    // In Normal mode the expected time is 0.5 s times the scale. In UnscaledTime it stays 0.5 s at
    // any scale, even when the game is frozen.
    const std::vector<Case> cases = {
        {"game time", AnimatorUpdateMode::Normal, 1.0f, 0.5f},
        {"game time slowed", AnimatorUpdateMode::Normal, 0.5f, 0.25f},
        {"game time frozen", AnimatorUpdateMode::Normal, 0.0f, 0.0f},
        {"interface time frozen game", AnimatorUpdateMode::UnscaledTime, 0.0f, 0.5f},
        {"interface time slowed game", AnimatorUpdateMode::UnscaledTime, 0.5f, 0.5f},
    };
    constexpr float AMPLITUDE = 0.2f;
    auto pulse = std::make_shared<engine::PulseMotion>(
        engine::PulseMotion::Settings{.amplitude = AMPLITUDE, .frequency = 0.75f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fish icon = MakeFish(OneState(pulse), c.what);
        icon.animator->updateMode = c.mode;
        engine::Time::SetTimeScale(c.timeScale);
        Step(30);
        // The time scale is global, so it is put back before the next case or test can run with
        // it.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_NEAR(icon.animator->GetCurrentStateInfo(0).normalizedTime, c.expectedTime,
                    TOLERANCE);
        // After 0.5 s the pulse is at 0.375 cycles, where the sine is 0.707 and the scale about
        // 1.141. With no time passed it is exactly 1.
        float swell = 1.0f + AMPLITUDE * std::sin(2.0f * PI * 0.75f * c.expectedTime);
        EXPECT_NEAR(icon.root->transform().localScale().x, swell, TOLERANCE);
        EXPECT_NEAR(icon.root->transform().localScale().y, swell, TOLERANCE);
    }
}

TEST_F(AnimatorTest, InactiveAnimatorStandsStillAndRebindStartsOver) {
    auto wag = std::make_shared<engine::WagMotion>(
        engine::WagMotion::Settings{.part = "Tail", .amplitude = 20.0f, .frequency = 0.5f});
    Fish fish = MakeFish(OneState(wag));
    Step(15);
    float angle = ZAngle(fish.tail);
    fish.root->SetActive(false);
    Step(30);
    fish.root->SetActive(true);
    // The 15 frames before the pause are 0.25 s. The 30 inactive frames must add nothing to them,
    // even on waking up.
    EXPECT_NEAR(fish.animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, TOLERANCE);
    // Compared exactly, without tolerance, because nothing may have turned the tail in the
    // meantime.
    EXPECT_EQ(ZAngle(fish.tail), angle);
    Step(15);
    EXPECT_NEAR(fish.animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, TOLERANCE)
        << "carries on from where it stood";

    // Moved away from its default so that Rebind has something to put back. Time and parameter are
    // then read without a Step in between, so the reset has to act at once.
    fish.animator->SetFloat("swimspeed", 2.0f);
    fish.animator->Rebind();
    EXPECT_EQ(fish.animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(fish.animator->GetFloat("swimspeed"), 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsToTheStartOfAState) {
    Fish fish = MakeFish(fishController);
    Step(10);
    // Play ignores transitions and acts at once: the checks below read the new states before any
    // frame has run. The 10 frames before it make sure that the time of 0 comes from the jump and
    // not from a new fish.
    fish.animator->Play("Action.Eat", 1);
    // Without a layer, Play acts on layer 0.
    fish.animator->Play("Dash");
    engine::AnimatorStateInfo info = fish.animator->GetCurrentStateInfo(1);
    EXPECT_EQ(info.name, "Action.Eat");
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    EXPECT_TRUE(fish.animator->IsInState(1, "Action.Eat"));
    EXPECT_FALSE(fish.animator->IsInState(1, "Action.Off"));
    EXPECT_EQ(fish.animator->GetCurrentState(0), "Dash");
    // 15 frames are 0.25 s, half of the 0.5 s bite. "eat" was never set, but leaving Action.Eat
    // depends on its exit time alone, so the bite is not cut short.
    Step(15);
    EXPECT_NEAR(fish.animator->GetCurrentStateInfo(1).normalizedTime, 0.5f, TOLERANCE);
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST_F(AnimatorTest, BadNamesAtRunTimeAreReportedOnceAndIgnored) {
    // misuse makes one wrong call, and reported lists the pieces of text its error has to contain.
    struct Case {
        const char* what;
        std::function<void(Animator&)> misuse;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"unknown parameter",
         [](Animator& a) { a.SetBool("eatt", true); },
         {"'TestFish' has no parameter 'eatt'"}},
        {"bool set as float",
         [](Animator& a) { a.SetFloat("eat", 2.0f); },
         {"parameter 'eat'", "is bool, not float"}},
        {"float read as int",
         [](Animator& a) { a.GetInteger("swimspeed"); },
         {"'swimspeed'", "is float, not int"}},
        {"bool fired as trigger",
         [](Animator& a) { a.SetTrigger("eat"); },
         {"is bool, not trigger"}},
        {"unknown state",
         [](Animator& a) { a.Play("Action.Eatt", 1); },
         {"layer 1", "has no state 'Action.Eatt'"}},
        {"state of another layer",
         [](Animator& a) { a.IsInState(0, "Action.Eat"); },
         {"layer 0", "'Action.Eat'"}},
        {"unknown layer", [](Animator& a) { a.GetCurrentState(5); }, {"has no layer 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the count below covers this misuse alone.
        errors.clear();
        Fish fish = MakeFish(fishController, c.what);
        c.misuse(*fish.animator);
        // The same mistake again: a call repeated every frame must not fill the log, so one line
        // is expected for both.
        c.misuse(*fish.animator);
        Step();
        // An ASSERT, since errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("Animator on '" + std::string(c.what) + "'"));
        for (const std::string& part : c.reported) {
            EXPECT_THAT(errors[0], HasSubstr(part));
        }
        // The wrong call must have changed nothing: parameters keep their defaults and both layers
        // their start states.
        EXPECT_FALSE(fish.animator->GetBool("eat"));
        EXPECT_EQ(fish.animator->GetFloat("swimspeed"), 1.0f);
        EXPECT_EQ(fish.animator->GetCurrentState(0), "Swim");
        EXPECT_EQ(fish.animator->GetCurrentState(1), "Action.Off");
    }
}

TEST_F(AnimatorTest, BadNamesAtBuildAreReportedAndTheBadPieceLeftOut) {
    using State = AnimatorController::State;
    // FishBuilder declares no such parameter, so this wag has no source for its rate.
    auto unknownRate = std::make_shared<engine::WagMotion>(
        engine::WagMotion::Settings{.part = "Tail", .frequencyParameter = "tailspeed"});
    auto swimLayer = [](const AnimatorController& c) -> const auto& {
        return c.layers()[0];
    };
    // For names known to be in the controller only. FindState gives a negative number for others,
    // which the cast would turn into a huge index.
    auto actionState = [](const AnimatorController& c, const char* name) -> const State& {
        return c.layers()[1].states[static_cast<std::size_t>(c.FindState(1, name))];
    };
    // spoil adds one faulty piece to a good builder, reported lists what the single error must
    // mention, and leftOut looks into the built controller to see what became of that piece.
    struct Case {
        const char* what;
        std::function<void(AnimatorControllerBuilder&)> spoil;
        std::vector<std::string> reported;
        std::function<bool(const AnimatorController&)> leftOut;
    };
    const std::vector<Case> cases = {
        {"transition to an unknown state",
         [](auto& b) {
             b.AddTransition(1, {.from = "Action.Off",
                                 .to = "Action.Eatt",
                                 .conditions = {Condition::IsTrue("eat")}});
         },
         {"'Action.Off' -> 'Action.Eatt'", "unknown state 'Action.Eatt'"},
         [&](const AnimatorController& c) {
             // The one transition left is the proper one to Action.Eat.
             return actionState(c, "Action.Off").transitions.size() == 1;
         }},
        {"transition from an unknown state",
         [](auto& b) { b.AddTransition(1, {.from = "Action.Of", .to = "Action.Eat"}); },
         {"starts from unknown state 'Action.Of'"},
         [&](const AnimatorController& c) { return c.FindState(1, "Action.Of") < 0; }},
        {"condition on an unknown parameter",
         [](auto& b) {
             // Both states exist and just the condition is wrong, yet the whole transition has to
             // go. Without its condition nothing would hold it back.
             b.AddTransition(1, {.from = "Action.Off",
                                 .to = "Action.EatEnd",
                                 .conditions = {Condition::IsTrue("eatt")}});
         },
         {"'Action.Off' -> 'Action.EatEnd'", "unknown parameter 'eatt'"},
         [&](const AnimatorController& c) {
             return actionState(c, "Action.Off").transitions.size() == 1;
         }},
        {"bool compared as a number",
         [](auto& b) {
             // A bool has no order, so Greater cannot be applied to it and the transition is
             // dropped.
             b.AddTransition(1, {.from = "Action.Off",
                                 .to = "Action.EatEnd",
                                 .conditions = {Condition::Greater("eat", 0.5f)}});
         },
         {"bool parameter 'eat' with Greater"},
         [&](const AnimatorController& c) {
             return actionState(c, "Action.Off").transitions.size() == 1;
         }},
        {"trigger tested for false",
         [](auto& b) {
             // A trigger can wait to be used, but it cannot be tested for being off.
             b.AddTransition(
                 0, {.from = "Swim", .to = "Calm", .conditions = {Condition::IsFalse("hit")}});
         },
         {"trigger parameter 'hit' with IsFalse"},
         [&](const AnimatorController& c) {
             // Swim keeps its own two, to Dash and to Calm. The any-state transitions are not
             // counted among them.
             return swimLayer(c).states[0].transitions.size() == 2;
         }},
        {"speed parameter of the wrong kind",
         [](auto& b) { b.AddState(0, {.name = "Drift", .speedParameter = "eat"}); },
         {"state 'Drift' on layer 'Swim'", "speed parameter 'eat' is bool, not float"},
         [](const AnimatorController& c) {
             // Here the state itself stays and loses only the faulty setting. A negative index
             // means that no parameter scales its speed.
             int drift = c.FindState(0, "Drift");
             return drift >= 0 &&
                    c.layers()[0].states[static_cast<std::size_t>(drift)].speedParameter < 0;
         }},
        {"motion reading an unknown parameter",
         [&](auto& b) { b.AddState(0, {.name = "Wag", .motion = unknownRate}); },
         {"state 'Wag'", "motion parameter 'tailspeed' is unknown"},
         [](const AnimatorController& c) {
             // The state can still be found and entered, but it plays no motion.
             int wag = c.FindState(0, "Wag");
             return wag >= 0 && !c.layers()[0].states[static_cast<std::size_t>(wag)].motion;
         }},
        {"state twice",
         [](auto& b) { b.AddState(0, {.name = "Dash", .length = 3.0f}); },
         {"state 'Dash' appears twice"},
         [](const AnimatorController& c) {
             // FishBuilder makes five states on this layer. The first Dash wins, so its length is
             // still the default 1.0 and not 3.0.
             return c.layers()[0].states.size() == 5 &&
                    c.layers()[0].states[static_cast<std::size_t>(c.FindState(0, "Dash"))].length ==
                        1.0f;
         }},
        {"parameter twice",
         [](auto& b) { b.AddFloat("swimspeed", 9.0f); },
         {"parameter 'swimspeed' is declared twice"},
         [](const AnimatorController& c) {
             // The first declaration wins here as well: five parameters remain, and swimspeed
             // still starts at 1.0, not 9.0.
             return c.parameters().size() == 5 &&
                    c.parameters()[static_cast<std::size_t>(c.FindParameter("swimspeed"))]
                            .defaultValue == 1.0f;
         }},
        {"unknown default state",
         [](auto& b) { b.SetDefaultState(1, "Action.On"); },
         {"default state 'Action.On'", "starts in 'Action.Off'"},
         [](const AnimatorController& c) { return c.layers()[1].defaultState == 0; }},
        {"state without length",
         [](auto& b) { b.AddState(0, {.name = "Blink", .length = 0.0f}); },
         {"state 'Blink'", "length must be above 0"},
         [](const AnimatorController& c) { return c.FindState(0, "Blink") < 0; }},
        {"state on a missing layer",
         [](auto& b) { b.AddState(7, {.name = "Lost"}); },
         {"state 'Lost' was added to layer 7"},
         [](const AnimatorController& c) { return c.layerCount() == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        // Built anew for each case, so that one fault cannot add a second error to the next case.
        AnimatorControllerBuilder builder = FishBuilder();
        c.spoil(builder);
        // Build returns a usable controller in spite of the fault, which the fish below then
        // plays.
        std::shared_ptr<const AnimatorController> controller = builder.Build();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("Animator controller 'TestFish'"));
        for (const std::string& part : c.reported) {
            EXPECT_THAT(errors[0], HasSubstr(part));
        }
        EXPECT_TRUE(c.leftOut(*controller));

        Fish fish = MakeFish(controller, c.what);
        // Takes the fish from Action.Off to Action.Eat, along the very states that several of the
        // faulty transitions were hung on.
        fish.animator->SetBool("eat", true);
        Step();
        EXPECT_EQ(fish.animator->GetCurrentState(1), "Action.Eat") << "the rest still plays";
    }
}

TEST_F(AnimatorTest, MotionsFindTheirPartsByPathAndFindReplacedPartsAgain) {
    auto wag = std::make_shared<engine::WagMotion>(
        engine::WagMotion::Settings{.part = "Tail", .amplitude = 30.0f, .frequency = 0.25f});
    auto jaw = std::make_shared<engine::PoseMotion>(
        engine::PoseMotion::Settings{.part = "Body/Jaw",
                                     .position = engine::Vec3{0.1f, -0.2f, 0.0f},
                                     .angle = -25.0f,
                                     .duration = 0.2f});
    auto breathe = std::make_shared<engine::PulseMotion>(
        engine::PulseMotion::Settings{.amplitude = 0.1f, .frequency = 1.0f});
    // The three motions share one state clock but write to different things: the tail's angle, the
    // jaw's position and angle, and the root's scale. So none of them overwrites another.
    Fish fish = MakeFish(OneState(std::make_shared<engine::CompositeMotion>(
        std::vector<std::shared_ptr<const engine::Motion>>{wag, jaw, breathe})));
    Step(6);  // 0.1 s
    EXPECT_NEAR(ZAngle(fish.tail), 30.0f * std::sin(2.0f * PI * 0.25f * 0.1f), 0.01f);
    // Half of the 0.2 s pose has passed, so angle and position are both half way: -12.5 degrees,
    // and -0.1 of the -0.2 in y.
    EXPECT_NEAR(ZAngle(fish.jaw), -12.5f, 0.05f);
    EXPECT_NEAR(fish.jaw->transform().localPosition().y, -0.1f, TOLERANCE);
    EXPECT_NEAR(fish.root->transform().localScale().x, 1.0f + 0.1f * std::sin(2.0f * PI * 0.1f),
                TOLERANCE);
    // Makes 18 frames, or 0.3 s. That is beyond the 0.2 s of the pose, so the jaw must have
    // arrived and stay there.
    Step(12);
    EXPECT_NEAR(ZAngle(fish.jaw), -25.0f, TOLERANCE);
    EXPECT_NEAR(fish.jaw->transform().localPosition().x, 0.1f, TOLERANCE);

    engine::Object::Destroy(fish.tail);
    // A frame with no tail at all. The motion has to get through it without touching the destroyed
    // part and without logging an error.
    Step();
    GameObject* newTail = GameObject::Create("Tail", &fish.root->transform());
    Step();
    // On frame 20 the wag is at 0.083 cycles, about 15 degrees, so a tail that was found again is
    // clearly off 0.
    EXPECT_NE(ZAngle(newTail), 0.0f) << "the replacement tail wags";
    EXPECT_THAT(errors, ::testing::IsEmpty());

    // A missing part is one line for a whole pool of fish, so the log remembers it for the
    // run; a fresh name keeps a repeated test run seeing it again.
    static int finless = 0;
    std::string name = "FinlessFish" + std::to_string(++finless);
    auto fin = std::make_shared<engine::PoseMotion>(
        engine::PoseMotion::Settings{.part = "Body/Fin", .angle = 10.0f});
    MakeFish(OneState(fin), name);
    // Three frames that each miss the part, still expected to give one line in all.
    Step(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("'" + name + "' found no part 'Body/Fin'"));
}

}  // namespace
