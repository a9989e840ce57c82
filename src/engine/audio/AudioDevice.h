#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The device's sample data of one loaded clip; NO_CLIP_DATA for a clip that plays as silence.
using AudioClipData = std::uint32_t;
inline constexpr AudioClipData NO_CLIP_DATA = 0;

// What loading a sound file gave: its data and length, or why there is none.
struct LoadedClipData {
    AudioClipData data = NO_CLIP_DATA;
    double length = 0.0;  // seconds
    std::string error;    // empty on success
};

// One sound playing on one channel. The generation tells a voice from a later sound on the
// same channel, so a stale voice never stops or changes someone else's sound.
struct AudioVoice {
    int channel = -1;
    std::uint32_t generation = 0;

    bool IsSet() const { return channel >= 0; }
    bool operator==(const AudioVoice&) const = default;
};

enum class VoiceState { Stopped, Playing, Paused };

// Where sounds end up: a real output, or the headless stand-in that keeps the same state.
// Every call on a stale or empty voice does nothing; volumes are clamped to 0..1.
class AudioDevice {
  public:
    static constexpr int CHANNELS = 32;
    // Channels 0..LOOP_CHANNELS-1 take only looping sounds, so a burst of effects can never
    // leave the music without a channel; loops spill over into the shared channels when full.
    static constexpr int LOOP_CHANNELS = 4;

    virtual ~AudioDevice() = default;

    virtual LoadedClipData Load(const std::filesystem::path& path) = 0;
    // An empty voice when the clip is silent or every channel it may use is busy.
    virtual AudioVoice Play(AudioClipData clip, bool loop, float volume) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void Pause(AudioVoice voice) = 0;
    virtual void Resume(AudioVoice voice) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // A looping voice plays to the end of its current pass and then stops.
    virtual void EndLoop(AudioVoice voice) = 0;
    // Stopped once the voice is stopped, has played out or was replaced on its channel. The
    // device-wide pause does not change it.
    virtual VoiceState State(AudioVoice voice) const = 0;
    // Seconds into the clip; held while paused, wraps for a looping voice.
    virtual double Position(AudioVoice voice) const = 0;
    // Pauses or resumes everything at once, keeping each voice's own pause.
    virtual void SetAllPaused(bool paused) = 0;

    bool IsPlaying(AudioVoice voice) const { return State(voice) == VoiceState::Playing; }

  protected:
    // The channel a new sound takes, or -1: loops prefer their reserved channels.
    static int PickChannel(bool loop, const std::function<bool(int)>& isFree);
    static float ClampVolume(float volume);
};

}  // namespace engine
