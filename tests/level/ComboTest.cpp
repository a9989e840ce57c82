/*
 * Drives the combo rules from the first meal to the timeout and checks what shows of them on the
 * outside. The fixture joins a ComboController to a fish, a mission, the counter on the display
 * and the sound manager, then runs one frame so that they start. Tests feed meals through Meals(),
 * let time pass with Step(), and read the count, the ring, the fish's outline, the mission and the
 * clips on the headless audio device. Objects are wired while inactive and activated afterwards,
 * and the engine-wide time scale is put back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/ui/RadialSprite.h"
#include "level/Combo.h"
#include "level/ComboController.h"
#include "level/ComboQuest.h"
#include "level/FishFixture.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"
#include "services/SoundManager.h"

namespace {

using gillwick::ComboController;

// Seconds. Tests that outlast a combo step 3 * 60 + 2 = 182 frames, two more than the window, so
// that rounding in the countdown cannot leave it running.
constexpr float COMBO_WINDOW = 3.0f;
// Has to match the length of a Step() frame, since the tests turn seconds into frame counts with
// it.
constexpr int FRAMES_PER_SECOND = 60;

// The combo on "Controller" with a 3-second window, the player's fish it outlines, one combo
// mission, the sound manager with the two frenzy clips, and the counter of the level display
// (ring, count and its group), which introduces itself to the controller when it starts.
class ComboTest : public level_test::FishFixture {
  protected:
    ComboTest()
        : mission("w1_l1_m2", "combo", {}, "w1_l1_combo", 5.0),
          score("w1_l1_combo"),
          quest(mission, score) {
        player = &MakeMainFish();
        engine::GameObject* level = engine::GameObject::Create("Level");
        // Stays inactive, unlike the objects below: the GameController is here to lead cc->gc to
        // the player's fish.
        level->SetActive(false);
        auto& gc = level->AddComponent<gillwick::GameController>();
        gc.mainFish = player;

        engine::GameObject* controller = engine::GameObject::Create("Controller");
        controller->SetActive(false);
        cc = &controller->AddComponent<ComboController>();
        cc->comboCD = COMBO_WINDOW;
        cc->gc = &gc;
        cc->comboQuests.push_back(&quest);
        // Activated after its fields are set, so that it wakes with its window, fish and mission
        // in place.
        controller->SetActive(true);

        engine::GameObject* hud = engine::GameObject::Create("Combo");
        hud->SetActive(false);
        hudCombo = &hud->AddComponent<gillwick::Combo>();
        group = engine::GameObject::Create("Sprite", &hud->transform());
        engine::GameObject* ring = engine::GameObject::Create("Ring", &group->transform());
        ring->AddComponent<engine::SpriteRenderer>();
        hudCombo->radialSprite = &ring->AddComponent<engine::RadialSprite>();
        hudCombo->textCombo = &engine::GameObject::Create("Count", &group->transform())
                                   ->AddComponent<engine::TextMesh>();
        // This group is what goes dark between combos, so the ring and the count under it vanish
        // together.
        hudCombo->sprite = group;
        hud->SetActive(true);

        engine::GameObject* sounds = engine::GameObject::Create("SoundManager");
        sounds->SetActive(false);
        auto& sm = sounds->AddComponent<gillwick::SoundManager>();
        sm.sound = &sounds->AddComponent<engine::AudioSource>();
        // Keeps the source quiet on activation, so that what Heard() returns stems from the combo.
        sm.sound->playOnAwake = false;
        sm.frenzyInSound = Clip("frenzy_in_sound");
        sm.frenzyOutSound = Clip("frenzy_out_sound");
        sounds->SetActive(true);
        // Gives start-up work a frame, so that the controller knows its counter before a test
        // feeds the first meal.
        Step();
    }

    // The bare file name is also what Heard() reports: Clip("frenzy_in_sound") loads
    // frenzy_in_sound.wav from the build directory and is heard as "frenzy_in_sound".
    static engine::AudioClip* Clip(const std::string& name) {
        return engine::AudioClip::Load(std::string(GILLWICK_TEST_BINARY_DIR) +
                                       "/generated/sounds/" + name + ".wav");
    }

    // The clips playing now.
    std::vector<std::string> Heard() {
        std::vector<std::string> clips;
        // Casting to a reference throws std::bad_cast if the runtime plays through another kind of
        // device, which fails the test at once.
        auto& device = dynamic_cast<engine::HeadlessAudioDevice&>(
            runtime.Service<engine::AudioSystem>().device());
        for (const auto& voice : device.Voices()) {
            clips.push_back(voice.clip);
        }
        return clips;
    }

    void TearDown() override {
        // A time scale of 0 left over from the frozen game would stop the clock for the tests that
        // follow.
        engine::Time::SetTimeScale(1.0f);
        FishFixture::TearDown();
    }

    void Meals(int count) {
        // The meals fall within one frame, so the window cannot run out between them.
        for (int i = 0; i < count; ++i) {
            cc->Increment();
        }
    }

    float Outline() const {
        // The outline is drawn by the fish's second material. The tests expect 0.05 there normally
        // and 0.3 in a frenzy.
        return player->objRenderer->materials.at(1).GetFloat(engine::Material::OUTLINE);
    }
    // The share of the window that is left, from 1 just after a meal down towards 0; it reads 1
    // again once the combo has ended.
    float Ring() const { return hudCombo->radialSprite->visibleAmount(); }
    const std::string& Shown() const { return hudCombo->textCombo->text; }

    // mission and score have to stay declared before quest: members are constructed in this order
    // and quest is handed both.
    platform::RecordMission mission;
    platform::Score score;
    gillwick::ComboQuest quest;
    gillwick::MainFish* player = nullptr;
    ComboController* cc = nullptr;
    gillwick::Combo* hudCombo = nullptr;
    engine::GameObject* group = nullptr;
};

TEST_F(ComboTest, TheCounterIntroducesItselfAndHidesUntilTheFirstMeal) {
    // The fixture leaves cc->combo alone, so this holds through the counter's own start-up.
    EXPECT_EQ(cc->combo.Get(), hudCombo);
    EXPECT_FALSE(group->activeSelf());

    Meals(1);

    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(Shown(), "1");
    EXPECT_FLOAT_EQ(Ring(), 1.0f);
    EXPECT_TRUE(cc->inCD);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ComboTest, ACounterSetInTheSceneIsNotReplaced) {
    engine::GameObject* other = engine::GameObject::Create("OtherCombo");
    // A second counter starting later must not take the place of the first.
    other->AddComponent<gillwick::Combo>();
    Step();
    EXPECT_EQ(cc->combo.Get(), hudCombo);
}

struct FrenzyCase {
    int meals;
    bool frenzy;
    float outline;
};

class FrenzyTest : public ComboTest, public ::testing::WithParamInterface<FrenzyCase> {};

// The frenzy starts exactly at the twentieth meal and lasts while the combo does.
TEST_P(FrenzyTest, TheTwentiethMealInARowStartsTheFrenzy) {
    const FrenzyCase& row = GetParam();
    Meals(row.meals);
    EXPECT_EQ(cc->isModifyOn, row.frenzy);
    EXPECT_EQ(player->frenzied, row.frenzy);
    EXPECT_FLOAT_EQ(Outline(), row.outline);
    EXPECT_EQ(Shown(), std::to_string(row.meals));
}

// 19 and 20 pin down the threshold from both sides; 21 shows that a further meal does not switch
// the frenzy off.
INSTANTIATE_TEST_SUITE_P(Counts, FrenzyTest,
                         ::testing::Values(FrenzyCase{19, false, 0.05f}, FrenzyCase{20, true, 0.3f},
                                           FrenzyCase{21, true, 0.3f}));

TEST_F(ComboTest, TheCountStopsAt999) {
    Meals(1005);
    EXPECT_EQ(cc->comboCount, 999);
    EXPECT_EQ(Shown(), "999");
    EXPECT_TRUE(cc->isModifyOn);
}

// The ring shows the time left and the combo ends one window after the last meal.
struct WindowSample {
    float seconds;
    bool running;
    float ring;
};

TEST_F(ComboTest, TheComboRunsOutOneWindowAfterTheLastMeal) {
    Meals(5);
    // Ring values are 1 - elapsed / 3, so 0.5 s gives 0.833 and 2.9 s gives 0.033. At 3.1 s the
    // combo is over and the ring is full again.
    const std::vector<WindowSample> samples = {
        {0.5f, true, 1.0f - 0.5f / COMBO_WINDOW},
        {1.5f, true, 0.5f},
        {2.9f, true, 1.0f - 2.9f / COMBO_WINDOW},
        {3.1f, false, 1.0f},
    };
    int frame = 0;
    for (const WindowSample& sample : samples) {
        SCOPED_TRACE(std::to_string(sample.seconds) + " s after the last meal");
        // Samples count from the last meal while Step() takes a difference: 0.5 s is frame 30 and
        // 1.5 s is frame 90, hence Step(30), then Step(60). Adding 0.5 rounds, so a product just
        // under a whole number does not lose a frame.
        const int until = static_cast<int>(sample.seconds * FRAMES_PER_SECOND + 0.5f);
        Step(until - frame);
        frame = until;
        EXPECT_EQ(cc->comboCount, sample.running ? 5 : 0);
        EXPECT_EQ(group->activeSelf(), sample.running);
        EXPECT_EQ(cc->inCD, sample.running);
        // One and a half frames' worth of ring: 1.5 / 180 = 0.0083.
        EXPECT_NEAR(Ring(), sample.ring, 1.5f / (COMBO_WINDOW * FRAMES_PER_SECOND));
    }
}

TEST_F(ComboTest, EveryMealStartsTheWindowAgain) {
    // The meals stretch over 12 seconds, four times the window, so a count of 6 needs a fresh
    // window at each one.
    for (int i = 0; i < 6; ++i) {
        Meals(1);
        Step(2 * FRAMES_PER_SECOND);
    }
    EXPECT_EQ(cc->comboCount, 6);
    // The loop ended 120 frames after the last meal; 65 more make 185, past the 180 of the window.
    Step(FRAMES_PER_SECOND + 5);
    EXPECT_EQ(cc->comboCount, 0);

    // A new combo after the end counts from 1 again, with one countdown.
    Meals(1);
    EXPECT_EQ(Shown(), "1");
    EXPECT_TRUE(group->activeSelf());
}

TEST_F(ComboTest, AFrozenGameKeepsItsCombo) {
    Meals(3);
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds of frames would end the combo three times over if the countdown ignored the time
    // scale.
    Step(10 * FRAMES_PER_SECOND);
    EXPECT_EQ(cc->comboCount, 3);
    EXPECT_FLOAT_EQ(Ring(), 1.0f);
}

TEST_F(ComboTest, TheEndOfAFrenziedComboRestoresTheNormalOutline) {
    Meals(25);
    // Stops here if the frenzy never changed the outline, since the check for its return would
    // then prove nothing.
    ASSERT_FLOAT_EQ(Outline(), 0.3f);
    Step(static_cast<int>(COMBO_WINDOW * FRAMES_PER_SECOND) + 2);
    EXPECT_FALSE(cc->isModifyOn);
    EXPECT_FALSE(player->frenzied);
    EXPECT_FLOAT_EQ(Outline(), 0.05f);
}

TEST_F(ComboTest, AShortComboLeavesTheOutlineAsItWasAndPlaysNoSound) {
    // 0.12 is neither the normal 0.05 nor the frenzy's 0.3, so a write of either value by the
    // controller would show.
    player->objRenderer->materials[1].SetFloat(engine::Material::OUTLINE, 0.12f);
    Meals(19);
    Step(static_cast<int>(COMBO_WINDOW * FRAMES_PER_SECOND) + 2);
    EXPECT_EQ(cc->comboCount, 0);
    EXPECT_FLOAT_EQ(Outline(), 0.12f);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ComboTest, TheFrenzyIsHeardComingAndGoing) {
    using Clips = std::vector<std::string>;
    Meals(19);
    EXPECT_EQ(Heard(), Clips{});
    Meals(1);
    EXPECT_EQ(Heard(), Clips{"frenzy_in_sound"});
    Meals(1);
    // The twenty-first meal goes on with the frenzy and must not start its sound a second time.
    EXPECT_EQ(Heard(), Clips{"frenzy_in_sound"});
    Step(static_cast<int>(COMBO_WINDOW * FRAMES_PER_SECOND) + 2);
    EXPECT_EQ(Heard(), Clips{"frenzy_out_sound"});
}

// The level's music gives way to the frenzy's for as long as the frenzy lasts.
TEST_F(ComboTest, TheFrenzyPlaysItsOwnMusicAndGivesTheLevelsBack) {
    gillwick::SoundManager& sm = *gillwick::SoundManager::instance();
    // The fixture has no music source; one is added here and set playing so that the frenzy has
    // something to interrupt and give back.
    sm.music = &sm.gameObject()->AddComponent<engine::AudioSource>();
    sm.gameMusic = Clip("game_music");
    sm.frenzyMusic = Clip("frenzy_music");
    sm.OnMusic(sm.gameMusic);
    auto playing = [&sm] { return sm.music->isPlaying() ? sm.music->clip->name() : "nothing"; };

    Meals(19);
    EXPECT_EQ(playing(), "game_music");
    Meals(1);
    EXPECT_EQ(playing(), "frenzy_music");
    Step(static_cast<int>(COMBO_WINDOW * FRAMES_PER_SECOND) + 2);
    EXPECT_FALSE(cc->isModifyOn);
    EXPECT_EQ(playing(), "game_music");
}

// The mission follows the running combo and keeps the longest one of the level.
TEST_F(ComboTest, ComboMissionsCountEveryMealAndForgetAnEndedCombo) {
    Meals(7);
    EXPECT_EQ(quest.count, 7);
    Step(static_cast<int>(COMBO_WINDOW * FRAMES_PER_SECOND) + 2);
    EXPECT_EQ(quest.count, 0);
    Meals(3);
    EXPECT_EQ(quest.count, 3);
    // The longest combo, 7, stands: neither the running 3 nor the sum of 10 replaces it.
    EXPECT_DOUBLE_EQ(score.GetTempScore(), 7.0);
}

}  // namespace
