/*
 * Checks how audio sources, clips and the audio system behave, using a headless device whose
 * sounding voices can be read back. A test writes a generated WAV file into a temporary folder,
 * loads it as a clip, hands it to a source and starts it with Play or PlayOneShot. It then
 * advances time in 1/60 s frames and compares the source's own answers with the voices on the
 * device. The fixture holds the folder and, through its base, the runtime and the list of reported
 * errors. Clip names seen on the device are the file names without the extension, which ties a
 * voice to its file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::HeadlessAudioDevice;
using ::testing::HasSubstr;

// Positions follow 1/60 s frames kept in floats: a hair of slack.
constexpr double NEAR = 1e-3;

// The header fields of a WAV file to write; the samples are silence.
struct WavSpec {
    // The fields are written as given, without any check, so a spec can also describe a header
    // that a loader must refuse, such as zero channels or 12 bits per sample.
    double seconds = 0.5;
    int sampleRate = 8000;
    int channels = 1;
    int bitsPerSample = 16;
    int format = 1;
    bool listChunkFirst = false;   // a metadata chunk before the format, as some editors write
    // The header still declares the full length, so the file claims more data than it holds.
    double presentSeconds = -1.0;  // cut the data short to this much; negative keeps it whole
};

// Collects the bytes of a file in memory, tags as plain characters and numbers with the low byte
// first, as RIFF files store them.
class ByteWriter {
  public:
    // Takes exactly four characters, so a shorter name has to bring its padding, as "fmt " does
    // with its trailing space.
    void Tag(const char* tag) { bytes.append(tag, 4); }
    // Keeps the lowest bytes of the value: 8000 is 0x1F40, so a size of 4 appends 40 1F 00 00. The
    // size must not exceed 4, because shifting a 32-bit value by 32 or more is undefined.
    void Le(std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>(value >> (8 * i)));
        }
    }
    std::string bytes;
};

// Builds a whole WAV file from the spec. The defaults give 0.5 * 8000 = 4000 frames of 2 bytes, so
// 8000 data bytes follow a 44-byte header.
std::string WavBytes(const WavSpec& spec) {
    // Bytes per frame over all channels, in whole numbers: 24-bit mono gives 3, 12-bit mono is cut
    // down to 1, and zero channels give 0 and so an empty data chunk.
    const int blockAlign = spec.channels * spec.bitsPerSample / 8;
    const auto frames = static_cast<std::uint32_t>(std::lround(spec.seconds * spec.sampleRate));
    const std::uint32_t dataBytes = frames * blockAlign;
    ByteWriter out;
    out.Tag("RIFF");
    out.Le(0, 4);  // readers go by the chunks, not this total
    out.Tag("WAVE");
    if (spec.listChunkFirst) {
        out.Tag("LIST");
        // The size counts the five bytes of "INFOx" but not the pad byte after them. A reader that
        // skips just five bytes lands on the pad and misses the format chunk.
        out.Le(5, 4);
        out.bytes += "INFOx";
        out.bytes.push_back('\0');  // pad to an even size
    }
    out.Tag("fmt ");
    // The size of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    out.Le(16, 4);
    out.Le(spec.format, 2);
    out.Le(spec.channels, 2);
    out.Le(spec.sampleRate, 4);
    out.Le(spec.sampleRate * blockAlign, 4);
    out.Le(blockAlign, 2);
    out.Le(spec.bitsPerSample, 2);
    out.Tag("data");
    // Declares the size for the full length even when less is written: 1.0 s cut to 0.3 s declares
    // 16000 bytes and carries 4800.
    out.Le(dataBytes, 4);
    const double present = spec.presentSeconds >= 0.0 ? spec.presentSeconds : spec.seconds;
    out.bytes.append(static_cast<std::size_t>(std::lround(present * spec.sampleRate)) * blockAlign,
                     '\0');
    return out.bytes;
}

// Gives each test a folder of its own, so files with the same name in different tests cannot meet,
// and offers short ways to make clips and sources and to look at the device.
class AudioSourceTest : public testing_support::EngineTest {
  protected:
    AudioSourceTest() {
        // mkdtemp writes the final name over the X characters in place, so the pattern has to be a
        // modifiable string and must end in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "gillwick-audio-XXXXXX");
        folder = ::mkdtemp(pattern.data());
    }
    ~AudioSourceTest() override {
        // The overload taking an error code keeps a failed removal from throwing out of the
        // destructor. Symbolic links in the folder are removed themselves, not what they point to.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller loads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    AudioClip* Clip(const std::string& name, double seconds) {
        return AudioClip::Load(WriteFile(name + ".wav", WavBytes({.seconds = seconds})));
    }
    AudioSource& Source(const std::string& name = "Sound", GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        auto& source = object->AddComponent<AudioSource>();
        // It is on by default; turning it off leaves it to the test to decide when sound starts.
        source.playOnAwake = false;
        return source;
    }
    AudioSystem& Audio() { return runtime.Service<AudioSystem>(); }
    // Looks the device up on every call, so it follows a change of device. The cast to a reference
    // throws std::bad_cast if the current device is of another kind.
    HeadlessAudioDevice& Device() { return dynamic_cast<HeadlessAudioDevice&>(Audio().device()); }
    // The list is a snapshot: positions and volumes in it stay as they were, so tests ask again
    // after stepping or changing a source.
    std::vector<HeadlessAudioDevice::Sounding> Voices() { return Device().Voices(); }
    // Rounds to whole frames at 60 per second: 0.25 s is 15 frames and 1.25 s is 75.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    std::filesystem::path folder;
};

TEST_F(AudioSourceTest, PlayLastsForTheClipLengthUnlessItLoops) {
    struct Case {
        bool loop;
        double after;
        bool playing;
        double time;
    };
    // With a clip of 0.5 s, a single pass has ended by 0.6 s and its time reads 0. Looping wraps
    // instead: 0.75 s is 0.25 into the second pass, and 2.1 s is 0.1 into the fifth.
    const Case cases[] = {
        {false, 0.25, true, 0.25},
        {false, 0.6, false, 0.0},
        {true, 0.75, true, 0.25},
        {true, 2.1, true, 0.1},
    };
    AudioClip* clip = Clip("tune", 0.5);
    AudioSource& source = Source();
    source.clip = clip;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " after " << c.after << " s");
        source.SetLoop(c.loop);
        source.Play();
        StepSeconds(c.after);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_NEAR(source.time(), c.time, NEAR);
        EXPECT_EQ(Voices().size(), c.playing ? 1u : 0u);
        source.Stop();
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayStartsOver) {
    AudioSource& source = Source();
    source.clip = Clip("tune", 1.0);
    source.Play();
    StepSeconds(0.2);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    StepSeconds(0.5);
    // A paused clip keeps its voice on the device, marked as paused, although the source no longer
    // counts as playing.
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].paused);
    EXPECT_NEAR(source.time(), 0.2, NEAR) << "a paused clip does not run on";

    source.UnPause();
    StepSeconds(0.1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3, NEAR);

    // Play on a paused source does not resume: it drops the pause and begins again at 0, still
    // with one voice.
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0, NEAR);
    EXPECT_EQ(Voices().size(), 1u) << "Play replaces what it played before";

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipAndEndOnTheirOwn) {
    AudioSource& source = Source();
    AudioClip* shot = Clip("bite", 0.5);
    // This bite runs from 0 to 0.5 s. The tune and the second bite start at 0.25 s, so the checks
    // at 0.55 s and 0.85 s find one bite gone and then both.
    source.PlayOneShot(shot);
    EXPECT_TRUE(source.isPlaying()) << "a one-shot sounds without a clip of the source's own";
    StepSeconds(0.25);
    source.clip = Clip("tune", 1.0);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(shot, 0.5f);
    source.Play();  // starting the clip again leaves the one-shots alone

    auto voices = Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].clip, "tune");
    // The looping clip sits in the channels below LOOP_CHANNELS and is listed first, although the
    // first bite started earlier.
    EXPECT_LT(voices[0].channel, AudioDevice::LOOP_CHANNELS);
    EXPECT_EQ(voices[1].clip, "bite");
    EXPECT_NEAR(voices[1].position, 0.25, NEAR);
    EXPECT_NEAR(voices[2].position, 0.0, NEAR);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.5f);

    StepSeconds(0.3);
    EXPECT_EQ(Voices().size(), 2u) << "the first bite has run out";
    StepSeconds(0.3);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, "tune");

    source.PlayOneShot(shot);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Voices().empty()) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceIsSilent) {
    struct Case {
        const char* way;
        std::function<void(AudioSource&, GameObject& parent)> silence;
    };
    // Each way silences the source from a different level: the component, its object, or the
    // object's parent, which the source must notice without being touched itself.
    const Case cases[] = {
        {"source disabled", [](AudioSource& s, GameObject&) { s.SetEnabled(false); }},
        {"object deactivated",
         [](AudioSource& s, GameObject&) { s.gameObject()->SetActive(false); }},
        {"parent deactivated", [](AudioSource&, GameObject& parent) { parent.SetActive(false); }},
    };
    AudioClip* tune = Clip("tune", 1.0);
    AudioClip* shot = Clip("bite", 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        GameObject* parent = GameObject::Create("Parent");
        AudioSource& source = Source("Sound", parent);
        source.clip = tune;
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(shot);
        ASSERT_EQ(Voices().size(), 2u);

        c.silence(source, *parent);
        EXPECT_TRUE(Voices().empty());
        EXPECT_FALSE(source.isPlaying());
        source.Play();
        source.PlayOneShot(shot);
        StepSeconds(0.1);
        EXPECT_TRUE(Voices().empty()) << "requests to a silent source are ignored";
        GameObject::Destroy(parent);
        Step();
    }

    // Nothing silences this source first, and one frame is far less than the 1 s clip, so the
    // destruction itself must end the sound.
    AudioSource& doomed = Source("Doomed");
    doomed.clip = tune;
    doomed.Play();
    GameObject::Destroy(doomed.gameObject());
    Step();
    EXPECT_TRUE(Voices().empty()) << "a destroyed source takes its sound with it";
}

TEST_F(AudioSourceTest, BecomingEnabledAgainPlaysFromTheStartOnlyWithPlayOnAwake) {
    AudioClip* tune = Clip("tune", 1.0);
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "play on awake" : "no play on awake");
        AudioSource& source = Source();
        source.clip = tune;
        source.playOnAwake = playOnAwake;
        source.Play();
        StepSeconds(0.4);
        // No frame passes between the two calls, so both must take effect at once. The time is 0
        // either way, restarted or silent; whether it plays tells the two apart.
        source.SetEnabled(false);
        source.SetEnabled(true);
        EXPECT_EQ(source.isPlaying(), playOnAwake);
        EXPECT_NEAR(source.time(), 0.0, NEAR);
        source.SetEnabled(false);
    }

    GameObject* object = GameObject::Create("Music");
    // The object is inactive before the component is added, so the clip can be set before the
    // source first becomes enabled. Source() is not used here because it turns playOnAwake off.
    object->SetActive(false);
    auto& music = object->AddComponent<AudioSource>();
    music.clip = tune;
    EXPECT_TRUE(Voices().empty());
    object->SetActive(true);
    EXPECT_TRUE(music.isPlaying()) << "play on awake is on unless turned off";
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToEverythingPlaying) {
    AudioSource& source = Source();
    source.clip = Clip("tune", 1.0);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(Clip("bite", 0.5), 0.5f);
    auto volumes = [this] {
        std::vector<float> heard;
        for (const auto& voice : Voices()) {
            heard.push_back(voice.volume);
        }
        return heard;
    };
    // A voice's volume is the source's volume times the scale given to PlayOneShot: 0.5 for the
    // clip and 0.5 * 0.5 = 0.25 for the bite. Scales of 1 and 0.5 lose no float precision, so
    // exact matching works.
    EXPECT_THAT(volumes(), testing::ElementsAre(0.5f, 0.25f));

    source.SetVolume(0.8f);
    EXPECT_THAT(volumes(), testing::ElementsAre(0.8f, 0.4f));

    source.SetMute(true);
    EXPECT_THAT(volumes(), testing::ElementsAre(0.0f, 0.0f));
    EXPECT_TRUE(source.isPlaying()) << "a muted source plays on, unheard";
    // Started while muted, the coin must still keep its own scale of 1, which shows as 0.8 once
    // the mute is lifted.
    source.PlayOneShot(Clip("coin", 0.5));
    EXPECT_EQ(Voices().size(), 3u) << "a request to a muted source still plays";

    source.SetMute(false);
    EXPECT_THAT(volumes(), testing::ElementsAre(0.8f, 0.4f, 0.8f));

    // Volume is held within 0 to 1, and NaN, which passes no ordinary range comparison, becomes 0.
    const std::pair<float, float> clamped[] = {
        {1.5f, 1.0f}, {-0.3f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [asked, kept] : clamped) {
        source.SetVolume(asked);
        EXPECT_EQ(source.volume(), kept) << "asked " << asked;
    }
}

TEST_F(AudioSourceTest, ClipLengthComesFromTheWavHeader) {
    struct Case {
        const char* name;
        WavSpec spec;
        double length;
    };
    // The cases vary rate, channels, sample size and chunk order, since each changes how bytes
    // turn into seconds. For the cut-short file the length follows the data present, 0.3 s, not
    // the 1 s its header declares.
    const Case cases[] = {
        {"mono16", {.seconds = 0.5}, 0.5},
        {"stereo8",
         {.seconds = 0.25, .sampleRate = 22050, .channels = 2, .bitsPerSample = 8},
         0.25},
        {"float", {.seconds = 0.4, .sampleRate = 44100, .bitsPerSample = 32, .format = 3}, 0.4},
        {"list_first",
         {.seconds = 0.2, .sampleRate = 11025, .bitsPerSample = 24, .listChunkFirst = true},
         0.2},
        {"cut_short", {.seconds = 1.0, .presentSeconds = 0.3}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip* clip =
            AudioClip::Load(WriteFile(std::string(c.name) + ".wav", WavBytes(c.spec)));
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_FALSE(clip->IsSilent());
        // The slack covers rounding to whole frames: 0.25 s at 22050 Hz is 5512.5 frames, written
        // as 5513, which lasts about 0.00002 s longer.
        EXPECT_NEAR(clip->length(), c.length, 1e-4);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioSourceTest, AnUnreadableSoundIsReportedOnceAndPlaysAsSilence) {
    struct Case {
        const char* file;
        std::string bytes;  // empty: no file at all
        const char* reason;
    };
    // The file without data is cut at 36 bytes: 12 for the RIFF header, 8 for the format chunk's
    // tag and size, and 16 for its fields. It ends just where the "data" tag would begin.
    const Case cases[] = {
        {"missing.wav", "", "does not exist"},
        {"zero.wav", "", "is a device, not a file"},
        {"folder.wav", "", "is a folder, not a file"},
        {"text.wav", "not a sound at all", "not a RIFF/WAVE file"},
        {"adpcm.wav", WavBytes({.format = 2}), "format is 2"},
        {"no_channels.wav", WavBytes({.channels = 0}), "channels is 0"},
        {"bits12.wav", WavBytes({.bitsPerSample = 12}), "bits per sample is 12"},
        {"no_data.wav", WavBytes({}).substr(0, 36), "no 'data' chunk"},
    };
    // A mixer told to read these would read for ever or fail halfway.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.wav");
    std::filesystem::create_directory(folder / "folder.wav");
    AudioSource& source = Source();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so the count of one below covers both loads and the attempts to
        // play.
        errors.clear();
        // Cases without bytes must not go through WriteFile, which would create the missing file
        // or write through the link to the device.
        const std::filesystem::path path =
            c.bytes.empty() ? folder / c.file : WriteFile(c.file, c.bytes);
        AudioClip* clip = AudioClip::Load(path);
        EXPECT_EQ(AudioClip::Load(path), clip) << "the same file gives the same clip";
        EXPECT_TRUE(clip->IsSilent());
        EXPECT_EQ(clip->length(), 0.0f);

        source.clip = clip;
        // Looping rules out the explanation that the clip was merely over by the time of the
        // check.
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(clip);
        StepSeconds(0.1);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(Voices().empty());

        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.file));
        EXPECT_THAT(errors[0], HasSubstr(c.reason));
    }
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhateverTheTimeScale) {
    AudioSource& music = Source("Music");
    music.clip = Clip("tune", 1.0);
    music.SetLoop(true);
    music.Play();
    music.PlayOneShot(Clip("bite", 0.25));
    // With game time at a standstill the frames still step, and the sound must advance by the full
    // 0.5 s, past the end of the 0.25 s bite.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(0.5);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.5, NEAR);
    EXPECT_EQ(Voices().size(), 1u) << "the one-shot ran out although game time stood still";
}

TEST_F(AudioSourceTest, TheSystemPauseHoldsEverySoundUntilItIsLifted) {
    AudioSource& source = Source();
    source.clip = Clip("tune", 1.0);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Clip("bite", 0.5));
    StepSeconds(0.2);
    Audio().SetPaused(true);
    StepSeconds(1.0);
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 2u) << "the one-shot does not run out while held";
    EXPECT_NEAR(voices[0].position, 0.2, NEAR);
    EXPECT_NEAR(voices[1].position, 0.2, NEAR);

    // Paused while the system pause is on, so the two overlap. Lifting the system's must not lift
    // this one: the position stays at 0.2 s until UnPause, then reaches 0.3 s.
    source.Pause();
    Audio().SetPaused(false);
    EXPECT_NEAR(source.time(), 0.2, NEAR);
    StepSeconds(0.1);
    EXPECT_NEAR(source.time(), 0.2, NEAR) << "lifting the system pause keeps the source's own";
    source.UnPause();
    StepSeconds(0.1);
    EXPECT_NEAR(source.time(), 0.3, NEAR);
}

TEST_F(AudioSourceTest, ChangingLoopAppliesToWhatPlays) {
    AudioSource& source = Source();
    source.clip = Clip("tune", 0.5);
    source.SetLoop(true);
    source.Play();
    // 1.25 s is 0.25 into the third pass. Without the loop, 0.2 s more reaches 0.45, and another
    // 0.1 s goes past the end at 0.5.
    StepSeconds(1.25);
    source.SetLoop(false);
    StepSeconds(0.2);
    EXPECT_TRUE(source.isPlaying()) << "the current pass plays to its end";
    EXPECT_NEAR(source.time(), 0.45, NEAR);
    StepSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.SetLoop(true);
    StepSeconds(0.6);
    EXPECT_TRUE(source.isPlaying()) << "switched to loop while on its single pass";
    // Allows a whole frame more than elsewhere, so the second pass may begin up to a frame away
    // from the exact end of the first.
    EXPECT_NEAR(source.time(), 0.1, 1.0 / 60.0 + NEAR);
    // Another second passes further ends of the clip, so the loop must hold beyond a single
    // repeat.
    StepSeconds(1.0);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, EffectsNeverTakeTheMusicsChannel) {
    AudioSource& effects = Source("Effects");
    // Long enough that no shot ends during the test, and no frames are stepped, so the channels
    // stay taken.
    AudioClip* shot = Clip("bite", 5.0);
    for (int i = 0; i < AudioDevice::CHANNELS + 8; ++i) {
        effects.PlayOneShot(shot);
    }
    EXPECT_EQ(Voices().size(),
              static_cast<std::size_t>(AudioDevice::CHANNELS - AudioDevice::LOOP_CHANNELS))
        << "effects beyond the free channels are dropped";

    // The effects have filled what they may use, yet the music starts, because the first
    // LOOP_CHANNELS channels are kept from one-shots.
    AudioSource& music = Source("Music");
    music.clip = Clip("tune", 1.0);
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, AnInstalledDeviceTakesOverTheLoadedClips) {
    AudioClip* tune = Clip("tune", 1.0);
    AudioClip* missing = AudioClip::Load(folder / "missing.wav");
    AudioSource& source = Source();
    source.clip = tune;
    source.SetLoop(true);
    source.Play();

    // The device outlives this test's body: its clock must too.
    auto clock = std::make_shared<double>(0.0);
    auto installed = std::make_unique<HeadlessAudioDevice>([clock] { return *clock; });
    // Taken before the pointer is moved away. Moving a unique_ptr leaves the object where it is,
    // so the reference stays good while the audio system keeps the device.
    HeadlessAudioDevice& device = *installed;
    Audio().InstallDevice(std::move(installed));
    EXPECT_FALSE(source.isPlaying()) << "sources stop when the device changes";
    EXPECT_EQ(&Audio().device(), &device);

    // The source has to be started again, but the clip is not reloaded: one loaded under the
    // previous device must sound on this one. Time then moves by setting the clock, with no frame
    // stepped.
    source.Play();
    *clock = 0.3;
    EXPECT_NEAR(source.time(), 0.3, NEAR) << "the clip plays on the new device";
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_EQ(device.Voices()[0].clip, "tune");
    EXPECT_TRUE(missing->IsSilent());
    // The one error comes from the load at the top of the test; handing the clips to the new
    // device must not add another.
    EXPECT_EQ(errors.size(), 1u) << "the missing file is not reported again";
}

}  // namespace
