/*
 * Plays the suction ability through its whole cycle: the block at the start of a level, use,
 * drain, refill, and the pulling in of bonuses and prey. Two objects share the work: the field, an
 * AbilityController, starts and stops the ability and does the pulling, while the bar, an Ability,
 * holds the charge and raises the event that tells the controls to let go. The fixture builds both
 * from their templates, either on their own through Open or wired to the controller and the fish
 * through OpenWired. Time passes by frames, so the expected charges follow from the seconds
 * stepped. The last suites check the steering hint and the bought upgrades.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/AbilityBarTemplate.h"
#include "content/AbilityFieldTemplate.h"
#include "content/LayerTable.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "economy/Assets.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/ProgressBar.h"
#include "level/Ability.h"
#include "level/AbilityController.h"
#include "level/GainQuest.h"
#include "level/GameController.h"
#include "level/LevelSceneFixture.h"
#include "level/MainFish.h"
#include "level/Mouth.h"
#include "level/StarBonus.h"
#include "level/SuctionShrink.h"
#include "level/TypeDefinition.h"
#include "platform/Inventory.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"
#include "support/EngineTest.h"

namespace {

using LayerTable = gillwick::content::LayerTable;

// A level with the suction field resting in it and the charge bar of the level display, both
// from their templates; the bar refills in the default 10 seconds.
class AbilityScene : public level_test::LevelScene {
  protected:
    // Listens for the event with which the ability tells the two-finger controls to let go, and
    // counts it for the tests.
    AbilityScene() {
        engine::Events::Add(gillwick::GameEvents::ON_CANCEL_2_FINGERS, this,
                            &AbilityScene::Cancelled);
    }

    // Builds the field by itself: neither the controller's ac nor the fish is told about it, so
    // the tests using this call Use and Stop directly. The holder is inactive while the template
    // fills it and is switched on once the parts are in place.
    void Open() {
        StartLevel();
        engine::GameObject* parts = engine::GameObject::Create("LevelParts");
        parts->SetActive(false);
        field = &gillwick::content::AbilityFieldTemplate::Build(*parts, *controller);
        parts->SetActive(true);
        OpenBar();
    }

    // As the level scene has it: the field is the controller's, which hands it to the fish.
    void OpenWired() {
        PrepareLevel();
        field =
            &gillwick::content::AbilityFieldTemplate::Build(*controller->gameObject(), *controller);
        // The field has to be in place before StartLevel, so that the fish can receive it as the
        // level starts. The gesture test asserts that it did.
        controller->ac = field;
        StartLevel();
        gillwick::MainFish& fish = *controller->mainFish;
        // The tests read the bool "ability" from this animator to see whether the fish shows the
        // ability.
        fish.animator =
            &fish.gameObject()->AddComponent<engine::Animator>(level_test::FishController());
        OpenBar();
    }

    // The refill time is written after the Step on purpose: the bar takes its value from the
    // bought upgrades as it comes up, as AbilityUpgradeTest shows, and that would replace a number
    // set earlier.
    void OpenBar() {
        engine::GameObject* display = engine::GameObject::Create("Display");
        display->SetActive(false);
        bar = &gillwick::content::AbilityBarTemplate::Build(*display);
        display->SetActive(true);
        Step();
        // The inventory of an earlier test may still hold an upgraded ability.
        bar->regenLineCD = 10.0f;
    }

    // Converts seconds into frames of a sixtieth. It rounds because a product such as 2.9 * 60 may
    // come out just below 174, and a bare cast would then lose a frame.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
    // Past the block at the start of the level.
    void Unblock() { Seconds(AbilityController::BLOCK_TIME + 0.05); }
    // The charge as the bar shows it, from 0 for empty to 1 for full.
    float Charge() const { return bar->progressBar->value(); }

    using AbilityController = gillwick::AbilityController;
    AbilityController* field = nullptr;
    gillwick::Ability* bar = nullptr;
    int cancels = 0;

  private:
    void Cancelled() { ++cancels; }
};

// Nothing in the fixture links the two, so the first check shows that the bar has registered
// itself with the field. The wait is bracketed: after 2.9 seconds the ability is still blocked,
// and at 3.05 it is free.
TEST_F(AbilityScene, TheBarIntroducesItselfAndTheAbilityWaitsThreeSecondsIntoTheLevel) {
    Open();
    EXPECT_EQ(field->ability.Get(), bar);
    EXPECT_EQ(Charge(), 1.0f);
    EXPECT_FALSE(field->col->enabled());
    Seconds(2.9);
    EXPECT_FALSE(field->CanUse());
    Seconds(0.15);
    EXPECT_TRUE(field->CanUse());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AbilityScene, HeldForTheWholeChargeItRunsOutAfterFullLineCDAndTellsTheControlsToLetGo) {
    Open();
    Unblock();
    field->Use();
    EXPECT_TRUE(field->InUse());
    EXPECT_TRUE(field->col->enabled());
    EXPECT_TRUE(field->particle.front()->isEmitting());
    Step();
    // A full charge isn't enough: while the ability runs, it can't be started again.
    EXPECT_FALSE(field->CanUse());

    // A full charge lasts 3 seconds, so half is left after 1.5. At about 2.9 the event must not
    // have come yet, and at about 3.1 the bar is empty and the event has been raised once.
    Seconds(1.5);
    EXPECT_NEAR(Charge(), 0.5f, 0.02f);
    Seconds(1.4);
    EXPECT_EQ(cancels, 0);
    Seconds(0.2);
    EXPECT_EQ(Charge(), 0.0f);
    EXPECT_EQ(cancels, 1);

    // The controls answer by ending the ability; an empty bar takes the whole refill time.
    field->Stop();
    // The refill is bracketed in the same way: not ready at 9.9 seconds, ready at 10.1. With a
    // part of the charge back the ability still can't be used.
    Seconds(9.9);
    EXPECT_FALSE(field->CanUse());
    Seconds(0.2);
    EXPECT_TRUE(field->CanUse());
}

// One second of three leaves 2/3. The missing third refills at the rate of 10 seconds for a whole
// bar, so it takes 3.33 seconds: not yet full after about 3.17, full after about 3.42.
TEST_F(AbilityScene, ReleasedAfterOneSecondItKeepsTwoThirdsAndIsFullAgainAfterAboutThreeSeconds) {
    Open();
    Unblock();
    field->Use();
    Seconds(1.0);
    field->Stop();
    EXPECT_FALSE(field->InUse());
    EXPECT_NEAR(Charge(), 2.0f / 3.0f, 0.02f);
    Step();
    // An early release raises the event too, by the next frame, and the refill must not raise it
    // again: the count is still 1 at the end.
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(field->CanUse());

    Seconds(3.15);
    EXPECT_LT(Charge(), 1.0f);
    EXPECT_FALSE(field->CanUse());
    EXPECT_FALSE(bar->regenEndEffect->isPlaying());
    Seconds(0.25);
    EXPECT_EQ(Charge(), 1.0f);
    EXPECT_TRUE(field->CanUse());
    EXPECT_TRUE(bar->regenEndEffect->isPlaying());
    EXPECT_EQ(cancels, 1);
}

// Both directions are held by the time scale: first the drain with the ability in use, then the
// refill after it was stopped during the pause. The last half second shows that the refill was
// merely waiting.
TEST_F(AbilityScene, APausedGameHoldsTheDrainAndTheRefill) {
    Open();
    Unblock();
    field->Use();
    Seconds(1.0);
    const float held = Charge();
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(Charge(), held);
    field->Stop();
    Seconds(1.0);
    EXPECT_EQ(Charge(), held);
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.5);
    EXPECT_GT(Charge(), held);
}

TEST_F(AbilityScene, TheFieldDrawsABonusInAndHandsItOnOnceWithinOneUnitOfTheMouth) {
    Open();
    runtime.physics().layers().SetTouch(LayerTable::MAIN_FISH_MOUTH, LayerTable::BONUS, true);
    platform::RecordMission mission("gain", "Mission 1", {}, "gain_score", 3.0);
    platform::Score score("gain_score");
    gillwick::GainQuest stars(mission, score, "StarBonus", 38);
    controller->gainQuests.push_back(&stars);
    engine::Transform& mouth = *controller->mainFish->mouth->transform();

    engine::GameObject* object = engine::GameObject::Create("Star");
    object->SetLayer(LayerTable::BONUS);
    // Each physics step of 0.02 seconds pulls by 0.12 units. Ten steps bring 2.25 down to 1.05,
    // still outside the limit of 1, and the eleventh reaches 0.93, inside it. The start is chosen
    // so that the handover falls on a known step.
    constexpr float START = 2.25f;
    object->transform().SetPosition(mouth.position() + engine::Vec3{START, 0.0f, 0.5f});
    object->AddComponent<engine::BoxCollider2D>().size = {0.4f, 0.4f};
    object->AddComponent<gillwick::TypeDefinition>().typeOfThisObject = ObjectTypes::Bonus;
    object->AddComponent<gillwick::StarBonus>();
    Unblock();
    // Drops whatever was heard while the level opened and the block passed, so the list compared
    // below holds just what the field causes.
    heard.clear();

    field->Use();
    // In use, the field hangs on the mouth, so the pull aims at the mouth wherever the fish goes.
    // Stop has to return it to effectGO, which the end of the test checks.
    EXPECT_EQ(field->transform()->parent(), &mouth);
    // Ten physics steps draw it in by 6 units per second, to just over a unit away.
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(0.02);
    }
    EXPECT_NEAR(object->transform().position().x - mouth.position().x, START - 1.2f, 1e-4f);
    // The pull works in the plane: the star keeps its depth of 0.5 behind the mouth.
    EXPECT_EQ(object->transform().position().z, mouth.position().z + 0.5f);
    EXPECT_TRUE(heard.empty());
    runtime.Frame(0.02);
    ASSERT_EQ(heard, std::vector<std::string>{"OnMainFishEat:Star"});
    // Twenty more frames make sure that the star is handed on once, not in every step it spends
    // near the mouth. The quest's score of 1 confirms it from the receiving side.
    for (int i = 0; i < 20; ++i) {
        runtime.Frame(0.02);
    }
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(score.GetTempScore(), 1.0);

    field->Stop();
    EXPECT_EQ(field->transform()->parent(), &field->effectGO->transform());
    EXPECT_EQ(field->transform()->position(), field->effectGO->transform().position());
    EXPECT_FALSE(field->col->enabled());
    EXPECT_FALSE(field->particle.front()->isEmitting());
}

// Reads the prey's body scale after the looks were laid on: what the frame is drawn with.
class DrawnScale : public engine::Behaviour {
  public:
    // Has to be set before the next frame, because LateUpdate reads through it without a check.
    engine::Transform* body = nullptr;
    std::vector<float> seen;
    void LateUpdate() override { seen.push_back(body->localScale().x); }
};

// A fish in the field is drawn smaller and smaller on its way to the mouth, yet between frames
// its body, its collider and its place are only what the pull itself made of them.
TEST_F(AbilityScene, AFishDrawnInShrinksTowardTheMouthOnlyInItsPicture) {
    Open();
    constexpr int PREY_LAYER = LayerTable::BodyLayer(0);
    runtime.physics().layers().SetTouch(LayerTable::MAIN_FISH_MOUTH, PREY_LAYER, true);
    engine::Transform& mouth = *controller->mainFish->mouth->transform();
    // From 2.9 units at 0.12 a step, the prey comes within one unit of the mouth on the 16th step:
    // 2.9 - 1.92 = 0.98. The loop below allows 20 and ends as soon as the fish is heard to be
    // eaten.
    constexpr float START = 2.9f;
    auto& prey = MakeFish<level_test::AnchoredFish>(
        "Prey", mouth.position() + engine::Vec3{START, 0.0f, 0.5f});
    prey.gameObject()->SetLayer(PREY_LAYER);
    // A scale other than 1 shows that the shrinking multiplies the prey's own size; a shrink that
    // wrote an absolute scale would miss the value expected at the end.
    const engine::Vec3 own{1.5f, 1.5f, 1.0f};
    prey.armature->SetLocalScale(own);
    const engine::Vec2 box = prey.gameObject()->GetComponent<engine::BoxCollider2D>()->size;
    auto& probe = field->gameObject()->AddComponent<DrawnScale>();
    probe.body = prey.armature;
    Unblock();
    // The probe has recorded every frame of the wait at full size. Without this, the first sample
    // wouldn't come from a frame in which the field pulls.
    probe.seen.clear();
    heard.clear();

    field->Use();
    float lastX = prey.transform()->position().x;
    for (int i = 0; i < 20 && heard.empty(); ++i) {
        runtime.Frame(0.02);
        SCOPED_TRACE(i);
        // Read between frames, the scale must be the prey's own again. If the drawn scale were
        // left on the body, each frame would shrink it further, and the collider could change with
        // it.
        ASSERT_EQ(prey.armature->localScale(), own);
        ASSERT_EQ(prey.gameObject()->GetComponent<engine::BoxCollider2D>()->size, box);
        const float x = prey.transform()->position().x;
        EXPECT_NEAR(lastX - x, AbilityController::SUCTION_SPEED * 0.02f, 1e-4f)
            << "the pull keeps its pace";
        lastX = x;
    }
    ASSERT_EQ(heard, std::vector<std::string>{"OnMainFishEat:Prey"});
    ASSERT_GE(probe.seen.size(), 10u);
    EXPECT_LT(probe.seen.front(), own.x) << "already in the field's reach";
    // Sorted when read from back to front means that no sample is larger than the one before it;
    // equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(probe.seen.rbegin(), probe.seen.rend())) << "never grows back";
    EXPECT_NEAR(probe.seen.back(), own.x * gillwick::SuctionShrink::SMALLEST, own.x * 0.1f);
}

// Rows: what stands in the way of the gesture, and whether the ability starts.
struct AbilityStart {
    // Each row but the first has a single obstacle, so a failure points at the condition that
    // isn't respected.
    const char* name;
    float timeScale;
    bool unblocked;
    bool rooted;
    bool starts;
    // Lets GoogleTest print the row's name on failure; without it the struct would be shown as raw
    // bytes.
    friend void PrintTo(const AbilityStart& row, std::ostream* out) { *out << row.name; }
};

class AbilityGestureTest : public AbilityScene, public ::testing::WithParamInterface<AbilityStart> {
  protected:
    // The Paused row leaves the time scale at 0, which would freeze whatever runs next. The
    // destructor puts it back even when an ASSERT has ended the test early.
    ~AbilityGestureTest() override { engine::Time::SetTimeScale(1.0f); }
};

INSTANTIATE_TEST_SUITE_P(Gestures, AbilityGestureTest,
                         ::testing::Values(AbilityStart{"Ready", 1.0f, true, false, true},
                                           AbilityStart{"InTheFirstSeconds", 1.0f, false, false,
                                                        false},
                                           AbilityStart{"Paused", 0.0f, true, false, false},
                                           AbilityStart{"Rooted", 1.0f, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AbilityGestureTest, TheFishStartsTheAbilityOnlyWhenFreeToMoveInAGameThatRuns) {
    OpenWired();
    gillwick::MainFish& fish = *controller->mainFish;
    ASSERT_EQ(fish.abilityController, field);
    // The block is waited out before the time scale is set, because at scale 0 game time would not
    // advance and the Paused row would be stopped by the block instead of the pause.
    if (GetParam().unblocked) {
        Unblock();
    }
    if (GetParam().rooted) {
        fish.SetRoot(true);
    }
    engine::Time::SetTimeScale(GetParam().timeScale);
    fish.On_AbilityStart();
    // The field, the animator and the parent of the field must agree: a refused gesture may not
    // leave the fish in its ability pose or the field on the mouth.
    EXPECT_EQ(field->InUse(), GetParam().starts);
    EXPECT_EQ(fish.animator->GetBool("ability"), GetParam().starts);
    EXPECT_EQ(field->transform()->parent() == fish.mouth->transform(), GetParam().starts);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Rows: how the running ability is ended.
struct AbilityEnd {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the rows capture nothing.
    void (*end)(gillwick::MainFish&);
    friend void PrintTo(const AbilityEnd& row, std::ostream* out) { *out << row.name; }
};

class AbilityEndTest : public AbilityScene, public ::testing::WithParamInterface<AbilityEnd> {};

INSTANTIATE_TEST_SUITE_P(
    Endings, AbilityEndTest,
    ::testing::Values(AbilityEnd{"LetGo",
                                 [](gillwick::MainFish& fish) { fish.On_CancelAbility(); }},
                      AbilityEnd{"Rooted", [](gillwick::MainFish& fish) { fish.SetRoot(true); }},
                      AbilityEnd{"AnimationsStopped",
                                 [](gillwick::MainFish& fish) { fish.StopAllAnimations(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Whichever way it ends, the outcome has to be the same: the field is off and back in its place,
// the animation is cleared, and one second of use has cost a third of the charge.
TEST_P(AbilityEndTest, EndingTheAbilityPutsTheFieldBackAndKeepsTheChargeLeft) {
    OpenWired();
    gillwick::MainFish& fish = *controller->mainFish;
    Unblock();
    fish.On_AbilityStart();
    Seconds(1.0);
    ASSERT_TRUE(field->InUse());
    GetParam().end(fish);
    EXPECT_FALSE(field->InUse());
    EXPECT_FALSE(field->col->enabled());
    EXPECT_FALSE(fish.animator->GetBool("ability"));
    EXPECT_EQ(field->transform()->parent(), &field->effectGO->transform());
    EXPECT_NEAR(Charge(), 2.0f / 3.0f, 0.02f);
    // Ending it again changes nothing: the refill goes on from where it is.
    Seconds(1.0);
    // After a second of refilling the charge is near 0.77. The second cancel must neither stop the
    // refill nor fill the bar at once, so the next frame shows slightly more, still below 1.
    const float refilling = Charge();
    fish.On_CancelAbility();
    Step();
    EXPECT_GT(Charge(), refilling);
    EXPECT_LT(Charge(), 1.0f);
}

// Rows: whether the player steers by tilting.
class AbilityHintTest : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<bool> {
  protected:
    // isTilt is static and outlives the test, so it is returned to false for those that follow.
    ~AbilityHintTest() override { gillwick::App::isTilt = false; }
};

INSTANTIATE_TEST_SUITE_P(Steering, AbilityHintTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tilt" : "Stick"; });

TEST_P(AbilityHintTest, TheBarShowsTheHintOfTheChosenSteering) {
    // The steering is chosen before the bar is built and switched on. Of the two hints exactly one
    // may then be active.
    gillwick::App::isTilt = GetParam();
    engine::GameObject* display = engine::GameObject::Create("Display");
    display->SetActive(false);
    gillwick::content::AbilityBarTemplate::Build(*display);
    display->SetActive(true);
    engine::Transform& hint = *display->transform().Find("AbilityBar")->Find("Hint");
    EXPECT_EQ(hint.Find("Tilt")->gameObject()->activeSelf(), GetParam());
    EXPECT_EQ(hint.Find("Touch")->gameObject()->activeSelf(), !GetParam());
}

// Rows: ability upgrade levels bought for the played character, and the refill time they give.
struct UpgradeRow {
    // Each level takes a tenth of the base 10 seconds, not of what is left: level 5 gives 5.0,
    // where compounding would give about 5.9.
    int level;
    float regenLineCD;
};

class AbilityUpgradeTest : public gillwick::test::GameFixture,
                           public ::testing::WithParamInterface<UpgradeRow> {};

INSTANTIATE_TEST_SUITE_P(Levels, AbilityUpgradeTest,
                         ::testing::Values(UpgradeRow{0, 10.0f}, UpgradeRow{1, 9.0f},
                                           UpgradeRow{5, 5.0f}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Buys the upgrades in a started game, then builds a controller and a bar and reads the refill
// time the bar has taken over. The gold given first is meant to cover the upgrades, and each
// purchase is asserted, so a refused one can't pass for a wrong refill time.
TEST_P(AbilityUpgradeTest, EachUpgradeLevelOfThePlayedCharacterShortensTheRefillByATenth) {
    using gillwick::Assets;
    StartGame();
    platform::Inventory& inventory = platform::Inventory::Current();
    ASSERT_TRUE(inventory.Give(Assets::GOLD_CURRENCY_ITEM_ID, 1000000));
    // Another character's upgrades are not the played one's.
    ASSERT_TRUE(inventory.Give(Assets::ABILITY_FISH2_ITEM_ID, 1));
    // One upgrade for the other character makes a mix-up visible: if it counted, the row for level
    // 0 would read 9 seconds instead of 10.
    ASSERT_TRUE(inventory.Upgrade(Assets::ABILITY_FISH2_ITEM_ID));
    ASSERT_TRUE(inventory.Give(Assets::ABILITY_FISH1_ITEM_ID, 1));
    for (int i = 0; i < GetParam().level; ++i) {
        ASSERT_TRUE(inventory.Upgrade(Assets::ABILITY_FISH1_ITEM_ID));
    }
    ASSERT_TRUE(inventory.Equip(Assets::ABILITY_FISH1_ITEM_ID));

    engine::GameObject* holder =
        engine::GameObject::Create(std::string(gillwick::AbilityController::OBJECT_NAME));
    holder->AddComponent<engine::BoxCollider2D>();
    auto& controller = holder->AddComponent<gillwick::AbilityController>();
    engine::GameObject* display = engine::GameObject::Create("Display");
    display->SetActive(false);
    gillwick::Ability& bar = gillwick::content::AbilityBarTemplate::Build(*display);
    display->SetActive(true);
    Step();

    EXPECT_NEAR(bar.regenLineCD, GetParam().regenLineCD, 1e-5f);
    EXPECT_EQ(controller.ability.Get(), &bar);
}

}  // namespace
