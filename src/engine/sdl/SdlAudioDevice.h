#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class AudioSystem;

// Sound output through SDL_mixer. Every clip is decoded once into a Mix_Chunk and plays on
// one of CHANNELS mixer channels, music included, rather than through Mix_Music: Mix_Music is
// one stream for the whole program, while here any source may loop and every voice gets the
// same pause, volume and position handling. The game's tracks are short synthesised loops, so
// keeping them decoded costs little memory. The loop channels of AudioDevice keep the music's
// place free however many effects overlap.
class SdlAudioDevice : public AudioDevice {
    // Only Open() makes a device, since it must first open the output.
    class Key {
        friend class SdlAudioDevice;
        Key() = default;
    };

  public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    // Sample frames per mixing pass: about 23 ms at 44.1 kHz, short enough that an effect is
    // heard in the frame its action happened.
    static constexpr int BUFFER_FRAMES = 1024;

    // The default output, or null with SDL's reason in error when none can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    // Opens the output and makes it the system's device. Without one (no sound card, a dummy
    // driver that fails...) it says so once and leaves the headless device in place, so the
    // game goes on in silence.
    static bool InstallInto(AudioSystem& system);

    SdlAudioDevice(Key, int frequency, int outputChannels, int bytesPerSample);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    LoadedClipData Load(const std::filesystem::path& path) override;
    AudioVoice Play(AudioClipData clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void EndLoop(AudioVoice voice) override;
    VoiceState State(AudioVoice voice) const override;
    double Position(AudioVoice voice) const override;
    void SetAllPaused(bool paused) override;

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Clip {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        double length = 0.0;
    };
    struct Channel {
        std::uint32_t generation = 0;
        bool loop = false;
        bool wraps = false;  // has looped at some point, so its position wraps
        bool paused = false;
        double length = 0.0;
    };

    // Null unless the voice is the latest sound of its channel.
    const Channel* Find(AudioVoice voice) const;
    Channel* Find(AudioVoice voice);
    bool Sounds(AudioVoice voice) const;
    double Played(int channel) const;

    double bytesPerSecond_;
    std::vector<Clip> clips_;
    std::array<Channel, CHANNELS> channels_{};
    // Bytes each channel has mixed since its sound started; counted on the mixer's thread.
    std::array<std::atomic<std::uint64_t>, CHANNELS> bytesPlayed_{};
    bool allPaused_ = false;
};

}  // namespace engine
