#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The audio device of runs without sound output. It keeps what a real device would be doing
// (which clips play on which channels, looping, volumes, positions, one-shots running out
// after their length), so tests and headless runs can see what a player would hear.
// Positions advance with the clock it is given, which the engine ties to the unscaled frame
// time: sound plays in real time, whatever the game's time scale.
class HeadlessAudioDevice : public AudioDevice {
  public:
    // Seconds; must not run backwards.
    using Clock = std::function<double()>;

    // One voice that has neither stopped nor played out.
    struct Sounding {
        int channel = -1;
        std::string clip;  // the file name without its extension
        bool loop = false;
        float volume = 0.0f;
        double position = 0.0;
        bool paused = false;  // by itself; the device-wide pause is allPaused()
    };

    explicit HeadlessAudioDevice(Clock clock);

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

    // In channel order.
    std::vector<Sounding> Voices() const;
    bool allPaused() const { return allPaused_; }

  private:
    struct Clip {
        std::string name;
        double length = 0.0;
    };
    struct Channel {
        std::uint32_t generation = 0;
        bool active = false;
        AudioClipData clip = NO_CLIP_DATA;
        bool loop = false;
        bool paused = false;
        float volume = 0.0f;
        double played = 0.0;  // seconds played before runningSince
        bool running = false;
        double runningSince = 0.0;
        double endsAt = 0.0;  // seconds played at which the voice stops
    };

    double Now() const { return clock_(); }
    double Played(const Channel& channel) const;
    bool IsLive(const Channel& channel) const;
    Channel* Find(AudioVoice voice);
    const Channel* Find(AudioVoice voice) const;
    // Starts or stops the channel's clock to match its own and the device-wide pause.
    void Refresh(Channel& channel);
    double LengthOf(const Channel& channel) const { return clips_[channel.clip - 1].length; }

    Clock clock_;
    std::vector<Clip> clips_;
    std::array<Channel, CHANNELS> channels_{};
    std::uint32_t nextGeneration_ = 1;
    bool allPaused_ = false;
};

}  // namespace engine
