#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

// Plays clips on the engine's audio device: one clip of its own (Play, Pause, Stop) and any
// number of overlapping one-shots. It sounds only while enabled on an active object: being
// disabled or deactivated stops everything it plays, and asking it to play then is ignored
// with a warning. Sound runs in real time, so a time scale of 0 does not stop it.
class AudioSource : public Behaviour {
  public:
    // What Play() plays. Changing it leaves what already plays alone.
    AudioClip* clip = nullptr;
    // Plays clip from its start each time the source becomes enabled on an active object.
    bool playOnAwake = true;

    bool loop() const { return loop_; }
    // Also applies to what Play() started: a loop switched off ends after its current pass, a
    // sound switched to loop starts again when it reaches its end.
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // 0..1 (clamped), applied at once to everything the source plays.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    // A muted source goes on playing at volume 0.
    void SetMute(bool mute);

    // Plays clip from its start, in place of whatever Play() played before; one-shots go on.
    void Play();
    // Stops everything the source plays, one-shots included.
    void Stop();
    // Holds everything the source plays where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays clip once over whatever the source already plays, at volume() * volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot sounds; false while paused.
    bool isPlaying() const;
    // Seconds into the clip that Play() started (held while paused); 0 when it has stopped.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct OneShot {
        AudioVoice voice;
        float volumeScale = 1.0f;
    };

    static AudioDevice& Device();
    bool CanPlay(std::string_view request) const;
    float HeardVolume() const { return mute_ ? 0.0f : volume_; }
    void ApplyVolume();
    void WarnIfDropped(const AudioClip& played, AudioVoice voice) const;

    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    AudioVoice voice_;
    const AudioClip* voiceClip_ = nullptr;
    bool voiceLoops_ = false;
    // The loop was switched on while a sound of Play() was on its single pass.
    bool restartWhenDone_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
