/*
 * Plays generated WAV clips through SDL's dummy output and checks sources, pauses and the fallback
 * to the headless device. The fixture selects a driver through the environment, which must happen
 * before InstallInto opens the output. With SDL installed, playback advances in real time and the
 * tests poll or sleep; on the headless device it advances with Step. Log messages are split into
 * errors and warnings, so the tests can count what was reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "support/EngineTest.h"
#include "synth/AudioBuffer.h"
#include "synth/WavWriter.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::HeadlessAudioDevice;
using engine::SdlAudioDevice;
using ::testing::HasSubstr;

constexpr const char* NO_DEVICE = "No audio device could be opened";

// Runs against SDL's dummy output, which mixes in real time without a sound card. The mixer
// runs on its own thread, so waits poll with a generous deadline.
class SdlAudioDeviceTest : public testing_support::EngineTest {
  protected:
    // The variable belongs to the whole process, so its old value is kept here and put back by the
    // destructor.
    SdlAudioDeviceTest() {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
            savedDriver = driver;
        }
        UseDriver("dummy");
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            (level == engine::Log::Level::Error ? errors : warnings).emplace_back(text);
        });
        // mkdtemp replaces the X characters in place, so it needs a writable string rather than a
        // literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "gillwick-sdl-XXXXXX");
        folder = ::mkdtemp(pattern.data());
    }
    ~SdlAudioDeviceTest() override {
        // A variable that was unset before is removed again, which is not the same as setting it
        // to an empty string.
        if (savedDriver) {
            ::setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
        // The overload with an error code reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void UseDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }

    // Goes through a real file, so loading is exercised too. The name becomes the file name: two
    // clips of one name in a test would overwrite each other's file. At 0.5 seconds the buffer
    // holds half of SAMPLE_RATE frames in each of its two channels.
    AudioClip* Clip(const std::string& name, double seconds) {
        const auto frames = static_cast<std::size_t>(seconds * gillwick::synth::SAMPLE_RATE);
        const std::filesystem::path path = folder / (name + ".wav");
        gillwick::synth::WavWriter::Write(gillwick::synth::AudioBuffer(2, frames), path);
        return AudioClip::Load(path);
    }
    AudioSource& Source(const std::string& name) {
        auto& source = GameObject::Create(name)->AddComponent<AudioSource>();
        // Keeps playback from starting on its own, so that a test's own Play call is what starts
        // it.
        source.playOnAwake = false;
        return source;
    }
    // Tests the condition before the clock, so a condition that already holds returns at once, and
    // gives up after about five seconds. The steady clock keeps changes to the system time from
    // moving the deadline.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Counts matching texts instead of all warnings, so an unrelated warning does not upset the
    // result.
    int NoDeviceWarnings() const {
        int count = 0;
        for (const std::string& warning : warnings) {
            count += warning.find(NO_DEVICE) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    AudioSystem& Audio() { return runtime.Service<AudioSystem>(); }
    bool IsHeadless() { return dynamic_cast<HeadlessAudioDevice*>(&Audio().device()) != nullptr; }

    std::optional<std::string> savedDriver;
    std::vector<std::string> warnings;
    std::filesystem::path folder;
};

TEST_F(SdlAudioDeviceTest, PlaysGeneratedClipsOnTheDummyOutput) {
    // Loaded while the headless device is still in place, to check below that installing SDL
    // carries existing clips over.
    AudioClip* tune = Clip("tune", 0.5);
    if (!SdlAudioDevice::InstallInto(Audio())) {
        EXPECT_TRUE(IsHeadless()) << "a failed open keeps the headless device";
        EXPECT_EQ(NoDeviceWarnings(), 1);
        // Leaves the test here, after the fallback has been checked; the rest needs a real mixer.
        GTEST_SKIP() << "SDL's dummy audio output did not open here";
    }
    ASSERT_FALSE(IsHeadless());
    EXPECT_NEAR(tune->length(), 0.5, 1e-3) << "clips loaded before reload through SDL";
    EXPECT_FALSE(tune->IsSilent());

    AudioSource& music = Source("Music");
    music.clip = tune;
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(WaitFor([&] { return music.time() > 0.0f; })) << "the mixer plays the clip";

    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    const float held = music.time();
    // Long enough for an unpaused mixer to move on, yet shorter than the 0.5 second loop, so the
    // position cannot come round to the same value.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(music.time(), held) << "a paused channel is not mixed";
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());

    Audio().SetPaused(true);
    const float heldBySystem = music.time();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(music.time(), heldBySystem);
    EXPECT_TRUE(music.isPlaying()) << "the system pause leaves the source's own state alone";
    Audio().SetPaused(false);

    AudioSource& effects = Source("Effects");
    effects.PlayOneShot(Clip("bite", 0.05));
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_TRUE(WaitFor([&] { return !effects.isPlaying(); })) << "a one-shot ends by itself";
    EXPECT_TRUE(music.isPlaying()) << "the loop outlasts its own length";

    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0f);

    // A missing file still yields a clip that can be used, a silent one, along with one logged
    // error.
    AudioClip* broken = AudioClip::Load(folder / "missing.wav");
    EXPECT_TRUE(broken->IsSilent());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("missing.wav"));
}

TEST_F(SdlAudioDeviceTest, WithoutAnOutputTheGameGoesOnHeadless) {
    UseDriver("gillwick-no-such-driver");
    EXPECT_FALSE(SdlAudioDevice::InstallInto(Audio()));
    // The second attempt fails like the first but must not add another warning.
    EXPECT_FALSE(SdlAudioDevice::InstallInto(Audio()));
    EXPECT_EQ(NoDeviceWarnings(), 1) << "the missing output is reported once";
    ASSERT_TRUE(IsHeadless());

    AudioSource& music = Source("Music");
    music.clip = Clip("tune", 1.0);
    music.Play();
    Step(30);
    EXPECT_TRUE(music.isPlaying());
    // 30 frames of 1/60 second are half of the one second clip, so it is also still playing.
    EXPECT_NEAR(music.time(), 0.5, 1e-3);
}

}  // namespace
