/*
 * Runs SoundManager on an audio device without hardware and checks which voices sound, at which
 * volume and position. Make builds the manager with its two sources and its clips, Step advances
 * the engine, and Heard reads the device's voices back. The volumes live in App's static fields,
 * which the fixture sets before a manager exists and resets afterwards. Most behaviour is driven
 * either by direct calls or by raised events and application messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/AssetFolders.h"
#include "content/SoundTable.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "services/SoundManager.h"
#include "support/EngineTest.h"

namespace gillwick {
namespace {

// A sound manager as the menu scene makes it, with the game's own clips, on the headless
// device that keeps what a player would hear.
class SoundManagerTest : public testing_support::EngineTest {
  protected:
    SoundManagerTest() {
        content::AssetFolders::Current() = {
            GILLWICK_TEST_ASSETS_DIR,
            std::filesystem::path(GILLWICK_TEST_BINARY_DIR) / "generated"};
        // The two volumes differ so that a source given the wrong one is noticed.
        App::musicVolume = 0.4f;
        App::soundVolume = 0.7f;
    }
    ~SoundManagerTest() override {
        // These fields are static and outlive the fixture, so they are reset here to keep one
        // test's volumes out of the next.
        App::musicVolume = 0.0f;
        App::soundVolume = 0.0f;
    }

    SoundManager& Make(const std::string& name = "SoundManager") {
        engine::GameObject* object = engine::GameObject::Create(name);
        // The object stays inactive while it is put together and is switched on as the last step,
        // when the sources and clips are in place.
        object->SetActive(false);
        auto& music = object->AddComponent<engine::AudioSource>();
        music.SetLoop(true);
        auto& effects = object->AddComponent<engine::AudioSource>();
        // Keeps the effects source quiet at the start, so the menu music is the one voice the
        // tests find after their first step.
        effects.playOnAwake = false;
        auto& made = object->AddComponent<SoundManager>();
        made.music = &music;
        made.sound = &effects;
        content::SoundTable::Fill(made);
        object->SetActive(true);
        // The reference points to a component of the scene's object; it must not be used once
        // TearDown has destroyed the scene.
        return made;
    }

    // Returns a fresh snapshot, so a test has to call it again after each change. The cast to a
    // reference throws std::bad_cast, and so fails the test, if the runtime uses another kind of
    // device.
    std::vector<engine::HeadlessAudioDevice::Sounding> Heard() {
        auto& device = dynamic_cast<engine::HeadlessAudioDevice&>(
            runtime.Service<engine::AudioSystem>().device());
        return device.Voices();
    }

    // Keeps the device's order of voices and any duplicates. The tests count on it: music comes
    // first, then the effects, and two overlapping effects appear as two entries.
    std::vector<std::string> HeardClips() {
        std::vector<std::string> clips;
        for (const auto& voice : Heard()) {
            clips.push_back(voice.clip);
        }
        return clips;
    }
};

TEST_F(SoundManagerTest, EveryClipOfTheTableIsASynthesisedSound) {
    SoundManager& sounds = Make();

    for (const auto& entry : content::SoundTable::Clips()) {
        // An entry holds a pointer to a member of SoundManager, so the same loop reads each clip
        // field of the manager without naming it.
        const engine::AudioClip* clip = sounds.*entry.field;
        ASSERT_NE(clip, nullptr) << entry.clip;
        EXPECT_FALSE(clip->IsSilent()) << entry.clip << " did not load";
        EXPECT_EQ(clip->name(), entry.clip);
    }
    // The eat sounds are a list, not a single clip field, so they are checked apart from the
    // table's entries.
    ASSERT_EQ(sounds.eatFishSound.size(), 4u);
    for (const engine::AudioClip* clip : sounds.eatFishSound) {
        EXPECT_FALSE(clip->IsSilent()) << clip->name();
    }
}

TEST_F(SoundManagerTest, ItStartsWithTheMenuMusicAtThePlayersVolumes) {
    SoundManager& sounds = Make();
    Step();

    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].clip, "menu_music");
    EXPECT_TRUE(Heard()[0].loop);
    EXPECT_FLOAT_EQ(Heard()[0].volume, 0.4f);
    // No effect has been played yet, so there is no voice to inspect and the volume is read from
    // the source itself.
    EXPECT_FLOAT_EQ(sounds.sound->volume(), 0.7f);
}

TEST_F(SoundManagerTest, TheVolumeEventsApplyTheNewVolumes) {
    SoundManager& sounds = Make();
    Step();

    // Both values change before either event is raised. After the music event the effects source
    // must still have 0.7, which shows that a source takes its new volume on its own event.
    App::musicVolume = 0.1f;
    App::soundVolume = 0.0f;
    engine::Events::Raise(GameEvents::ON_MUSIC_CHANGE);
    EXPECT_FLOAT_EQ(sounds.music->volume(), 0.1f);
    EXPECT_FLOAT_EQ(sounds.sound->volume(), 0.7f) << "each event moves its own volume";
    engine::Events::Raise(GameEvents::ON_SOUND_CHANGE);
    sounds.OnSound(sounds.coinSound);

    EXPECT_FLOAT_EQ(sounds.sound->volume(), 0.0f);
    EXPECT_EQ(HeardClips(), (std::vector<std::string>{"menu_music", "coin_sound"}))
        << "a silent effect still goes to the effects source";
    EXPECT_FLOAT_EQ(Heard()[1].volume, 0.0f);
}

TEST_F(SoundManagerTest, TheMusicSwitchesTrackOnlyWhenTheClipDiffers) {
    SoundManager& sounds = Make();
    // Thirty frames of 1/60 s are half a second, which puts the track past the 0.4 s asked for
    // below.
    Step(30);
    const double intoTheTrack = Heard()[0].position;
    ASSERT_GT(intoTheTrack, 0.4);

    sounds.OnMusic(sounds.menuMusic);
    Step();
    EXPECT_GT(Heard()[0].position, intoTheTrack) << "the same track goes on, not from the start";

    // No frame is stepped after this call, so the switch has to be immediate. The new track's
    // position must be below 0.01 s, less than one frame.
    sounds.OnMusic(sounds.gameMusic);
    EXPECT_EQ(HeardClips(), (std::vector<std::string>{"game_music"}));
    EXPECT_LT(Heard()[0].position, 0.01);
    EXPECT_TRUE(Heard()[0].loop);
}

TEST_F(SoundManagerTest, PausedMusicPlaysTheSameTrackAgainOnRefresh) {
    SoundManager& sounds = Make();
    Step();
    // A track other than the starting one, so that a refresh falling back to the menu music would
    // be caught.
    sounds.OnMusic(sounds.noteMusic);

    sounds.PauseMusic();
    EXPECT_FALSE(sounds.music->isPlaying());
    sounds.RefreshMusic();

    EXPECT_TRUE(sounds.music->isPlaying());
    EXPECT_EQ(HeardClips(), (std::vector<std::string>{"note_music"}));
}

// A frenzy swaps the level's music for its own and back; the music bonus's track is left to
// play, and music paused for a window stays paused with the track it will come back to.
TEST_F(SoundManagerTest, AFrenzyTakesOverTheLevelsMusicAndGivesItBack) {
    struct Case {
        const char* name;
        // A pointer to a member, because the table is written before the manager and its clips
        // exist.
        engine::AudioClip* SoundManager::*playing;
        bool paused;
        const char* inFrenzy;
        const char* after;
    };
    const Case cases[] = {
        {"level music", &SoundManager::gameMusic, false, "frenzy_music", "game_music"},
        {"music bonus", &SoundManager::noteMusic, false, "note_music", "note_music"},
        {"paused", &SoundManager::gameMusic, true, "frenzy_music", "game_music"},
    };
    SoundManager& sounds = Make();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.OnMusic(sounds.*c.playing);
        if (c.paused) {
            sounds.PauseMusic();
        }

        sounds.OnFrenzyMusic(true);
        EXPECT_EQ(sounds.music->clip->name(), c.inFrenzy);
        // For the paused row the clip changes to the frenzy track and back while nothing plays, so
        // the clip and the playing state are checked separately.
        EXPECT_EQ(sounds.music->isPlaying(), !c.paused);
        sounds.OnFrenzyMusic(false);
        EXPECT_EQ(sounds.music->clip->name(), c.after);
        EXPECT_EQ(sounds.music->isPlaying(), !c.paused);

        // Starts the paused row's track again; for the rows already playing it must leave the same
        // single voice.
        sounds.RefreshMusic();
        EXPECT_EQ(HeardClips(), (std::vector<std::string>{c.after}));
    }
}

TEST_F(SoundManagerTest, EffectsOverlapOnTheEffectsSource) {
    SoundManager& sounds = Make();
    Step();

    // The first call passes true and the second leaves the argument out. Both must give a voice
    // that does not loop, and the second must not cut the first off.
    sounds.OnSound(sounds.bombSound, true);
    sounds.OnSound(sounds.bombSound);

    EXPECT_EQ(HeardClips(), (std::vector<std::string>{"menu_music", "bomb_sound", "bomb_sound"}));
    EXPECT_FALSE(Heard()[1].loop) << "loop is not used";
}

TEST_F(SoundManagerTest, TheLastEatSoundIsNeverPlayed) {
    SoundManager& sounds = Make();
    Step();
    std::set<std::string> played;

    // The result needs all three playable clips to turn up. If they are picked evenly, the chance
    // of missing one in 200 tries is about 3 * (2/3)^200, practically nothing.
    for (int i = 0; i < 200; ++i) {
        // Clears the previous eat sound so voices do not pile up. The music source is untouched,
        // which is why the menu music is in the expected set.
        sounds.sound->Stop();
        sounds.OnSoundEat();
        for (const std::string& clip : HeardClips()) {
            played.insert(clip);
        }
    }

    EXPECT_EQ(played, (std::set<std::string>{"menu_music", "eat_fish_sound_1", "eat_fish_sound_2",
                                             "eat_fish_sound_3"}));

    // With one clip left, leaving out the last would leave nothing to choose from, so this size is
    // a case of its own.
    sounds.eatFishSound.resize(1);
    sounds.sound->Stop();
    sounds.OnSoundEat();
    EXPECT_EQ(HeardClips().back(), "eat_fish_sound_1") << "a single clip is always the one";
}

// Both a phone going to the background and a window losing focus silence the game.
TEST_F(SoundManagerTest, TheBackgroundSilencesBothSourcesAndTheForegroundBringsThemBack) {
    struct Case {
        std::string name;
        std::function<void(engine::Runtime&, bool)> send;
    };
    const Case cases[] = {
        {"pause", [](engine::Runtime& runtime, bool away) { runtime.SendApplicationPause(away); }},
        {"focus", [](engine::Runtime& runtime, bool away) { runtime.SendApplicationFocus(!away); }},
    };
    SoundManager& sounds = Make();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An effect is sounding when the game goes away. On return just the music is heard, so the
        // effect is dropped and not resumed.
        sounds.OnSound(sounds.coinSound);

        c.send(runtime, true);
        EXPECT_TRUE(Heard().empty());
        EXPECT_FALSE(sounds.music->enabled());
        EXPECT_FALSE(sounds.sound->enabled());

        c.send(runtime, false);
        EXPECT_TRUE(sounds.music->enabled());
        EXPECT_TRUE(sounds.sound->enabled());
        EXPECT_EQ(HeardClips(), (std::vector<std::string>{"menu_music"}));
        EXPECT_FLOAT_EQ(Heard()[0].volume, 0.4f);
        EXPECT_FLOAT_EQ(sounds.sound->volume(), 0.7f);
    }
}

TEST_F(SoundManagerTest, ASecondSoundManagerGivesWayToTheFirst) {
    SoundManager& first = Make();
    Step();

    // Made after the first manager has run a frame, so the first already holds the instance; the
    // next step gives the engine a frame to remove the copy.
    Make("Copy");
    Step();

    EXPECT_EQ(SoundManager::instance(), &first);
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(HeardClips(), (std::vector<std::string>{"menu_music"})) << "the copy never played";
    // Raised once the copy is gone, so that an event handler it left behind would be called here;
    // errors the engine logs are gathered in errors.
    engine::Events::Raise(GameEvents::ON_MUSIC_CHANGE);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace gillwick
