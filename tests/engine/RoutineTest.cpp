/*
 * Drives coroutines frame by frame and checks when they resume, what stops them and how one waits
 * for another. Each routine reports through a reference to a local of its test, which the test
 * reads between calls to Step. A frame lasts 1/60 second, so waits can be counted in frames: 0.5
 * seconds is 30 of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::NextFrame;
using engine::RealSeconds;
using engine::Routine;
using engine::Seconds;
using engine::Time;
using engine::Until;

class Host : public Behaviour {};

class RoutineTest : public testing_support::EngineTest {
  protected:
    RoutineTest() : object(GameObject::Create("Host")), host(object->AddComponent<Host>()) {}
    // Declared before host, because members are initialised in this order and host is taken from
    // object.
    GameObject* object;
    Host& host;
};

// The reference lives on in the suspended coroutine, so the int behind it must outlast the
// routine's last resume.
Routine WaitThenMark(double seconds, int& frameDone) {
    co_await Seconds{seconds};
    frameDone = Time::frameCount();
}

Routine RealWaitThenMark(double seconds, int& frameDone) {
    co_await RealSeconds{seconds};
    frameDone = Time::frameCount();
}

TEST_F(RoutineTest, GameTimeWaitsStandStillWhileFrozenButRealWaitsRunOn) {
    int gameDone = 0;
    int realDone = 0;
    host.StartRoutine(WaitThenMark(0.5, gameDone));
    host.StartRoutine(RealWaitThenMark(0.5, realDone));
    Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(realDone, 30);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f) << "the interface clock runs on";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);

    Time::SetTimeScale(1.0f);
    Step(30);
    // 60 frozen frames plus the 30 that make up half a second of game time.
    EXPECT_EQ(gameDone, 90);
}

// The result is measured on the clock, while the loop adds up nominal polls. With 0.2 wanted and
// polls of 0.15, elapsed goes 0, 0.15, 0.3, so the loop waits twice.
Routine PollUntil(double wanted, double poll, double& waited) {
    waited = 0.0;
    double started = Time::timeAsDouble();
    double elapsed = 0.0;
    while (elapsed < wanted) {
        co_await Seconds{poll};
        elapsed += poll;
    }
    waited = Time::timeAsDouble() - started;
}

TEST_F(RoutineTest, PollingInStepsRoundsTheWaitUpToWholeSteps) {
    double waited = -1.0;
    host.StartRoutine(PollUntil(0.2, 0.15, waited));
    Step(40);
    EXPECT_NEAR(waited, 0.3, 1e-6);
}

Routine CountFrames(int& count) {
    while (true) {
        // Counting before the wait makes the total one for the start plus one for each frame that
        // resumes the routine.
        ++count;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheirBehaviour) {
    int count = 0;
    host.StartRoutine(CountFrames(count));
    EXPECT_EQ(count, 1) << "a routine runs at once up to its first wait";
    Step(2);
    EXPECT_EQ(count, 3);

    host.SetEnabled(false);
    Step(2);
    EXPECT_EQ(count, 5) << "disabling the behaviour alone keeps its routines";

    object->SetActive(false);
    Step(2);
    // Reactivating must not revive the routine, so the count has to stay at 5 afterwards.
    object->SetActive(true);
    Step(2);
    EXPECT_EQ(count, 5) << "deactivation stopped the routine for good";
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDestroyedOrOnRequest) {
    int destroyedCount = 0;
    int stoppedCount = 0;
    int keptCount = 0;
    host.StartRoutine(CountFrames(destroyedCount));
    GameObject* other = GameObject::Create("Other");
    auto& otherHost = other->AddComponent<Host>();
    engine::RoutineHandle stopped = otherHost.StartRoutine(CountFrames(stoppedCount));
    otherHost.StartRoutine(CountFrames(keptCount));

    engine::Object::Destroy(object);
    otherHost.StopRoutine(stopped);
    Step(3);
    // One from the start and one from the first of the three frames.
    EXPECT_EQ(destroyedCount, 2) << "it still ran in the frame of the Destroy call";
    EXPECT_EQ(stoppedCount, 1);
    EXPECT_EQ(keptCount, 4);
    otherHost.StopAllRoutines();
    Step();
    EXPECT_EQ(keptCount, 4);
}

Routine Child(std::vector<int>& log) {
    log.push_back(1);
    co_await Seconds{0.1};
    log.push_back(2);
}

Routine Parent(std::vector<int>& log) {
    log.push_back(0);
    co_await Child(log);
    log.push_back(3);
    // Needs six entries; the two routines leave four, so the test must add two before this wait
    // can end.
    co_await Until{[&log] { return log.size() > 5; }};
    log.push_back(9);
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItEnds) {
    std::vector<int> log;
    host.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    Step(6);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3})) << "the parent goes on in the child's frame";
    log.push_back(4);
    log.push_back(5);
    Step();
    EXPECT_EQ(log.back(), 9);
}

Routine DeactivateOwnObject(GameObject* object, bool& afterWait) {
    co_await NextFrame{};
    object->SetActive(false);
    // Deactivation does not cut the running body short; it gets as far as this wait and no later
    // frame resumes it.
    co_await NextFrame{};
    afterWait = true;
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    bool afterWait = false;
    host.StartRoutine(DeactivateOwnObject(object, afterWait));
    Step(3);
    EXPECT_FALSE(afterWait);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    int count = 0;
    object->SetActive(false);
    engine::RoutineHandle handle = host.StartRoutine(CountFrames(count));
    EXPECT_FALSE(handle.valid());
    // Zero rather than one shows that the body was not entered even up to its first wait.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
