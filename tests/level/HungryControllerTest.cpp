#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/ProgressBar.h"
#include "level/ComboController.h"
#include "level/FishFixture.h"
#include "level/FishGold.h"
#include "level/FishSimple.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/LevelRules.h"
#include "level/MainFish.h"
#include "level/ScoreController.h"
#include "level/ScoreOnEat.h"

namespace {

using gillwick::HungryController;

// Long enough for any fill of the bar, any growth step and any score text to finish.
constexpr int SETTLE_FRAMES = 120;

// The level objects the growth bar works with: the player's fish, a level controller that
// never runs (only its fields are read), fish rules with a kind worth 10 and one worth 5,
// growth targets 100, 150 and 200, a pool of score texts and the bar on "Hungry".
class HungryControllerTest : public level_test::FishFixture {
  protected:
    HungryControllerTest() {
        using namespace gillwick;
        engine::Events::Add(GameEvents::ON_LEVEL_CHANGE, this, &HungryControllerTest::Changed);
        engine::Events::Add(GameEvents::ON_LEVEL_END, this, &HungryControllerTest::Ended);

        player = &MakeMainFish();
        worth10 = &MakeFish<FishSimple>("Simple", {2.0f, 1.0f, 0.0f});
        worth5 = &MakeFish<FishGold>("Gold", {-3.0f, 2.0f, 0.0f});

        engine::GameObject* level = engine::GameObject::Create("Level");
        level->SetActive(false);
        gc = &level->AddComponent<GameController>();
        gc->mainFish = player;
        gc->fishRules = &engine::GameObject::Create("FishRules")->AddComponent<LevelRules>();
        gc->fishRules->rules = {Row(*worth10, 10), Row(*worth5, 5)};

        rules = &engine::GameObject::Create("HungryRules")->AddComponent<HungryRules>();
        rules->nextLevelScore = {100, 150, 200};
        rules->levelBonus = 40;

        engine::GameObject* pool = engine::GameObject::Create("ScorePool");
        pool->transform().SetPosition({0.0f, -40.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* text =
                engine::GameObject::Create("Score" + std::to_string(i), &pool->transform());
            text->transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
            text->AddComponent<ScoreOnEat>().text = &text->AddComponent<engine::TextMesh>();
        }

        // Meals in one frame outnumber the pooled texts.
        engine::Resources::Register(
            std::string(ScoreController::SCORE_GO), [](engine::GameObject& root) {
                root.AddComponent<ScoreOnEat>().text = &root.AddComponent<engine::TextMesh>();
            });

        engine::GameObject* hungry = engine::GameObject::Create("Hungry");
        hungry->AddComponent<engine::SpriteRenderer>();
        bar = &hungry->AddComponent<engine::ProgressBar>();

        // Wired while inactive, as a scene is, so the controllers wake with their fields set.
        engine::GameObject* controller = engine::GameObject::Create("Controller");
        controller->SetActive(false);
        combo = &controller->AddComponent<ComboController>();
        combo->comboCD = 100.0f;
        combo->gc = gc;
        sc = &pool->AddComponent<ScoreController>();
        hungry_ = &controller->AddComponent<HungryController>();
        hungry_->hr = rules;
        hungry_->gc = gc;
        hungry_->cc = combo;
        hungry_->sc = sc;
        controller->SetActive(true);
        Step();
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        FishFixture::TearDown();
    }

    static gillwick::LevelRule Row(gillwick::Fish& kind, int score) {
        gillwick::LevelRule row;
        row.ruleObject = &kind;
        row.score = score;
        return row;
    }

    void Eat(gillwick::Fish& fish, int times = 1) {
        for (int i = 0; i < times; ++i) {
            hungry_->Inc(&fish);
        }
    }

    // The texts on show, in the order they were taken from the pool.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> shown;
        for (auto* text : runtime.scenes().activeScene().GetRootGameObjects()) {
            if (auto* soe = text->GetComponent<gillwick::ScoreOnEat>()) {
                shown.push_back(soe->text->text);
            }
        }
        return shown;
    }

    void Changed() { heard.push_back("OnLevelChange"); }
    void Ended() { heard.push_back("OnLevelEnd"); }

