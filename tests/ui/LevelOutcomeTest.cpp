/*
 * Plays out the ways a level can end or stop, and checks what the player is paid, which window
 * opens and what happens to play time. The fixture enters a level by setting the App's current
 * level by hand, then tests raise the game events that play would raise, or click the windows'
 * buttons. Handlers run inside Raise, so results are often read with no frame between. App state,
 * inventory and records carry over between the cases of one test, so cases call EnterLevel again
 * and measure coins as differences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "economy/LevelUpStore.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/ui/ProgressBar.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/MainFish.h"
#include "level/Quest.h"
#include "level/TimeQuest.h"
#include "platform/Device.h"
#include "platform/HouseAdvert.h"
#include "platform/Inventory.h"
#include "platform/Level.h"
#include "platform/RecordGate.h"
#include "platform/RecordMission.h"
#include "platform/RewardedAds.h"
#include "platform/Score.h"
#include "ui/CoinCounter.h"
#include "ui/CoinsResultWindow.h"
#include "ui/GameOverScreen.h"
#include "ui/LoadingScreen.h"
#include "ui/MenuButton.h"
#include "ui/MenuFixture.h"
#include "ui/RateWindow.h"
#include "ui/ResultScreen.h"
#include "ui/ResultStars.h"
#include "ui/SkinOfferWindow.h"

namespace gillwick {
namespace {

using Menu = MenuController;
using State = ResultScreen::State;

// A level of the first world running behind its display, with the level's coin bonus held by
// a growth bar that is never woken (only its sum is read).
class LevelOutcomeTest : public test::MenuFixture {
  protected:
    // Opens the menus, switches to the level scene and lets a frame pass before choosing the
    // level. StartNewPlay begins a fresh run but keeps what earlier wins recorded, which the star
    // tests rely on. The ASSERT ends only this helper, not the calling test.
    void EnterLevel(int levelIndex = 0) {
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
        runtime.scenes().LoadScene(LEVEL_SCENE);
        Step();
        App::currentWorld = 0;
        App::currentLevelIndex = levelIndex;
        App::currentLevel = LevelUpStore::GetLevelByIndex(0, levelIndex);
        ASSERT_NE(App::currentLevel, nullptr);
        App::currentLevel->StartNewPlay();
    }

    // Wins the level of that index for the first time, adverts a second long, and expects the
    // colour offer over the result window, its fish wearing the colour.
    SkinOfferWindow* WinIntoTheOffer(int levelIndex, const char* skin) {
        // Set before the win so that the advert behind the offer loads at once and ends within the
        // frames the callers step.
        platform::RewardedAds::Current().Configure({.loadSeconds = 0.0, .lengthSeconds = 1.0});
        EnterLevel(levelIndex);
        HoldLevelBonus(20);
        engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
        auto* offer = Menu().GetMenu<SkinOfferWindow>();
        // Callers wrap this in ASSERT_NE, so a null return ends their test after the failure is
        // reported here.
        if (offer == nullptr || offer->neededFish.fish == nullptr) {
            ADD_FAILURE() << "no filled colour offer";
            return nullptr;
        }
        EXPECT_TRUE(offer->neededFish.fish->model->activeSelf()) << "the fish shows";
        const auto& materials = offer->neededFish.fish->body->materials;
        // The colour is the last of the body's two materials, which is why back() is read below.
        EXPECT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials.back().name, skin) << "wearing the colour on offer";
        return offer;
    }

    // Needed again before each win, because winning clears the menu's `hr`. The object is switched
    // off before the component is added; added to an active object, it would wake.
    void HoldLevelBonus(int summ) {
        engine::GameObject* asleep = engine::GameObject::Create("AsleepGrowthBar");
        asleep->SetActive(false);
        auto& hungry = asleep->AddComponent<HungryController>();
        hungry.summ = summ;
        Menu().hr = &hungry;
    }

    std::vector<std::unique_ptr<Quest>>& Quests() { return App::quests.at(App::currentLevel); }

    // Makes exactly `count` missions met in this run: a time mission is met by a quick win,
    // the others by a run value at their target.
    void MeetMissions(int count) {
        // Time missions are counted first because they cannot be held back here: entering and
        // winning at once meets them. The count asked for must therefore be at least their number.
        int met = 0;
        for (const auto& quest : Quests()) {
            if (dynamic_cast<TimeQuest*>(quest.get()) != nullptr) {
                ++met;
            }
        }
        ASSERT_LE(met, count) << "too many time missions on this level for the case";
        for (const auto& quest : Quests()) {
            if (dynamic_cast<TimeQuest*>(quest.get()) != nullptr) {
                continue;
            }
            // With a count of 2 and one time mission, `met` starts at 1: the first other mission
            // gets its target value, and the rest get 0 and stay unmet.
            const bool meet = met < count;
            quest->score->SetTempScore(meet ? quest->mission->recordGate().DesiredRecord() : 0.0);
            met += meet ? 1 : 0;
        }
        ASSERT_EQ(met, count);
    }

    static int Gold() {
        return platform::Inventory::Current().GetBalance(Assets::GOLD_CURRENCY_ITEM_ID);
    }

    ResultScreen* Result() { return Menu().GetMenu<ResultScreen>(); }
    GameOverScreen* GameOver() { return Menu().GetMenu<GameOverScreen>(); }

    // A missing part counts as not shown. Only the part's own switch is read, not those of its
    // parents.
    static bool Shown(const engine::GameObject* part) {
        return part != nullptr && part->activeSelf();
    }
};

TEST_F(LevelOutcomeTest, AWinPaysTheLevelAndTheMissionsAndShowsTheirCounts) {
    struct Case {
        const char* name;
        int levelBonus;
        bool buff;
        const char* levelText;
        const char* missionText;
        int coins;
    };
    // With a bonus of 57 each mission pays 5, so two add 10 and the total is 67. The buff doubles
    // both sums: 114 + 2 x 10 = 134. The mission pay is worked out before the doubling, as a tenth
    // of 114 would give 11. A bonus of 9 has no whole ten in it, so the missions add nothing.
    const Case cases[] = {
        {"no buff", 57, false, "57", "5x2", 67},
        {"buff doubles both", 57, true, "114", "10x2", 134},
        {"below ten coins the missions pay nothing", 9, false, "9", "0x2", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterLevel();
        HoldLevelBonus(c.levelBonus);
        MeetMissions(2);
        if (c.buff) {
            ASSERT_TRUE(platform::Inventory::Current().Give(Assets::BUFF_ITEM_ID, 1));
        }
        // Coins from the earlier cases are still in the inventory, so only the difference tells
        // what this win paid.
        const int goldBefore = Gold();

        engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);

        ResultScreen* result = Result();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->state, State::END);
        EXPECT_EQ(result->levelBonusCount->text, c.levelText);
        EXPECT_EQ(result->missionBonusCount->text, c.missionText);
        EXPECT_EQ(Shown(result->buff), c.buff);
        EXPECT_EQ(Gold() - goldBefore, c.coins);
        // Holds for the buff case too: the win uses the buff up, so the next case starts without
        // one.
        EXPECT_EQ(platform::Inventory::Current().GetBalance(Assets::BUFF_ITEM_ID), 0);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Ended);
        EXPECT_TRUE(App::currentLevel->IsCompleted());
        EXPECT_FALSE(Menu().hr) << "the growth bar is forgotten";
        EXPECT_EQ(Menu().windows().size(), 1u) << "the level display is gone";
        Step();
        EXPECT_TRUE(WindowCameraShown())
            << "with the display gone the level's window camera shows the window";
        // Closes the result window so that it is not left open under the next case's menus.
        Menu().DestroyFocusedMenu();
    }
}

TEST_F(LevelOutcomeTest, AWinFillsTheEarnedStarsOneByOneAndCountsTheCoinsUpWhilePlayIsFrozen) {
    EnterLevel();
    HoldLevelBonus(57);
    MeetMissions(2);

    engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);

    ResultScreen* result = Result();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->stars, nullptr);
    ASSERT_NE(result->coinsTotal, nullptr);
    // Before the first frame nothing has been awarded on screen yet, although the event has
    // already been handled.
    EXPECT_EQ(result->stars->shown(), 0);
    EXPECT_EQ(result->coinsTotal->text->text, "0");
    std::vector<int> landedAt;
    std::set<std::string> counted;
    int coins = 0;
    // 150 frames are about two and a half seconds, enough for both stars to land and settle and
    // for the coins to reach their total.
    for (int frame = 1; frame <= 150; ++frame) {
        const int starsBefore = result->stars->shown();
        Step();
        ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the window runs on interface time";
        // Notes a frame at most once, so two stars landing in the same frame would leave one entry
        // and fail the size check below.
        if (result->stars->shown() > starsBefore) {
            landedAt.push_back(frame);
        }
        const int now = std::stoi(result->coinsTotal->text->text);
        EXPECT_GE(now, coins) << "frame " << frame;
        coins = now;
        // A set keeps the distinct readings only. A jump from 0 to 67 would leave two of them,
        // while a real count passes through many.
        counted.insert(result->coinsTotal->text->text);
    }
    ASSERT_EQ(landedAt.size(), 2u) << "two missions met, two stars";
    EXPECT_GT(landedAt[0], 1) << "the first star lands once the window is up";
    EXPECT_GE(landedAt[1] - landedAt[0], 10) << "one after the other";
    for (std::size_t star = 0; star < ResultStars::COUNT; ++star) {
        EXPECT_EQ(Shown(result->stars->filled[star]), star < 2) << "star " << star;
    }
    EXPECT_EQ(result->stars->filled[1]->transform().localScale().x, 1.0f) << "popped and settled";
    EXPECT_EQ(result->coinsTotal->text->text, "67") << "57 for the level and 5x2 for the missions";
    EXPECT_GT(counted.size(), 10u) << "counted up, not jumped";
}

TEST_F(LevelOutcomeTest, APauseOrALossShowsTheStarsOfEarlierPlaysAtOnce) {
    // This first win puts two stars on record. The runs below meet no missions on purpose, so the
    // two stars they show can come only from that record.
    EnterLevel();
    HoldLevelBonus(20);
    MeetMissions(2);
    engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
    Menu().DestroyFocusedMenu();

    for (const auto event : {GameEvents::ON_PAUSE_CLICK, GameEvents::ON_LEVEL_FAILED}) {
        SCOPED_TRACE(event.text);
        EnterLevel();
        engine::Events::Raise(event);
        ResultScreen* result = Result();
        ASSERT_NE(result, nullptr);
        // Read with no Step after the event, so the stars have to be there without the landing
        // animation a win plays.
        EXPECT_EQ(result->stars->shown(), 2);
        for (std::size_t star = 0; star < ResultStars::COUNT; ++star) {
            EXPECT_EQ(Shown(result->stars->filled[star]), star < 2) << "star " << star;
        }
        EXPECT_EQ(result->stars->filled[0]->transform().localScale().x, 1.0f);
        Menu().DestroyFocusedMenu();
    }
}

TEST_F(LevelOutcomeTest, NoChoiceOnTheGameOverWindowForFourSecondsLosesTheLevel) {
    EnterLevel();
    // A speed other than 1 shows that the speed in force was kept in lastSpeed before play was
    // frozen.
    engine::Time::SetTimeScale(0.5f);

    engine::Events::Raise(GameEvents::ON_MAIN_FISH_DIE, 1);

    GameOverScreen* gameOver = GameOver();
    ASSERT_NE(gameOver, nullptr);
    EXPECT_EQ(gameOver->price->text, "1");
    // Counts the texts reading "1" in the whole window, so a second copy of the price, on the
    // button or beside it, would be noticed.
    int pricesShown = 0;
    for (const engine::TextMesh* text :
         gameOver->gameObject()->GetComponentsInChildren<engine::TextMesh>()) {
        pricesShown += text->text == "1" ? 1 : 0;
    }
    EXPECT_EQ(pricesShown, 1) << "the price reads once";
    const auto* priced = gameOver->price->gameObject()->GetComponentInParent<MenuButton>();
    ASSERT_NE(priced, nullptr);
    EXPECT_EQ(priced->gameObject()->name(), "Pay") << "the price sits on the pay button";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(App::lastSpeed, 0.5f);
    EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Paused);

    // At sixty frames a second 230 frames are 3.83 s, which leaves about 0.04 of the four seconds
    // on the bar, between the two bounds below.
    Step(230);  // under 4 s of interface time, though play is frozen
    ASSERT_EQ(GameOver(), gameOver);
    EXPECT_LT(gameOver->progressBar->value(), 0.1f);
    EXPECT_GT(gameOver->progressBar->value(), 0.0f);

    // Brings the total to 245 frames, or 4.08 s, just past the limit.
    Step(15);
    ResultScreen* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->state, State::LOSE);
    EXPECT_TRUE(Shown(result->loseText));
    EXPECT_FALSE(Shown(result->endText));
    EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Ended);
    EXPECT_FALSE(App::currentLevel->IsCompleted());
    // The two windows are the level display and the result window. A loss keeps the display,
    // unlike a win, which leaves the result window alone.
    EXPECT_EQ(Menu().windows().size(), 2u) << "the game-over window is gone";
    // Menu and restart, centred under the panel with no hole for resume or next.
    std::vector<float> xs;
    for (engine::GameObject* button : result->buttons) {
        if (button->activeSelf()) {
            xs.push_back(button->transform().localPosition().x);
        }
    }
    // Two buttons centred a gap apart must stand at minus and plus half of buttonGap. Reading them
    // in the order of `buttons` also checks that the first is on the left.
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], -xs[1]);
    EXPECT_FLOAT_EQ(xs[1] - xs[0], result->buttonGap);
}

TEST_F(LevelOutcomeTest, PausingAndLeavingForTheMenuDropsTheRunWithoutEndingTheLevel) {
    EnterLevel();
    // Any value but 0 would do: it makes the reset on leaving visible.
    for (const auto& quest : Quests()) {
        quest->score->SetTempScore(3.0);
    }

    engine::Events::Raise(GameEvents::ON_PAUSE_CLICK);
    ResultScreen* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->state, State::PAUSE);
    EXPECT_TRUE(Shown(result->resumeButton));
    EXPECT_FALSE(Shown(result->coinsResult->gameObject()));
    EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Paused);
    Step();
    // A pause keeps the level display open under the window, so the level's own window camera is
    // not needed, as it is after a win.
    EXPECT_FALSE(WindowCameraShown()) << "the display's camera shows the window";

    engine::Events::Raise(GameEvents::ON_MENU_FROM_GAME);
    for (const auto& quest : Quests()) {
        EXPECT_EQ(quest->score->GetTempScore(), 0.0);
    }
    // The level stays paused on leaving: it is neither ended nor completed, and only the run's
    // scores are dropped.
    EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Paused);
    EXPECT_EQ(App::menuState, App::MenuState::LEVEL);
    EXPECT_EQ(TopName(), "LoadingWindow");

    // Gives the menu scene time to load. The switch needs no tap, so stepping frames is enough.
    Step(5);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), Menu::MENU_SCENE);
    EXPECT_EQ(TopName(), "WorldScreen");
}

TEST_F(LevelOutcomeTest, ResumingGivesBackThePlayAndItsSpeed) {
    EnterLevel();
    // 0.75 is neither the frozen 0 nor the usual 1, so finding it after the resume proves that the
    // old speed came back.
    engine::Time::SetTimeScale(0.75f);
    engine::Events::Raise(GameEvents::ON_PAUSE_CLICK);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);

    engine::Events::Raise(GameEvents::ON_RESUME_GAME);

    EXPECT_EQ(engine::Time::timeScale(), 0.75f);
    EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Running);
    EXPECT_EQ(TopName(), "GameUI");
}

// The player's fish on an object that never wakes, so only its death count is read.
struct AsleepFish {
    // The object is switched off before its components are added, so neither of them wakes. The
    // struct does not destroy the object; the test using it has to.
    AsleepFish() {
        object = engine::GameObject::Create("AsleepController");
        object->SetActive(false);
        controller = &object->AddComponent<GameController>();
        controller->mainFish = &object->AddComponent<MainFish>();
    }
    engine::GameObject* object;
    GameController* controller;
};

TEST_F(LevelOutcomeTest, PayingASecondChanceTakesTheGemsOnlyWhenThereAreEnough) {
    struct Case {
        const char* name;
        int gems;
        int dieCount;
        int gemsAfter;
        bool resumed;
    };
    // The price in gems equals the death count. One gem against a second death is one short and
    // stays untouched, while five gems against a first death leave four.
    const Case cases[] = {
        {"no gems: the need-money window opens and nothing is taken", 0, 1, 0, false},
        {"one gem short", 1, 2, 1, false},
        {"enough gems", 5, 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterLevel();
        // Sets the cached balance directly, which is also the value checked after the purchase.
        App::diamondCachedBalance.value = c.gems;
        AsleepFish fish;
        fish.controller->mainFish->dieCount = c.dieCount;
        engine::Time::SetTimeScale(1.0f);
        engine::Events::Raise(GameEvents::ON_MAIN_FISH_DIE, c.dieCount);
        Step();
        GameOverScreen* gameOver = GameOver();
        ASSERT_NE(gameOver, nullptr);
        // Handed over after the window's first frame, so nothing the window does in that frame can
        // replace it.
        gameOver->gc = fish.controller;

        gameOver->OnSaveMe();

        EXPECT_EQ(App::diamondCachedBalance.value, c.gemsAfter);
        if (c.resumed) {
            EXPECT_EQ(TopName(), "GameUI");
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Running);
        } else {
            EXPECT_EQ(TopName(), "NeedMoney");
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            // 300 frames are five seconds, longer than the four-second countdown. Had it still
            // been running, the level would have been lost by now.
            Step(300);
            EXPECT_EQ(TopName(), "NeedMoney") << "the countdown stopped";
            engine::Events::Raise(GameEvents::ON_CLOSE_NEED_MONEY_WINDOW);
            // It must be the same window object, waiting underneath, and not a new one with its
            // countdown started again.
            EXPECT_EQ(GameOver(), gameOver) << "the game-over window waits";
        }
        // The fish is destroyed here so that the next case starts without this one's controller.
        engine::Object::Destroy(fish.object);
    }
}

TEST_F(LevelOutcomeTest, TheNextLevelButtonGoesOnUntilTheWorldsLastLevel) {
    struct Case {
        int levelIndex;
        bool nextShown;
        int indexAfter;
        App::MenuState menuState;
    };
    // Indices count from 0, so 14 is the world's fifteenth and last level. Going on from 3 leads
    // to 4 and the character menu. From 14 the index stays put and the menus open on the levels.
    const Case cases[] = {
        {3, true, 4, App::MenuState::CHAR},
        {14, false, 14, App::MenuState::LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        EnterLevel(c.levelIndex);
        HoldLevelBonus(20);
        engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
        ResultScreen* result = Result();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Shown(result->nextLevelButton), c.nextShown);
        EXPECT_TRUE(Shown(result->fireworks));
        EXPECT_TRUE(Shown(result->coinsResult->gameObject()));

        // Raised directly, even in the case where the button is hidden, so the handler itself has
        // to stop at the last level.
        engine::Events::Raise(GameEvents::ON_NEXT_LEVEL_CLICK);

        EXPECT_EQ(App::currentLevelIndex, c.indexAfter);
        EXPECT_EQ(App::currentLevel, LevelUpStore::GetLevelByIndex(0, c.indexAfter));
        EXPECT_EQ(App::menuState, c.menuState);
        EXPECT_EQ(TopName(), "LoadingWindow");
        // Lets the load started by this case go on for a few frames before the next case enters a
        // level.
        Step(5);
    }
}

TEST_F(LevelOutcomeTest, TheBackKeyPausesResumesGivesUpAndLeavesAsEachWindowSays) {
    EnterLevel();
    HoldLevelBonus(20);
    // Set to full speed so that the value after the resume can be told from the freeze.
    engine::Time::SetTimeScale(1.0f);

    PressBack();
    ResultScreen* paused = Result();
    ASSERT_NE(paused, nullptr) << "back in play pauses";
    EXPECT_EQ(paused->state, State::PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    PressBack();
    EXPECT_EQ(TopName(), "GameUI") << "back on the pause window resumes";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Running);

    engine::Events::Raise(GameEvents::ON_MAIN_FISH_DIE, 1);
    ASSERT_NE(GameOver(), nullptr);
    PressBack();
    ResultScreen* lost = Result();
    ASSERT_NE(lost, nullptr) << "back on the game-over window gives the level up";
    EXPECT_EQ(lost->state, State::LOSE);
    EXPECT_EQ(GameOver(), nullptr);
    // Giving up must not count as finishing the level, even though its result window is shown.
    EXPECT_FALSE(App::currentLevel->IsCompleted());

    PressBack();
    EXPECT_EQ(TopName(), "LoadingWindow") << "back on the loss window goes to the menus";
    // The second press must neither close the loading window nor disturb the load, which still
    // reaches the menu scene below.
    PressBack();
    EXPECT_EQ(TopName(), "LoadingWindow") << "back is not heard while loading";
    Step(5);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), Menu::MENU_SCENE);
}

// A click on a window's button, as the touch router delivers it.
void Click(const std::string& button) {
    // Calls the button's handler directly, without any hit test, so it does not show that the
    // button can be reached by touch. A failed ASSERT leaves only this function, and the test goes
    // on.
    engine::GameObject* object = engine::GameObject::Find(button);
    ASSERT_NE(object, nullptr) << button;
    auto* item = object->GetComponent<MenuButton>();
    ASSERT_NE(item, nullptr) << button;
    item->onClick(*item);
}

TEST_F(LevelOutcomeTest, TheResultWindowsButtonsLeadOnAndTheCoinsBoxGoesOnceItPaid) {
    EnterLevel();
    HoldLevelBonus(20);
    // Listening has to start before the clicks, as Heard can count only what is raised from then
    // on.
    Listen(GameEvents::ON_RESUME_GAME);
    Listen(GameEvents::ON_RESTART);
    engine::Events::Raise(GameEvents::ON_PAUSE_CLICK);
    Click("Resume");
    EXPECT_EQ(Heard("OnResumeGame"), 1);
    EXPECT_EQ(TopName(), "GameUI");

    engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
    ResultScreen* result = Result();
    ASSERT_NE(result, nullptr);
    engine::Events::Raise(GameEvents::REMOVE_COINS_RESULT_WINDOW);
    Step();
    EXPECT_FALSE(result->coinsResult);
    EXPECT_EQ(Result(), result) << "the rest of the window stays";

    Click("Restart");
    EXPECT_EQ(Heard("OnRestart"), 1);
    EXPECT_EQ(TopName(), "LoadingWindow");
    // The load has to hold and the ready delay has to pass before a tap counts, and twenty frames
    // cover both. An earlier ScreenClick would be lost.
    Step(20);
    auto* loading = Menu().GetMenu<LoadingScreen>();
    ASSERT_NE(loading, nullptr) << "the level waits for a tap before it starts again";
    loading->ScreenClick();
    Step();
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), LEVEL_SCENE);
    EXPECT_EQ(TopName(), "GameUI") << "the level was loaded afresh";
}

// An advert that plays on the frame clock for a second, loaded at once.
void ShortAdverts() {
    platform::RewardedAds::Current().Configure({.loadSeconds = 0.0, .lengthSeconds = 1.0});
}

// The advert on screen, or null.
platform::HouseAdvert* Advert() {
    engine::GameObject* object = engine::GameObject::Find("HouseAdvert");
    return object != nullptr ? object->GetComponent<platform::HouseAdvert>() : nullptr;
}

TEST_F(LevelOutcomeTest, TheCoinsBoxPaysAHundredAndFiftyForAnAdvertOnceAndGoes) {
    ShortAdverts();
    EnterLevel();
    HoldLevelBonus(20);
    engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
    ResultScreen* result = Result();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->coinsResult);
    // Read after the win has paid, so the difference below is the advert's reward alone.
    const int coins = Gold();

    Click("WatchForCoins");
    // The advert lasts one second, or about sixty frames, so 150 leave room for it to open, end
    // and pay.
    Step(150);

    EXPECT_EQ(Gold(), coins + 150);
    EXPECT_FALSE(result->coinsResult) << "the offer goes once it has paid";
    EXPECT_EQ(TopName(), "ResultWindow");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the won level stays frozen";
}

TEST_F(LevelOutcomeTest,
       ASecondChanceAdvertClosedEarlyLeavesTheWindowWaitingAndAWatchedOnePlaysOn) {
    ShortAdverts();
    EnterLevel();
    // Half speed, so that the last check can tell the restored speed from a default of 1.
    engine::Time::SetTimeScale(0.5f);
    engine::Events::Raise(GameEvents::ON_MAIN_FISH_DIE, 1);
    GameOverScreen* gameOver = GameOver();
    ASSERT_NE(gameOver, nullptr);

    Click("Watch");
    // Ten frames are enough for the advert to appear and far fewer than its one second, so closing
    // it now counts as a skip.
    Step(10);
    ASSERT_NE(Advert(), nullptr);
    Advert()->Close();
    // Ten seconds, well over the four-second countdown, so a countdown started again by the skip
    // would have lost the level.
    Step(10 * 60);
    EXPECT_EQ(GameOver(), gameOver) << "nothing paid, nothing given up";
    EXPECT_FALSE(gameOver->autoCall);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // The skip used the advert up: the next one loads first, then plays.
    Click("Watch");
    // More than the other adverts get, as this wait has to cover a load as well as the one second
    // of play.
    Step(200);
    EXPECT_EQ(TopName(), "GameUI");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(App::currentLevel->state(), platform::Level::State::Running);
}

TEST_F(LevelOutcomeTest, TheColourOfferedAfterTheThirdLevelIsGivenForAWatchedAdvert) {
    // Index 2 is the third level. The helper has already checked that the fish wears the colour
    // given for the advert below.
    ASSERT_NE(WinIntoTheOffer(2, "skin_fish1_2_item_id"), nullptr);
    Click("Watch");
    Step(150);
    EXPECT_EQ(platform::Inventory::Current().GetBalance(Assets::SKIN_FISH1_2_ITEM_ID), 1);
    EXPECT_EQ(TopName(), "ResultWindow") << "the offer and the advert's window are gone";
}

TEST_F(LevelOutcomeTest, AColourOfferClosedGivesNothingAndIsNotMadeAgain) {
    ASSERT_NE(WinIntoTheOffer(4, "skin_fish1_3_item_id"), nullptr);
    Click("Close");
    // As long as the watched case waits, so an advert wrongly started by closing would have had
    // time to pay.
    Step(150);
    EXPECT_EQ(platform::Inventory::Current().GetBalance(Assets::SKIN_FISH1_3_ITEM_ID), 0);
    EXPECT_EQ(TopName(), "ResultWindow");
    // The offer is remembered under world and level index, here world 0 and level 4, even though
    // it was turned down.
    EXPECT_TRUE(ProgressManager::IsSkinOfferShowed("0_4"));
}

// The rating question follows a won second level, on an iPhone only: the desktop never asks.
struct RatingCase {
    const char* name;
    platform::Device::Platform platform;
    // Counts from 0, so the second level is index 1.
    int levelIndex;
    bool asks;
};

// Joins the level fixture with gtest's parameters, so each RatingCase runs as a test of its own
// with a new fixture.
class RatingAfterAWinTest : public LevelOutcomeTest,
                            public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingAfterAWinTest, OnlyASecondLevelWonOnAnIPhoneAsks) {
    // Set before the level is entered and won, so the platform is in place when the win decides
    // whether to ask.
    platform::Device::Current().SetPlatform(GetParam().platform);
    EnterLevel(GetParam().levelIndex);
    HoldLevelBonus(20);
    engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
    EXPECT_EQ(Menu().GetMenu<RateWindow>() != nullptr, GetParam().asks);
    if (!GetParam().asks) {
        return;
    }
    // The back key is no answer: the next win of the level asks again.
    PressBack();
    EXPECT_EQ(TopName(), "ResultWindow");
    Menu().DestroyFocusedMenu();
    // The first win ended the run and cleared the growth bar, so both are set up again before the
    // second win.
    App::currentLevel->StartNewPlay();
    HoldLevelBonus(20);
    engine::Events::Raise(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED);
    EXPECT_NE(Menu().GetMenu<RateWindow>(), nullptr);
}

// Index 1 is tried on the three platforms, then the iPhone at 0 and 3, so platform and level are
// each shown to matter. The case names become part of the test names, so gtest needs them unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Platforms, RatingAfterAWinTest,
    ::testing::Values(RatingCase{"Desktop", platform::Device::Platform::Desktop, 1, false},
                      RatingCase{"Android", platform::Device::Platform::Android, 1, false},
                      RatingCase{"IPhone", platform::Device::Platform::IPhone, 1, true},
                      RatingCase{"IPhoneFirstLevel", platform::Device::Platform::IPhone, 0, false},
                      RatingCase{"IPhoneFourthLevel", platform::Device::Platform::IPhone, 3,
                                 false}),
    [](const ::testing::TestParamInfo<RatingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gillwick
