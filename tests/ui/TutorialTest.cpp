/*
 * Plays tutorials made of chosen lessons on level 1-1's data and checks how lessons start, end,
 * are reported and are saved. Play puts a test's own list of parts into the loaded level and
 * starts it; the test then steps frames, acts through the helpers or raises game events, and reads
 * the outcome from the running part, the top window, the analytics reports and the saved flags. No
 * lesson starts before the tutorial's delay has passed, so a test waits with UntilTheFirstLesson
 * before it acts. The parameterised suites repeat one scenario over several tutorials, goals, ways
 * of closing a tip and moments of leaving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/LevelSceneBuilder.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchRouter.h"
#include "level/Ability.h"
#include "level/AbilityController.h"
#include "level/ComboController.h"
#include "level/FishGold.h"
#include "level/FishSimple.h"
#include "level/FishZebra.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/MainFish.h"
#include "ui/ArrowFishFollow.h"
#include "ui/Attention.h"
#include "ui/EatBigPart.h"
#include "ui/EatPart.h"
#include "ui/MenuFixture.h"
#include "ui/PartBase.h"
#include "ui/Tutorial.h"
#include "ui/TutorialHint.h"

namespace gillwick {
namespace {

const std::filesystem::path ASSETS{GILLWICK_TEST_ASSETS_DIR};
// Frames to a second of play. Step counts frames, so times are written as multiples of this.
constexpr int SECOND = 60;
// The name of both the scene and the level data, though the data itself is read from 1-1.json.
const char* const LEVEL = "1-2";

// Level 1-1's stage and fish (small fish, the golden fish at growth level 2 and a predator that
// eats the player at every level) with a tutorial of each test's own, played behind its display
// with the real windows.
class TutorialTest : public test::MenuFixture {
  protected:
    TutorialTest() {
        engine::Screen::SetSize(1280, 720);
        ProgressManager::NoNeedPolicyForUser();
        // The builder reads `level` when the scene is loaded, not when it is added here, so Play
        // has to fill `level` before it calls LoadScene.
        runtime.scenes().AddToBuild(LEVEL, [this](engine::Scene& scene) {
            content::LevelSceneBuilder::Build(scene, level);
        });
    }

    // `which` picks the tutorial and with it the saved flag: "first" goes with
    // SetTutorialComplete, "second" with SetTutorial2Complete and "third" with
    // SetTutorial3Complete. Tests that leave it out therefore look at IsTutorial3Completed.
    void Play(std::vector<std::string> parts, const std::string& which = "third") {
        content::LevelFile::Result read =
            content::LevelFile::Load(ASSETS / "levels" / "1-1.json", ASSETS / "art");
        ASSERT_TRUE(read.level);
        // A copy that belongs to the test: its name and tutorial are replaced below, while the
        // stage and the fish stay as the file has them.
        level = *read.level;
        level.name = LEVEL;
        level.tutorial = content::LevelData::Tutorial{which, std::move(parts)};
        OpenMenus();
        runtime.scenes().LoadScene(LEVEL);
        Step();
    }
    // Past the tutorial's first second, when its first lesson starts.
    void UntilTheFirstLesson() { Step(static_cast<int>(Tutorial::START_DELAY * SECOND) + 2); }

    // Null once the tutorial's object is gone, which is how a test sees that a tutorial already
    // saved has removed itself.
    static Tutorial* Lessons() {
        engine::GameObject* object = engine::GameObject::Find(Tutorial::OBJECT_NAME);
        return object != nullptr ? object->GetComponent<Tutorial>() : nullptr;
    }
    // "(none)" covers both a missing tutorial and one with no part running; a test that has to
    // tell them apart asks Lessons as well.
    static std::string Running() {
        Tutorial* tutorial = Lessons();
        PartBase* part = tutorial != nullptr ? tutorial->CurrentPart() : nullptr;
        return part != nullptr ? std::string(TutorialPart::Name(part->part.part)) : "(none)";
    }
    // Needs a level that Play has built, since the controller is looked up by name and used at
    // once.
    static GameController& Game() {
        return *engine::GameObject::Find(content::LevelSceneBuilder::CONTROLLER)
                    ->GetComponent<GameController>();
    }
    static MainFish& Player() { return *Game().mainFish; }

    // The "tutorial" reports, by their one key.
    std::vector<std::string> Reports() const {
        // The values are left out; the key alone tells what happened. In the first tutorial the
        // keys carry the part's index, as in "0_MOVE_started", and follow a "started" for the
        // whole. In the other two they are bare, as in "EAT_started", with nothing before the
        // first lesson's.
        std::vector<std::string> keys;
        for (const auto& event : analytics->events()) {
            if (event.name == "tutorial") {
                for (const auto& [key, value] : event.parameters) {
                    keys.push_back(key);
                }
            }
        }
        return keys;
    }
    bool Reported(const std::string& key) const {
        const std::vector<std::string> keys = Reports();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    // The fish swims a little every frame.
    void Swim(int frames) {
        // The movement is spread over frames, as real swimming is. Two seconds of it add up to 120
        // * 0.04 = 4.8 units, which is enough to end the MOVE lesson.
        for (int i = 0; i < frames; ++i) {
            Player().transform()->Translate({0.04f, 0.0f, 0.0f});
            Step();
        }
    }
    // A fish of the kind on the stage at `at`: one the level brought in already, or one taken
    // out of the pool by hand.
    template <class T>
    MovableObject& OnStage(engine::Vec3 at) {
        GameController& game = Game();
        auto of = [](MovableObject* swimmer) { return engine::IsExactly<T>(swimmer); };
        auto swimming = std::find_if(game.enemies.begin(), game.enemies.end(), of);
        // A fish already swimming is only moved, so calls for the same kind can hand back the same
        // fish again.
        if (swimming != game.enemies.end()) {
            (*swimming)->transform()->SetPosition(at);
            return **swimming;
        }
        // None of this kind is in `enemies` at this point, so the first one found among all the
        // fish is not swimming.
        auto idle = std::find_if(game.allEnemies.begin(), game.allEnemies.end(), of);
        EXPECT_NE(idle, game.allEnemies.end());
        MovableObject& fish = **idle;
        fish.transform()->SetParent(&game.enemiesGO->transform());
        fish.ToStartPosition(at);
        // Without this entry the next call for the kind would miss the fish and bring it in a
        // second time.
        game.enemies.push_back(&fish);
        return fish;
    }
    // The predator bites the player's fish, and the bite plays out.
    void Bitten() {
        auto& predator = static_cast<Fish&>(OnStage<FishZebra>({5.0f, 5.0f, 0.0f}));
        // The bite is a direct call, eater first and eaten second, so the two fish don't have to
        // touch.
        Game().OnFishEat({&predator, &Player()});
        Step(2 * SECOND);
    }
    // A finger on the top window's control of that name, through the camera that shows it.
    void TapOnTop(const std::string& name) {
        UIBase* top = Top();
        ASSERT_NE(top, nullptr);
        engine::Transform* control = top->transform()->Find(name);
        ASSERT_NE(control, nullptr) << name;
        auto& router = runtime.Service<engine::TouchRouter>();
        const engine::Camera* camera = router.CameraFor(*control->gameObject());
        ASSERT_NE(camera, nullptr);
        const engine::Vec2 pixel = camera->WorldToScreenPoint(control->position()).XY();
        router.Feed(0, engine::TouchRouter::Phase::Began, pixel);
        // A frame passes between press and lift. Both use the same pixel, so the touch is a tap
        // and not a drag.
        Step();
        router.Feed(0, engine::TouchRouter::Phase::Ended, pixel);
        Step();
    }
    bool TipOpen() { return engine::IsExactly<Attention>(Top()); }

    content::LevelData level;
};

// --- Running once in the game's life ---

struct SavedCase {
    const char* name;
    const char* which;
    // Sets the flag that belongs to `which`. The test runs it before Play, as if an earlier game
    // had finished that tutorial.
    std::function<void()> save;
};

class TutorialSavedTest : public TutorialTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(TutorialSavedTest, ATutorialWhoseFlagIsSavedGoesWithoutAWord) {
    GetParam().save();
    Play({"MOVE", "EAT"}, GetParam().which);
    // Well past the start delay: a tutorial that had stayed would have started MOVE and reported
    // it by now.
    Step(3 * SECOND);
    EXPECT_EQ(Lessons(), nullptr);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(Game().pause) << "the fish come as in any level";
    EXPECT_FALSE(Game().enemies.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, TutorialSavedTest,
    ::testing::Values(SavedCase{"First", "first", [] { ProgressManager::SetTutorialComplete(); }},
                      SavedCase{"Second", "second",
                                [] { ProgressManager::SetTutorial2Complete(); }},
                      SavedCase{"Third", "third", [] { ProgressManager::SetTutorial3Complete(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, AFlagOfAnotherTutorialDoesNotSkipThisOne) {
    ProgressManager::SetTutorialComplete();
    Play({"EAT"}, "second");
    UntilTheFirstLesson();
    EXPECT_EQ(Running(), "EAT");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"EAT_started"}));
}

// --- The first tutorial ---

TEST_F(TutorialTest, TheFirstTutorialKeepsTheStageEmptyUntilThePlayerHasSwum) {
    Play({"MOVE", "FINISH_LAST"}, "first");
    // Two seconds are enough for fish to arrive once MOVE is over, as the end of this test shows,
    // so four seconds without one mean that they are held back.
    Step(4 * SECOND);
    EXPECT_EQ(Running(), "MOVE");
    EXPECT_TRUE(Game().enemies.empty()) << "no fish while the player has not swum";
    engine::GameObject* tip = engine::GameObject::Find("Tip");
    ASSERT_NE(tip, nullptr) << "a fish that keeps still is shown how to swim";

    Swim(2 * SECOND);

    EXPECT_EQ(Running(), "FINISH_LAST");
    EXPECT_EQ(engine::GameObject::Find("Tip"), nullptr);
    Step(2 * SECOND);
    EXPECT_FALSE(Game().enemies.empty());
    // FINISH_LAST has no "finished" here because it waits for the end of the level.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"started", "0_MOVE_started", "0_MOVE_finished",
                                                   "1_FINISH_LAST_started"}));
}

TEST_F(TutorialTest, ATipStepsAsideWhereverTheFishKeepsStill) {
    Play({"MOVE"}, "first");
    UntilTheFirstLesson();
    engine::GameObject* tip = engine::GameObject::Find("Tip");
    ASSERT_NE(tip, nullptr);
    const auto& place = *tip->GetComponent<TutorialHint>();
    const engine::Vec3 first = tip->transform().position();
    // The tip starts at a place it has no need to leave, so the move checked below is brought
    // about by the fish alone.
    EXPECT_FALSE(place.Covers(first.XY()));

    // The fish stops right under the tip: the tip goes to its other place.
    Player().transform()->SetPosition({first.x, first.y, Player().transform()->position().z});
    Step(2);
    const engine::Vec3 moved = tip->transform().position();
    EXPECT_NE(moved.y, first.y);
    EXPECT_FALSE(place.Covers(moved.XY()));
}

TEST_F(TutorialTest, TheFirstTutorialEndsWithTheLevelAndIsSaved) {
    Play({"MOVE", "FINISH_LAST"}, "first");
    UntilTheFirstLesson();
    Swim(2 * SECOND);
    // MOVE is over by now, but the flag belongs to the whole tutorial and is not set after a
    // single lesson.
    EXPECT_FALSE(ProgressManager::IsTutorialCompleted());

    // Ends FINISH_LAST and, as that is the last part, the tutorial too. The report for the whole
    // has to come after the lesson's own.
    engine::Events::Raise(GameEvents::ON_LEVEL_END);
    Step(2);

    EXPECT_TRUE(ProgressManager::IsTutorialCompleted());
    EXPECT_EQ(Reports().back(), "finished");
    EXPECT_TRUE(Reported("1_FINISH_LAST_finished"));
}

TEST_F(TutorialTest, AnEmptyListIsDoneOnceItsFirstSecondHasPassed) {
    Play({}, "second");
    // Half a second is still within the start delay. With no lesson to wait for, the delay is all
    // that stands between the start of the level and the saved flag.
    Step(SECOND / 2);
    EXPECT_FALSE(ProgressManager::IsTutorial2Completed());
    UntilTheFirstLesson();
    EXPECT_TRUE(ProgressManager::IsTutorial2Completed());
}

// --- Each lesson's goal, met and not met ---

class TutorialGoalTest;

struct GoalCase {
    const char* name;
    // The only part in the tutorial, so that ending the lesson also ends the tutorial and saves
    // its flag.
    const char* part;
    // Comes close to the goal without meeting it.
    std::function<void(TutorialGoalTest&)> almost;
    // Runs after `almost` on the same lesson, so what `almost` did still counts: for EAT two kills
    // come first and a single one here makes the three.
    std::function<void(TutorialGoalTest&)> meet;
};

// The using-declarations make protected helpers public, because the cases' lambdas and the free
// functions below call them from outside the class.
class TutorialGoalTest : public TutorialTest, public ::testing::WithParamInterface<GoalCase> {
  public:
    using TutorialTest::Game;
    using TutorialTest::OnStage;
    using TutorialTest::Player;
    using TutorialTest::PressBack;
    using TutorialTest::Step;
    using TutorialTest::TopName;
};

TEST_P(TutorialGoalTest, ALessonEndsOnItsGoalAndNotBefore) {
    const GoalCase& c = GetParam();
    Play({c.part});
    UntilTheFirstLesson();
    ASSERT_EQ(Running(), c.part);

    c.almost(*this);
    Step(2 * SECOND);
    EXPECT_EQ(Running(), c.part);
    EXPECT_FALSE(ProgressManager::IsTutorial3Completed());

    c.meet(*this);
    Step(2 * SECOND);
    EXPECT_EQ(Running(), "(none)");
    EXPECT_TRUE(Reported(std::string(c.part) + "_finished"));
    EXPECT_TRUE(ProgressManager::IsTutorial3Completed());
    // Tip windows stop time, so a scale of 1 shows that the lesson left none holding up the game.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

void Kill(TutorialGoalTest& test, int fish) {
    for (int i = 0; i < fish; ++i) {
        MovableObject& meal = test.OnStage<FishSimple>({1.0f, 1.0f, 0.0f});
        // Only the event is raised and the fish is not taken off the stage here, so one fish may
        // serve for several kills.
        engine::Events::Raise(GameEvents::KILL_ENEMY, &meal);
    }
}

void GrowTo(TutorialGoalTest& test, int level) {
    // Sets the level directly, without filling the hunger bar. Growing to 1 ends FINISH but not
    // AVOID, which ends at 2.
    test.Player().currentLevel = level;
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, TutorialGoalTest,
    ::testing::Values(GoalCase{"EatThreeFish", "EAT", [](TutorialGoalTest& t) { Kill(t, 2); },
                               [](TutorialGoalTest& t) { Kill(t, 1); }},
                      GoalCase{"GrowOnce", "FINISH", [](TutorialGoalTest&) {},
                               [](TutorialGoalTest& t) { GrowTo(t, 1); }},
                      GoalCase{"GrowToTheLastLevel", "AVOID",
                               [](TutorialGoalTest& t) {
                                   t.PressBack();  // the tip window
                                   GrowTo(t, 1);
                               },
                               [](TutorialGoalTest& t) { GrowTo(t, 2); }},
                      GoalCase{"UseTheAbility", "ABILITY", [](TutorialGoalTest&) {},
                               [](TutorialGoalTest& t) { t.Game().ac->ability->inUse = true; }},
                      GoalCase{"ComboAndItsTip", "COMBO", [](TutorialGoalTest&) {},
                               [](TutorialGoalTest& t) {
                                   // A first combo brings up the tip within a second. It is closed
                                   // here as well, since the test goes on to expect that time runs
                                   // again.
                                   t.Game().comboController->comboCount = 1;
                                   t.Step(SECOND);
                                   EXPECT_EQ(t.TopName(), "AttentionCombo");
                                   t.PressBack();
                               }},
                      GoalCase{"ComboNeverMadeTillTheLevelsEnd", "COMBO", [](TutorialGoalTest&) {},
                               [](TutorialGoalTest&) {
                                   // A player may never make a combo, so the end of the level ends
                                   // this lesson too and the tutorial can still be saved.
                                   engine::Events::Raise(GameEvents::ON_LEVEL_END);
                               }},
                      GoalCase{"EatAGoldenFish", "EATBIG",
                               [](TutorialGoalTest& t) {
                                   t.PressBack();
                                   // Three small fish would end EAT. Here they change nothing,
                                   // because the kind of fish counts and not the number.
                                   Kill(t, 3);
                               },
                               [](TutorialGoalTest& t) {
                                   engine::Events::Raise(GameEvents::KILL_ENEMY,
                                                         &t.OnStage<FishGold>({2.0f, 0.0f, 0.0f}));
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Tip windows ---

class TipWindowTest;

struct CloseCase {
    const char* name;
    // Called once for each of the two tips, so it has to close whichever tip is on top and not a
    // particular one.
    std::function<void(TipWindowTest&)> close;
};

class TipWindowTest : public TutorialTest, public ::testing::WithParamInterface<CloseCase> {
  public:
    using TutorialTest::PressBack;
    using TutorialTest::TapOnTop;
};

TEST_P(TipWindowTest, PlayStandsStillUntilTheTipIsClosedAndNothingElseClosesIt) {
    Play({"SCALE", "GROW_LVL2"});
    UntilTheFirstLesson();
    ASSERT_EQ(TopName(), "AttentionScale");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Losing the window's focus neither closes the tip nor stacks the pause window on it.
    Menu().OnApplicationPause(true);
    Menu().OnApplicationPause(false);
    // These frames run at time scale 0; the tip has to outlast them, and the lesson must not move
    // on by itself.
    Step(SECOND);
    EXPECT_EQ(TopName(), "AttentionScale");
    EXPECT_EQ(Running(), "SCALE");

    GetParam().close(*this);
    Step();

    // One frame after the first tip closes, the next lesson is running and its own tip has stopped
    // time again. Play resumes only when the second tip is closed.
    EXPECT_EQ(Running(), "GROW_LVL2");
    EXPECT_EQ(TopName(), "AttentionGrow") << "the next lesson's tip";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    GetParam().close(*this);
    Step();
    EXPECT_EQ(TopName(), "GameUI");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Closing its tip is all that either lesson asks for, so the second close ends the tutorial.
    EXPECT_TRUE(ProgressManager::IsTutorial3Completed());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TipWindowTest,
    ::testing::Values(CloseCase{"Ok", [](TipWindowTest& t) { t.TapOnTop("Ok"); }},
                      CloseCase{"CloseBadge", [](TipWindowTest& t) { t.TapOnTop("Close"); }},
                      CloseCase{"BackKey", [](TipWindowTest& t) { t.PressBack(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Deaths ---

TEST_F(TutorialTest, ADeathWhileAvoidingClearsTheStageAndStartsTheLessonAgain) {
    Play({"MOVE", "AVOID", "FINISH_LAST"}, "first");
    UntilTheFirstLesson();
    Swim(2 * SECOND);
    Step(SECOND);
    ASSERT_EQ(Running(), "AVOID");
    // Closes the tip that AVOID opens with. Time stands still under it, so otherwise no fish would
    // come in the next two seconds.
    PressBack();
    Step(2 * SECOND);
    ASSERT_FALSE(Game().enemies.empty());

    Bitten();

    EXPECT_EQ(Player().dieCount, 0) << "no death is counted";
    EXPECT_EQ(TopName(), "AttentionGoldFish") << "the lesson starts again with its tip";
    EXPECT_EQ(Running(), "AVOID");
    const std::vector<std::string> reports = Reports();
    // AVOID is part 1 of the list. Two starts, one before the bite and one after it, show that the
    // lesson began afresh and did not merely keep running.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "1_AVOID_started"), 2);
    PressBack();
    EXPECT_EQ(TopName(), "GameUI");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialTest, ADeathInAnyOtherLessonIsTheGameOverAndTheLessonGoesOn) {
    // The same list as in the test above with EAT in place of AVOID, so the different outcome of
    // the bite comes from the running lesson.
    Play({"MOVE", "EAT", "FINISH_LAST"}, "first");
    UntilTheFirstLesson();
    Swim(2 * SECOND);
    ASSERT_EQ(Running(), "EAT");

    Bitten();

    EXPECT_EQ(Player().dieCount, 1);
    EXPECT_EQ(TopName(), "GameOver");
    EXPECT_EQ(Running(), "EAT");
    EXPECT_EQ(dynamic_cast<EatPart*>(Lessons()->CurrentPart())->killCount, 0)
        << "the player's own end is no meal";
}

// --- Leaving the level ---

struct LeaveCase {
    const char* name;
    // The second part is there to show that it never starts: one that did would add a report to
    // the single one expected at the end.
    std::vector<std::string> parts;
    // Brings the running lesson to where it has the most on the stage.
    std::function<void(TutorialTest&)> midway;
};

class TutorialLeaveTest : public TutorialTest, public ::testing::WithParamInterface<LeaveCase> {
  public:
    using TutorialTest::Game;
    using TutorialTest::OnStage;
    using TutorialTest::Player;
    using TutorialTest::PressBack;
    using TutorialTest::Step;
};

TEST_P(TutorialLeaveTest, LeavingTheLevelRemovesEveryLessonObjectAndStartsNoMore) {
    const LeaveCase& c = GetParam();
    Play(c.parts);
    UntilTheFirstLesson();
    // AVOID and EATBIG both open with a tip window that stops time; it has to go before the lesson
    // itself can play.
    PressBack();
    c.midway(*this);
    Step();
    // If no tip were up now, finding none after leaving would prove nothing.
    ASSERT_NE(engine::GameObject::Find("Tip"), nullptr);

    // Only the event is raised and no other scene is loaded, so the tutorial's object is still
    // there to be asked what it left behind.
    engine::Events::Raise(GameEvents::START_LOADING_FROM_GAME);
    Step(3 * SECOND);

    EXPECT_EQ(engine::GameObject::Find("Tip"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("RedArrow"), nullptr);
    EXPECT_EQ(Running(), "(none)");
    EXPECT_TRUE(Lessons()->partsToRemove.empty());
    EXPECT_FALSE(Game().hungryController->pause) << "the bar is not left held back";
    EXPECT_FALSE(App::onTutor) << "a later death is a death again";
    // The one report is the start of the first lesson: leaving neither finishes that lesson nor
    // starts the next.
    EXPECT_EQ(Reports().size(), 1u) << "no later lesson starts";
    EXPECT_FALSE(ProgressManager::IsTutorial3Completed());
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, TutorialLeaveTest,
    ::testing::Values(LeaveCase{"WhileAvoiding", {"AVOID", "COMBO"}, [](TutorialTest&) {}},
                      LeaveCase{"WithArrowsAndTheBarHeldBack",
                                {"EATBIG", "COMBO"},
                                [](TutorialTest& test) {
                                    // `midway` takes the base fixture because this class is
                                    // declared after LeaveCase. The test passes itself, so the
                                    // cast back is valid and gives access to the helpers made
                                    // public there.
                                    auto& t = static_cast<TutorialLeaveTest&>(test);
                                    t.Player().currentLevel = 2;
                                    t.OnStage<FishGold>({3.0f, 0.0f, 0.0f});
                                    // Growth level 2 and a golden fish on the stage bring the
                                    // arrow; this score takes the bar far enough for the lesson to
                                    // hold it back.
                                    t.Game().hungryController->currentScore = 1000.0f;
                                    t.Step();
                                    EXPECT_NE(engine::GameObject::Find("RedArrow"), nullptr);
                                    EXPECT_TRUE(t.Game().hungryController->pause);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The golden fish ---

TEST_F(TutorialTest, RedArrowsHoverOverEveryGoldenFishOnTheStageAndTheBarStopsShortOfFull) {
    Play({"EATBIG"});
    UntilTheFirstLesson();
    ASSERT_EQ(TopName(), "AttentionEatGoldFish");
    PressBack();
    Player().currentLevel = 2;
    // The level brings its golden fish in: two of them at the last growth level.
    Step(3 * SECOND);
    std::vector<engine::GameObject*> golden;
    for (MovableObject* swimmer : Game().enemies) {
        // The pool flag is checked as well as the list, so that only fish really out on the stage
        // are expected to have an arrow.
        if (engine::IsExactly<FishGold>(swimmer) && !swimmer->inPool) {
            golden.push_back(swimmer->gameObject());
        }
    }
    ASSERT_EQ(golden.size(), 2u);
    auto* lesson = dynamic_cast<EatBigPart*>(Lessons()->CurrentPart());
    ASSERT_NE(lesson, nullptr);
    std::vector<engine::GameObject*> marked = lesson->Marked();
    // The arrows need not be in the order in which the fish are listed, so both lists are sorted
    // before they are compared.
    std::sort(marked.begin(), marked.end());
    std::sort(golden.begin(), golden.end());
    EXPECT_EQ(marked, golden);
    for (const auto& arrow : lesson->arrows) {
        ASSERT_TRUE(arrow);
        const auto* follow = arrow->GetComponent<ArrowFishFollow>();
        const engine::Vec3 fish = follow->target->transform().position();
        // The arrow takes the x of its fish and sits 1.5 units higher: over a fish at (3, 0) it is
        // at (3, 1.5).
        EXPECT_FLOAT_EQ(arrow->transform().position().x, fish.x);
        EXPECT_FLOAT_EQ(arrow->transform().position().y, fish.y + 1.5f) << "above, not on it";
    }

    // Paused first, so that the level doesn't bring in another golden fish for the one sent to the
    // pool; the marked fish have to drop from two to one.
    Game().pause = true;
    Game().toEnemyPool(golden[1]->GetComponent<MovableObject>());
    Step();
    EXPECT_EQ(lesson->Marked(), std::vector<engine::GameObject*>{golden[0]})
        << "no arrow is left over a fish that went home";

    HungryController& bar = *Game().hungryController;
    // Four points short of what growth level 2 needs: if that were 500, the score would be 496.
    // This is close enough for the lesson to stop the bar before it fills.
    bar.currentScore = static_cast<float>(bar.hr->nextLevelScore[2]) - 4.0f;
    Step();
    EXPECT_TRUE(bar.pause) << "the bar waits for the golden fish";
    // Eating one golden fish is the goal of the lesson. Its end has to release the bar and take
    // away the arrows.
    engine::Events::Raise(GameEvents::KILL_ENEMY, golden[0]->GetComponent<MovableObject>());
    Step();
    EXPECT_FALSE(bar.pause);
    EXPECT_EQ(engine::GameObject::Find("RedArrow"), nullptr);
}

}  // namespace
}  // namespace gillwick