    gillwick::MainFish* player = nullptr;
    gillwick::Fish* worth10 = nullptr;
    gillwick::Fish* worth5 = nullptr;
    gillwick::GameController* gc = nullptr;
    gillwick::HungryRules* rules = nullptr;
    gillwick::ComboController* combo = nullptr;
    gillwick::ScoreController* sc = nullptr;
    HungryController* hungry_ = nullptr;
    engine::ProgressBar* bar = nullptr;
};

TEST_F(HungryControllerTest, TakesTheFishAndTheBarAndTheCoinBonusFromTheLevel) {
    EXPECT_EQ(hungry_->fish, player);
    EXPECT_EQ(hungry_->progressBar.Get(), bar);
    EXPECT_EQ(hungry_->GetAllRules(), 40);
    EXPECT_TRUE(errors.empty());
}

// Meals of 10 against the targets 100, 150 and 200: each full target raises the fish and
// restarts the score; three levels leave the bar at 0.999, and the last target wins instead.
struct GrowthStage {
    int meals;
    int level;
    float score;
    float barValue;
    std::vector<std::string> heard;
};

TEST_F(HungryControllerTest, ThreeFullTargetsGrowTheFishTwiceAndThenEndTheLevel) {
    const std::vector<GrowthStage> stages = {
        {9, 0, 90.0f, 0.2997f, {}},
        {1, 1, 0.0f, 0.333f, {"OnLevelUp", "OnLevelChange"}},
        {15, 2, 0.0f, 0.666f, {"OnLevelUp", "OnLevelChange"}},
        {19, 2, 190.0f, 0.98235f, {}},
        {1, 2, 200.0f, 0.999f, {"OnLevelEnd"}},
    };
    for (const GrowthStage& stage : stages) {
        SCOPED_TRACE("after " + std::to_string(stage.meals) + " more meals");
        heard.clear();
        Eat(*worth10, stage.meals);
        Step(SETTLE_FRAMES);
        EXPECT_EQ(player->currentLevel, stage.level);
        EXPECT_FLOAT_EQ(hungry_->currentScore, stage.score);
        EXPECT_NEAR(bar->value(), stage.barValue, 1e-4f);
        EXPECT_EQ(heard, stage.heard);
    }
}

// What a meal that passes its target leaves: the score drops the surplus, the bar keeps it.
TEST_F(HungryControllerTest, OvershootIsLostToTheScoreButStaysOnTheBar) {
    Eat(*worth5, 19);
    Step(SETTLE_FRAMES);
    ASSERT_NEAR(bar->value(), 0.31635f, 1e-4f);

    Eat(*worth10);
    Step(SETTLE_FRAMES);
    EXPECT_EQ(player->currentLevel, 1);
    EXPECT_FLOAT_EQ(hungry_->currentScore, 0.0f);
    // 95 + 10 of 100: the meal adds 0.0333, five points more than the level needed.
    EXPECT_NEAR(bar->value(), 0.34965f, 1e-4f);

    // The next meal is measured against the new target and adds to the overshoot.
    Eat(*worth10);
    Step(SETTLE_FRAMES);
    EXPECT_NEAR(bar->value(), 0.34965f + 10.0f / 150.0f * 0.333f, 1e-4f);
    EXPECT_FLOAT_EQ(hungry_->currentScore, 10.0f);
}

TEST_F(HungryControllerTest, AWinningMealThatOvershootsFillsTheBarAndStops) {
    Eat(*worth10, 25);
    Eat(*worth5, 39);
    Step(SETTLE_FRAMES);
    ASSERT_EQ(player->currentLevel, 2);
    ASSERT_FLOAT_EQ(hungry_->currentScore, 195.0f);

    Eat(*worth10);
    Step(SETTLE_FRAMES);
    EXPECT_EQ(heard.back(), "OnLevelEnd");
    EXPECT_FLOAT_EQ(hungry_->currentScore, 205.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    // The bar cannot pass full: its fill must have ended rather than wait for 1.0017.
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

struct MealCase {
    const char* name;
    bool frenzy;
    bool worthTen;
    std::string text;
    float gain;
};

class MealTextTest : public HungryControllerTest, public ::testing::WithParamInterface<MealCase> {};

TEST_P(MealTextTest, AMealShowsItsGainAtTheFishAndCountsIt) {
    const MealCase& meal = GetParam();
    combo->isModifyOn = meal.frenzy;
    gillwick::Fish& fish = meal.worthTen ? *worth10 : *worth5;

    Eat(fish);

    EXPECT_EQ(ShownTexts(), std::vector<std::string>{meal.text});
    EXPECT_FLOAT_EQ(hungry_->currentScore, meal.gain);
    engine::GameObject* shown = engine::GameObject::Find("Score0");
    ASSERT_NE(shown, nullptr);
    // At the fish, already risen by the first step of its play, at its own depth.
    const engine::Vec3 at = fish.transform()->position();
    EXPECT_FLOAT_EQ(shown->transform().position().x, at.x);
    EXPECT_NEAR(shown->transform().position().y, at.y + 1.5f * FRAME, 1e-5f);
    EXPECT_FLOAT_EQ(shown->transform().position().z, -2.0f);
    Step(SETTLE_FRAMES);
    EXPECT_NEAR(bar->value(), meal.gain / 100.0f * 0.333f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Meals, MealTextTest,
                         ::testing::Values(MealCase{"Plain", false, true, "+10", 10.0f},
                                           MealCase{"Frenzied", true, true, "+15", 15.0f},
                                           MealCase{"FrenziedHalf", true, false, "+7.5", 7.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IgnoredCase {
    const char* name;
    bool pause;
    bool levelComplete;
};

class IgnoredMealTest : public HungryControllerTest,
                        public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredMealTest, AMealCountsNothingAndShowsNothing) {
    Eat(*worth10, 9);
    Step(SETTLE_FRAMES);
    const float barBefore = bar->value();
    hungry_->pause = GetParam().pause;
    gc->isLevelComplete = GetParam().levelComplete;
    heard.clear();

    Eat(*worth10, 5);
    Step(SETTLE_FRAMES);

    EXPECT_FLOAT_EQ(hungry_->currentScore, 90.0f);
    EXPECT_FLOAT_EQ(bar->value(), barBefore);
    EXPECT_EQ(player->currentLevel, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ShownTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Meals, IgnoredMealTest,
                         ::testing::Values(IgnoredCase{"WhilePaused", true, false},
                                           IgnoredCase{"AfterTheLevelEnd", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HungryControllerTest, TheBarFillsOneLengthPerHalfSecondOfInterfaceTime) {
    // Play is frozen: the bar moves on all the same.
    engine::Time::SetTimeScale(0.0f);
    Eat(*worth10, 5);  // heading for 0.1665
    const float perFrame = FRAME / 0.5f;
    Step(3);
    EXPECT_NEAR(bar->value(), 3 * perFrame, 1e-5f);

    // A meal during the fill starts the time again from where the bar stands and heads for
    // the new value at the same pace.
    Eat(*worth10, 5);  // heading for 0.333
    const float from = bar->value();
    Step(4);
    EXPECT_NEAR(bar->value(), from + 4 * perFrame, 1e-5f);
    Step(SETTLE_FRAMES);
    EXPECT_NEAR(bar->value(), 0.333f, 1e-5f);
}

TEST_F(HungryControllerTest, AFishWithoutARuleIsReportedAndCountsNothing) {
    gillwick::Fish& stranger = MakeFish<gillwick::FishSimple>("Stranger");
    gc->fishRules->rules.erase(gc->fishRules->rules.begin());

    Eat(stranger);

    EXPECT_FLOAT_EQ(hungry_->currentScore, 0.0f);
    EXPECT_TRUE(ShownTexts().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Stranger"), std::string::npos);
}

TEST_F(HungryControllerTest, ATargetThatIsNotPositiveIsReportedWhenTheLevelLoads) {
    engine::GameObject* object = engine::GameObject::Create("Broken");
    object->SetActive(false);
    auto& broken = object->AddComponent<HungryController>();
    broken.hr = rules;
    rules->nextLevelScore[1] = 0;
    object->SetActive(true);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nextLevelScore[1] is 0"), std::string::npos);
}

}  // namespace
