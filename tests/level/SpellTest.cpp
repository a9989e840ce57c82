/*
 * Presses the power-up buttons of a level and follows each power-up through its run, its recharge
 * and the balance it spends. SpellScene sets up a small level with a swimmer for each of three
 * controllers, a fish with two bodies, and the buttons from their template; a test calls Open
 * first, then moves time on in steps of a sixtieth of a second. The balances live in App and
 * outlast a test, so they are reset afterwards. LevelDisplayTest loads a whole level instead, and
 * checks that the buttons, the ability bar and the suction field find each other and their
 * timings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/AbilityBarTemplate.h"
#include "content/AbilityFieldTemplate.h"
#include "content/AssetFolders.h"
#include "content/GameUITemplate.h"
#include "content/LayerTable.h"
#include "content/LevelFile.h"
#include "content/LevelSceneBuilder.h"
#include "content/QuestListTemplate.h"
#include "content/SpellButtonsTemplate.h"
#include "core/App.h"
#include "core/CachedCurrency.h"
#include "core/GameEvents.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadialSprite.h"
#include "engine/ui/TouchItem.h"
#include "level/Ability.h"
#include "level/AbilityController.h"
#include "level/Bomb.h"
#include "level/BonusController.h"
#include "level/DangerController.h"
#include "level/GameController.h"
#include "level/Ghost.h"
#include "level/Grouth.h"
#include "level/LevelSceneFixture.h"
#include "level/MainFish.h"
#include "level/MealBurst.h"
#include "level/Quest.h"
#include "level/QuestManager.h"
#include "level/Slowdown.h"
#include "level/Spell.h"
#include "level/SpellController.h"
#include "level/StageCues.h"
#include "level/StarBonus.h"
#include "level/TypeDefinition.h"
#include "services/SoundManager.h"

namespace {

using gillwick::App;
using gillwick::CachedCurrency;
using LayerTable = gillwick::content::LayerTable;

// The spawners without their stage: the slow-down only needs what they hold.
class QuietDangers : public gillwick::DangerController {
  public:
    // With nothing done at the start, allDangers holds just what Open puts into it.
    void Start() override {}
};
class QuietBonuses : public gillwick::BonusController {
  public:
    void Start() override {}
};
class Drifter : public gillwick::Danger {};

// What every swimmer of the three controllers swims at on its own.
constexpr float SWIM_SPEED = 2.0f;

// A level with its player's fish (normal and ghost bodies, an animator on each), one swimmer of
// each of the three controllers, and the level display's power-up buttons from their template.
class SpellScene : public level_test::LevelScene {
  protected:
    SpellScene() {
        engine::Events::Add(gillwick::GameEvents::ON_GOODS_CHANGE, this, &SpellScene::GoodsChanged);
    }
    // The balances belong to App and not to the scene. Without this reset the next test would
    // begin with the amounts this one left behind.
    ~SpellScene() override {
        for (CachedCurrency* cached : App::cachedCurrencies) {
            cached->value = CachedCurrency::NOT_LOADED;
        }
    }

    // The order matters here. The balances are set before the buttons wake, so that these come up
    // with the right count and cover. The two spawners are attached between PrepareLevel and
    // StartLevel, and the player's fish is read from the controller once the level has started.
    void Open(int balance) {
        for (CachedCurrency* cached :
             {&App::ghostCachedBalance, &App::grouthCachedBalance, &App::slowdownCachedBalance}) {
            cached->value = balance;
        }
        swimmer = &PoolFish<level_test::AnchoredFish>("Swimmer");
        swimmer->baseSpeed = swimmer->speed = SWIM_SPEED;
        engine::GameObject& level = PrepareLevel();
        dangers = &level.AddComponent<QuietDangers>();
        bonuses = &level.AddComponent<QuietBonuses>();
        StartLevel();
        fish = controller->mainFish;
        // As the character templates make it.
        fish->canEat = true;
        GiveBodies(*fish);
        dangers->allDangers.push_back(&Parked<Drifter>("Danger"));
        bonuses->allBonuses.push_back(&Parked<gillwick::StarBonus>("Bonus"));

        engine::GameObject* place = engine::GameObject::Create("Spells");
        // The place is switched on again only when the template is complete, so that no button
        // wakes half built.
        place->SetActive(false);
        buttons = &gillwick::content::SpellButtonsTemplate::Build(*place);
        place->SetActive(true);
        Step();
        // Changes raised during the set-up are dropped here, so a test counts only those it causes
        // itself.
        goodsChanges = 0;
    }

    template <class T = gillwick::Spell>
    T& Button(const std::string& name) {
        // The name must be that of a direct button object under the controller, and T a component
        // on it, because the results of both lookups are used at once.
        return *buttons->transform()->Find(name)->gameObject()->GetComponent<T>();
    }

    // Calls the click handler directly, which also works while uiItem is disabled. A press on a
    // covered button therefore tests that the spell itself refuses.
    static void Press(gillwick::Spell& spell) { spell.uiItem->onClick(*spell.uiItem); }

    // Turns seconds into steps: 0.55 becomes 33 and 1.1 becomes 66. Rounding keeps a product that
    // lands just below a whole number from losing a step.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    // Fully closed: the whole cover is drawn, the touch item is off and the spell may not be used.
    // During a recharge the cover shrinks, so a button can be neither Covered nor Ready.
    static bool Covered(const gillwick::Spell& spell) {
        const auto* cover = spell.radialSprite->GetComponent<engine::SpriteRenderer>();
        return cover->enabled() && spell.radialSprite->visibleAmount() == 1.0f &&
               !spell.uiItem->enabled() && !spell.canUse;
    }
    static bool Ready(const gillwick::Spell& spell) {
        const auto* cover = spell.radialSprite->GetComponent<engine::SpriteRenderer>();
        return !cover->enabled() && spell.uiItem->enabled() && spell.canUse;
    }

    gillwick::MovableObject* swimmer = nullptr;
    QuietDangers* dangers = nullptr;
    QuietBonuses* bonuses = nullptr;
    gillwick::MainFish* fish = nullptr;
    gillwick::SpellController* buttons = nullptr;
    engine::Animator* bodyAnimator = nullptr;
    engine::Animator* ghostAnimator = nullptr;
    std::vector<engine::SpriteRenderer*> ghostPictures;
    int goodsChanges = 0;

  private:
    void GoodsChanged() { ++goodsChanges; }

    // The normal animator sits on the fish and a second one on the ghost body, so a test can tell
    // from the pointer which of them is in use. The ghost gets two pictures, to show that its
    // parts blink together.
    void GiveBodies(gillwick::MainFish& player) {
        engine::Transform& root = *player.transform();
        bodyAnimator =
            &player.gameObject()->AddComponent<engine::Animator>(level_test::FishController());
        player.animator = bodyAnimator;
        player.main = engine::GameObject::Create("MainBody", &root);
        player.main->AddComponent<engine::SpriteRenderer>();
        player.ghost = engine::GameObject::Create("GhostBody", &root);
        ghostAnimator = &player.ghost->AddComponent<engine::Animator>(level_test::FishController());
        for (const char* part : {"GhostTail", "GhostJaw"}) {
            ghostPictures.push_back(&engine::GameObject::Create(part, &player.ghost->transform())
                                         ->AddComponent<engine::SpriteRenderer>());
        }
        player.ghost->SetActive(false);
    }

    // A swimmer that never wakes: the controllers only change its speed.
    template <class T>
    T& Parked(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        T& swimmer = object->AddComponent<T>();
        swimmer.baseSpeed = swimmer.speed = SWIM_SPEED;
        return swimmer;
    }
};

// The button's name and the key in the level report are separate, since they differ for two of the
// kinds: Growth is reported as "Big" and Slowdown as "Time".
struct Kind {
    const char* button;
    CachedCurrency* cached;
    const char* analyticsName;
    // Whether the power-up's effect holds right now.
    std::function<bool(const gillwick::MainFish&, const gillwick::MovableObject&)> active;
};

// Each kind is recognised by a different trace: the ghost by a fish that cannot eat, the growth by
// a tempLevel one above currentLevel, and the slow-down by a swimmer below SWIM_SPEED.
std::vector<Kind> Kinds() {
    return {
        {"Ghost", &App::ghostCachedBalance, "Ghost",
         [](const gillwick::MainFish& fish, const gillwick::MovableObject&) {
             return fish.isGhost && !fish.canEat;
         }},
        {"Growth", &App::grouthCachedBalance, "Big",
         [](const gillwick::MainFish& fish, const gillwick::MovableObject&) {
             return fish.tempLevel == fish.currentLevel + 1;
         }},
        {"Slowdown", &App::slowdownCachedBalance, "Time",
         [](const gillwick::MainFish&, const gillwick::MovableObject& swimmer) {
             return swimmer.speed < SWIM_SPEED;
         }},
    };
}

class SpellKindTest : public SpellScene, public ::testing::WithParamInterface<Kind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, SpellKindTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_P(SpellKindTest, WithNoneHeldTheButtonIsCoveredAndAPressDoesNothing) {
    const Kind& kind = GetParam();
    Open(0);
    gillwick::Spell& spell = Button(kind.button);
    EXPECT_TRUE(Covered(spell));
    EXPECT_EQ(spell.countText->text, "0");
    // Taken after the set-up, so that only a report sent by the press itself would change the
    // number.
    const std::size_t reports = analytics->events().size();

    Press(spell);
    Seconds(0.5);

    EXPECT_FALSE(spell.inUse);
    EXPECT_TRUE(Covered(spell));
    EXPECT_EQ(kind.cached->value, 0);
    EXPECT_EQ(goodsChanges, 0);
    EXPECT_EQ(spell.useCount, 0);
    EXPECT_EQ(analytics->events().size(), reports);
    EXPECT_FALSE(kind.active(*fish, *swimmer));
    EXPECT_EQ(spell.progressBar->value(), 1.0f);

    // Collecting the matching bonus uncovers the button at once.
    App::GiveToCachedCurrency(kind.cached->id, 1);
    // No step lies between the gift and this check: the change of the balance has to refresh the
    // button by itself, without waiting for a frame.
    EXPECT_TRUE(Ready(spell));
    EXPECT_EQ(spell.countText->text, "1");
}

TEST_P(SpellKindTest, APressSpendsOneRunsForItsTimeThenRechargesUnderTheSweep) {
    const Kind& kind = GetParam();
    Open(3);
    gillwick::Spell& spell = Button(kind.button);
    // The run takes the first second and the recharge the two after it. At 0.5 seconds the bar is
    // half empty under a full cover; at 2.0 the recharge is halfway, so the cover shows 0.5; at
    // 3.1 everything is over.
    spell.time = 1.0f;
    spell.cooldown = 2.0f;
    ASSERT_TRUE(Ready(spell));

    Press(spell);
    // The balance drops at the press and not at the end of the run, and the effect already holds
    // before the first step.
    EXPECT_EQ(kind.cached->value, 2);
    EXPECT_EQ(spell.countText->text, "2");
    EXPECT_TRUE(spell.inUse);
    EXPECT_TRUE(Covered(spell));
    EXPECT_TRUE(kind.active(*fish, *swimmer));
    const auto reports = LevelReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().at("items").map().at(kind.analyticsName).wholeNumber(), 1);

    Seconds(0.5);
    // The tolerance of 0.03 leaves room for a step more or less, which is about 0.017 of a
    // one-second run.
    EXPECT_NEAR(spell.progressBar->value(), 0.5f, 0.03f);
    EXPECT_EQ(spell.radialSprite->visibleAmount(), 1.0f);

    // Halfway through the recharge.
    Seconds(1.5);
    EXPECT_EQ(spell.progressBar->value(), 0.0f);
    EXPECT_NEAR(spell.radialSprite->visibleAmount(), 0.5f, 0.03f);
    // inUse covers the recharge as well as the run, so it says that the button is busy and not
    // that the effect holds.
    EXPECT_TRUE(spell.inUse);
    EXPECT_FALSE(spell.uiItem->enabled());

    Seconds(1.1);
    EXPECT_FALSE(spell.inUse);
    EXPECT_TRUE(Ready(spell));
    EXPECT_EQ(spell.progressBar->value(), 1.0f);
    EXPECT_TRUE(spell.endCooldownEffect->isPlaying());
}

TEST_F(SpellScene, WithoutCooldownAPowerUpIsReadyRightAfterItsTimeUntilTheLastOneIsSpent) {
    Open(2);
    auto& spell = Button<gillwick::Slowdown>("Slowdown");
    spell.time = 0.5f;
    spell.cooldown = 0.0f;

    Press(spell);
    // 33 steps, three more than the half second of the run needs.
    Seconds(0.55);
    EXPECT_FALSE(spell.inUse);
    EXPECT_TRUE(Ready(spell));
    EXPECT_EQ(spell.progressBar->value(), 1.0f);
    // The end effect belongs to a recharge, and with a cooldown of 0 there is none to end.
    EXPECT_FALSE(spell.endCooldownEffect->isPlaying());

    Press(spell);
    EXPECT_EQ(spell.countText->text, "0");
    Seconds(0.55);
    EXPECT_FALSE(spell.inUse);
    // The second press spent the last one, so the end of the run leaves the button closed instead
    // of ready.
    EXPECT_TRUE(Covered(spell));
    EXPECT_EQ(spell.useCount, 2);
    // The report carries the running total for the level, here 2, and not a 1 for each press.
    EXPECT_EQ(LevelReports().back().at("items").map().at("Time").wholeNumber(), 2);
}

TEST_F(SpellScene, TheGhostBlinksForTwoSecondsAfterItsTimeAndThenIsSolidAgain) {
    Open(1);
    auto& ghost = Button<gillwick::Ghost>("Ghost");
    ghost.time = 1.0f;
    Press(ghost);
    // The fish swaps both its animator and its visible body at the press, and both have to be
    // swapped back at the end.
    EXPECT_EQ(fish->animator, ghostAnimator);
    EXPECT_FALSE(fish->main->activeSelf());
    EXPECT_TRUE(fish->ghost->activeSelf());
    EXPECT_TRUE(ghost.ghostParticle->isPlaying());

    int frames = 0;
    int toggles = 0;
    bool shown = ghostPictures.front()->enabled();
    // The limit of 600 frames, ten seconds, makes a ghost that does not end fail the checks below
    // instead of hanging the test.
    while (fish->isGhost && frames < 600) {
        Step();
        ++frames;
        if (ghostPictures.front()->enabled() != shown) {
            shown = !shown;
            ++toggles;
        }
        // Both parts blink together.
        EXPECT_EQ(ghostPictures.back()->enabled(), ghostPictures.front()->enabled());
    }
    // One second of effect, then 14 steps of 0.15 seconds.
    EXPECT_NEAR(frames / 60.0, 1.0 + 14 * 0.15, 0.05);
    // Fourteen changes are an even number, so the pictures end in the state they began in. With
    // the second of effect the whole lasts 1.0 + 2.1 = 3.1 seconds, or about 186 frames.
    EXPECT_EQ(toggles, 14);
    EXPECT_TRUE(fish->canEat);
    EXPECT_TRUE(fish->main->activeSelf());
    EXPECT_FALSE(fish->ghost->activeSelf());
    EXPECT_EQ(fish->animator, bodyAnimator);
    for (const engine::SpriteRenderer* picture : ghostPictures) {
        EXPECT_TRUE(picture->enabled());
    }
}

// A bomb resting where the fish swims, set off only by what can be eaten.
class GhostBombTest : public SpellScene, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Ghost, GhostBombTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "AsGhost" : "Solid");
});

TEST_P(GhostBombTest, ABombIsSetOffOnlyByASolidFish) {
    const bool ghostly = GetParam();
    Open(1);
    // The fish is stunned first so that the ghost case also shows that becoming a ghost ends a
    // stun.
    fish->SetStun(true);
    if (ghostly) {
        Press(Button("Ghost"));
        EXPECT_FALSE(fish->stunned);
    }
    fish->gameObject()->SetLayer(LayerTable::MAIN_FISH_BODY);
    runtime.physics().layers().SetTouch(LayerTable::DANGER, LayerTable::MAIN_FISH_BODY, true);
    engine::GameObject* object = engine::GameObject::Create("Bomb");
    // The bomb stays inactive until its layer, place, type and isActive are set, so that it wakes
    // complete and already armed.
    object->SetActive(false);
    object->SetLayer(LayerTable::DANGER);
    object->transform().SetPosition(fish->transform()->position());
    object->AddComponent<engine::BoxCollider2D>();
    object->AddComponent<gillwick::TypeDefinition>().typeOfThisObject = ObjectTypes::Danger;
    object->AddComponent<gillwick::Bomb>().isActive = true;
    object->SetActive(true);
    Step(3);

    // Compares two truths: a bomb that goes off leaves the DANGER layer, while one met by a ghost
    // must still be on it.
    EXPECT_EQ(object->layer() == LayerTable::DANGER, ghostly);
    EXPECT_EQ(fish->dying, !ghostly);
}

// Rows: the growth level the fish stands at when the buttons open.
class GrowthLevelTest : public SpellScene, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Levels, GrowthLevelTest, ::testing::Values(0, 1, 2));

// Level 2 is the top. From 0 or 1 a press spends one of the two held and lifts tempLevel by one,
// and it falls back after the run: 0, 1, 0. At 2 the press is refused, and both the balance and
// the level stay as they were.
TEST_P(GrowthLevelTest, GrowthRunsOneLevelAheadAndIsRefusedAtTheTop) {
    const int level = GetParam();
    Open(2);
    auto& growth = Button<gillwick::Grouth>("Growth");
    growth.time = 1.0f;
    fish->currentLevel = level;
    fish->tempLevel = level;
    // The levels were written straight into the fish, so the buttons have to be told to look
    // again; otherwise they would still show the state from Open.
    App::UpdateGoods();

    const bool usable = level <= 1;
    EXPECT_EQ(Ready(growth), usable);
    Press(growth);
    EXPECT_EQ(App::grouthCachedBalance.value, usable ? 1 : 2);
    EXPECT_EQ(fish->tempLevel, usable ? level + 1 : level);
    EXPECT_EQ(growth.inUse, usable);

    Seconds(1.1);
    EXPECT_EQ(fish->tempLevel, level);
}

// Each power-up is heard as it starts, each its own way: the growth power-up over the sound
// of the fish growing. The growth also bursts from the fish in sparks of its own.
TEST_F(SpellScene, EachPowerUpStartsWithItsOwnSoundAndTheGrowthWithABurst) {
    engine::GameObject* sounds = engine::GameObject::Create("SoundManager");
    // Kept inactive until the source and the clips are in place, so the manager does not wake
    // without them.
    sounds->SetActive(false);
    auto& sm = sounds->AddComponent<gillwick::SoundManager>();
    sm.sound = &sounds->AddComponent<engine::AudioSource>();
    sm.sound->playOnAwake = false;
    auto clip = [](const std::string& name) {
        return engine::AudioClip::Load(std::string(GILLWICK_TEST_BINARY_DIR) +
                                       "/generated/sounds/" + name + ".wav");
    };
    sm.ghostFishSound = clip("ghost_fish_sound");
    sm.growthFishSound = clip("growth_fish_sound");
    sm.growthPowerSound = clip("growth_power_sound");
    sm.timeScaleSound = clip("time_scale_sound");
    sounds->SetActive(true);
    Open(1);
    engine::GameObject* effects =
        engine::GameObject::Create(std::string(gillwick::MealBurst::OBJECT_NAME));
    auto& burst = effects->AddComponent<gillwick::MealBurst>();
    burst.scales = {&effects->AddComponent<engine::ParticleSystem>()};
    burst.bubbles = {&effects->AddComponent<engine::ParticleSystem>()};
    burst.ring = &engine::GameObject::Create("Ring", &effects->transform())
                      ->AddComponent<engine::SpriteRenderer>();
    // Assigned by hand, because the controller was started in Open, before this object existed.
    controller->mealBurst = &burst;
    // Lists the clips now sounding on the device and then stops the source, so that the next call
    // hears only what has started since. The cast throws if the engine runs on another kind of
    // device.
    auto heard = [&sm, this] {
        std::vector<std::string> clips;
        auto& device = dynamic_cast<engine::HeadlessAudioDevice&>(
            runtime.Service<engine::AudioSystem>().device());
        for (const auto& voice : device.Voices()) {
            clips.push_back(voice.clip);
        }
        sm.sound->Stop();
        return clips;
    };
    // Clears away whatever the set-up started, so the first press is heard alone.
    heard();

    Press(Button("Ghost"));
    EXPECT_EQ(heard(), std::vector<std::string>{"ghost_fish_sound"});
    // The burst belongs to the growth. It must still be quiet here, or the check after the growth
    // press would prove nothing.
    EXPECT_FALSE(burst.scales[0]->isPlaying());
    Press(Button("Slowdown"));
    EXPECT_EQ(heard(), std::vector<std::string>{"time_scale_sound"});
    Press(Button("Growth"));
    // Both clips must sound at once, and in this order: the growing fish first, the power-up over
    // it.
    EXPECT_EQ(heard(), (std::vector<std::string>{"growth_fish_sound", "growth_power_sound"}));
    EXPECT_TRUE(burst.scales[0]->isPlaying());
    EXPECT_TRUE(burst.bubbles[0]->isPlaying());
    EXPECT_FALSE(burst.scales[0]->palette.empty());
    EXPECT_TRUE(burst.ring->enabled());
}

// The press lifts tempLevel from 1 to 2, and then the real level catches up with it. After the run
// and the recharge, 2.0 of the 2.2 seconds, there is no step back to take. One of the two is left,
// but at the top level the button stays covered.
TEST_F(SpellScene, AGrowthLevelReachedDuringGrowthKeepsTheButtonOffUntilItsRechargeEnds) {
    Open(2);
    auto& growth = Button<gillwick::Grouth>("Growth");
    growth.time = 1.0f;
    growth.cooldown = 1.0f;
    fish->currentLevel = 1;
    fish->tempLevel = 1;
    Press(growth);

    fish->IncreaseLevel();
    // Raised after the level has changed, so that whoever listens reads the new level.
    engine::Events::Raise(gillwick::GameEvents::ON_LEVEL_CHANGE);
    EXPECT_TRUE(Covered(growth));
    EXPECT_EQ(fish->currentLevel, 2);
    EXPECT_EQ(fish->tempLevel, 2);

    // The top level leaves nothing to grow back from, and the button stays off with one left.
    Seconds(2.2);
    EXPECT_FALSE(growth.inUse);
    EXPECT_EQ(fish->tempLevel, 2);
    EXPECT_EQ(App::grouthCachedBalance.value, 1);
    EXPECT_TRUE(Covered(growth));
}

TEST_F(SpellScene, SlowTimeSlowsWhatEachOfTheThreeControllersMovesAndGivesItsSpeedBack) {
    Open(1);
    auto& slowdown = Button<gillwick::Slowdown>("Slowdown");
    slowdown.time = 1.0f;
    const float ownSpeed = fish->speed;
    // Keeps pointers to the speeds and not their values, so that the same rows can be read both
    // during the slow-down and after it.
    struct Row {
        const char* controller;
        const float* speed;
    };
    const Row rows[] = {
        {"GameController", &swimmer->speed},
        {"DangerController", &dangers->allDangers.front()->speed},
        {"BonusController", &bonuses->allBonuses.front()->speed},
    };

    Press(slowdown);
    for (const Row& row : rows) {
        // The expected speed is worked out from the button's own multiplier, so the test does not
        // depend on the value the template gives it.
        EXPECT_FLOAT_EQ(*row.speed, SWIM_SPEED * slowdown.multiplier) << row.controller;
    }
    EXPECT_EQ(fish->speed, ownSpeed);
    // The slow-down works on the speed of each swimmer and leaves the clock alone; that is why the
    // player's fish keeps its pace.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(slowdown.particle->isPlaying());

    Seconds(1.1);
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(*row.speed, SWIM_SPEED) << row.controller;
    }
    EXPECT_FALSE(slowdown.particle->isPlaying());
}

// Level 1-1 as the game loads it: the suction field joins the scene and the level display
// opens over it with the three pieces as the scene loads, the pieces taking their timings
// from a copy of the level file with timings of its own.
class LevelDisplayTest : public testing_support::EngineTest {
  protected:
    // The level is read from the original file, and the scene is built from it. Only the copy
    // holds the changed timings, so a button showing them must have read the file for itself. The
    // prefab, the scene's builder and the handler that opens the display are registered before
    // LoadScene, which needs all three.
    LevelDisplayTest() {
        engine::Screen::SetSize(1280, 720);
        const std::filesystem::path assets{GILLWICK_TEST_ASSETS_DIR};
        using namespace gillwick::content;
        LevelFile::Result read = LevelFile::Load(assets / "levels" / "1-1.json", assets / "art");
        EXPECT_TRUE(read.level);
        level = *read.level;

        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("gillwick-level-display-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "levels");
        std::ifstream original(assets / "levels" / "1-1.json");
        nlohmann::json file = nlohmann::json::parse(original);
        // Replaces the whole ghost entry but leaves the slow-down's as it is, so the test can tell
        // a changed timing from one taken over from the level.
        file["powerUps"]["ghost"] = {{"time", 5}, {"cooldown", 7}};
        file["ability"] = {{"fullLineCD", 2.5}, {"regenLineCD", 12}};
        // The stream is a temporary and closes at the end of the statement, so the copy is
        // complete before anything reads it.
        std::ofstream(folder / "levels" / "1-1.json") << file.dump();
        // Has to be set before the scene loads, because the pieces look up their timings when the
        // display opens.
        AssetFolders::Current().assets = folder;

        GameUITemplate::Register();
        runtime.scenes().AddToBuild(
            level.name, [this](engine::Scene& scene) { LevelSceneBuilder::Build(scene, level); });
        runtime.scenes().AddSceneLoaded([this](int) { OpenDisplay(); });
        runtime.scenes().LoadScene(level.name);
        Step();
    }
    ~LevelDisplayTest() override {
        // With the error code passed in, a folder that cannot be removed is ignored rather than
        // reported by an exception out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    gillwick::content::LevelData level;
    std::filesystem::path folder;
    gillwick::AbilityController* field = nullptr;
    gillwick::SpellController* spells = nullptr;
    gillwick::Ability* bar = nullptr;

  private:
    // Runs as a scene-loaded handler, when the controller's object is already there to be found.
    // The pointers it stores belong to the scene and are valid for as long as that scene is.
    void OpenDisplay() {
        using namespace gillwick::content;
        auto& game = *engine::GameObject::Find(LevelSceneBuilder::CONTROLLER)
                          ->GetComponent<gillwick::GameController>();
        field = game.ac;
        engine::GameObject* display =
            engine::Object::Instantiate(engine::Resources::Load(GameUITemplate::PATH));
        auto piece = [display](const char* place, const char* name) -> engine::GameObject& {
            return *display->transform().Find(place)->Find(name)->gameObject();
        };
        spells = piece("Spells", "SpellButtons").GetComponent<gillwick::SpellController>();
        bar = piece("Ability", "AbilityBar").GetComponent<gillwick::Ability>();
    }
};

TEST_F(LevelDisplayTest, ThePiecesFindWhatTheyServeAndTakeTheTimingsOfThePlayedLevel) {
    Step();
    EXPECT_TRUE(errors.empty()) << errors.front();
    // An ASSERT, because the lines below index into the list: 0 is the ghost and 2 the slow-down.
    ASSERT_EQ(spells->spells.size(), 3u);
    EXPECT_EQ(spells->spells[0]->time, 5.0f);
    EXPECT_EQ(spells->spells[0]->cooldown, 7.0f);
    // The copy did not touch this entry, so the time must equal that of the level as first read.
    EXPECT_EQ(spells->spells[2]->time, level.powerUps.slowdown.time);
    EXPECT_EQ(bar->fullLineCD, 2.5f);
    // The link is checked from the field's side: it has to have found the very bar that the
    // display opened.
    EXPECT_EQ(field->ability.Get(), bar);
    EXPECT_EQ(field->gameObject()->layer(), gillwick::content::LayerTable::MAIN_FISH_MOUTH);
}

// Slow time holds the stage's rising bubbles back while it runs and lets them go after.
TEST_F(LevelDisplayTest, SlowTimeHoldsTheStagesBubblesBack) {
    using gillwick::StageCues;
    auto* rising =
        engine::GameObject::Find(StageCues::STAGE_BUBBLES)->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(rising, nullptr);
    App::slowdownCachedBalance.value = 1;
    // The balance was written without raising a change, so the buttons are told to read it again;
    // they came up before there was anything to spend.
    spells->UpdateCount();
    Step(60);
    EXPECT_TRUE(rising->isPlaying());
    EXPECT_EQ(rising->playbackSpeed, 1.0f);

    gillwick::Spell& slowdown = *spells->spells[2];
    slowdown.uiItem->onClick(*slowdown.uiItem);
    Step(30);
    EXPECT_EQ(rising->playbackSpeed, StageCues::SLOW_BUBBLES);
    // 30 steps have already passed since the press. With the full run and 30 more, the check falls
    // 60 steps, one second, after the end of the slow-down.
    Step(static_cast<int>(level.powerUps.slowdown.time * 60.0f) + 30);
    EXPECT_EQ(rising->playbackSpeed, 1.0f);
    // This fixture does not reset the balances as SpellScene does, so the test puts back the one
    // it changed.
    App::slowdownCachedBalance.value = CachedCurrency::NOT_LOADED;
}

}  // namespace
