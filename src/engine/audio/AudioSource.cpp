/*
 * Drives one main voice and a list of one-shot voices on the audio system's current device. Play
 * replaces the main voice and PlayOneShot adds to the list, while Stop, Pause, UnPause and volume
 * changes reach both. Enabling registers the source with the audio system, so that a device change
 * can stop it; disabling stops its sounds and unregisters it. Update only starts the loop that
 * SetLoop asked for during a single pass.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

AudioDevice& AudioSource::Device() {
    return Runtime::Current().Service<AudioSystem>().device();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) {
        return;
    }
    loop_ = loop;
    // Drops a pending restart first, so switching the loop on and off again within a single pass
    // lets the sound end normally.
    restartWhenDone_ = false;
    if (Device().State(voice_) == VoiceState::Stopped) {
        return;
    }
    if (!loop && voiceLoops_) {
        Device().EndLoop(voice_);
        // The voice is now on its last pass, so switching the loop on again has to go through
        // restartWhenDone_.
        voiceLoops_ = false;
    } else if (loop && !voiceLoops_) {
        restartWhenDone_ = true;
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!CanPlay("play")) {
        return;
    }
    Device().Stop(voice_);
    voice_ = {};
    restartWhenDone_ = false;
    // Kept apart from clip, which may be changed while this sound plays; the restart in Update
    // must repeat the sound that was started.
    voiceClip_ = clip;
    voiceLoops_ = loop_;
    if (clip != nullptr) {
        voice_ = Device().Play(clip->data(), loop_, HeardVolume());
        WarnIfDropped(*clip, voice_);
    }
}

void AudioSource::Stop() {
    Device().Stop(voice_);
    voice_ = {};
    restartWhenDone_ = false;
    for (const OneShot& oneShot : oneShots_) {
        Device().Stop(oneShot.voice);
    }
    oneShots_.clear();
}

void AudioSource::Pause() {
    Device().Pause(voice_);
    for (const OneShot& oneShot : oneShots_) {
        Device().Pause(oneShot.voice);
    }
}

void AudioSource::UnPause() {
    Device().Resume(voice_);
    for (const OneShot& oneShot : oneShots_) {
        Device().Resume(oneShot.voice);
    }
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
    if (!CanPlay("play a one-shot")) {
        return;
    }
    if (shot == nullptr) {
        Log::ErrorOnce("Audio source on '" + gameObject()->name() +
                       "' was given no clip to play as a one-shot");
        return;
    }
    // One-shots that ran out are cleared here, so the list does not grow with each effect. Paused
    // ones are not Stopped and stay.
    std::erase_if(oneShots_, [](const OneShot& oneShot) {
        return Device().State(oneShot.voice) == VoiceState::Stopped;
    });
    // The scale may exceed 1 and is stored as given, because the device clamps the product. With
    // scale 3, volume 0.5 asks for 1.5 and sounds at 1; lowering the volume to 0.2 then gives 0.6.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    const AudioVoice voice = Device().Play(shot->data(), false, HeardVolume() * scale);
    WarnIfDropped(*shot, voice);
    if (voice.IsSet()) {
        oneShots_.push_back({voice, scale});
    }
}

bool AudioSource::isPlaying() const {
    return Device().IsPlaying(voice_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& oneShot) { return Device().IsPlaying(oneShot.voice); });
}

float AudioSource::time() const {
    return static_cast<float>(Device().Position(voice_));
}

void AudioSource::OnEnable() {
    Runtime::Current().Service<AudioSystem>().Add(*this);
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    Runtime::Current().Service<AudioSystem>().Remove(*this);
}

void AudioSource::Update() {
    // A paused voice is not Stopped, so the restart waits until it has been resumed and has played
    // out.
    if (restartWhenDone_ && Device().State(voice_) == VoiceState::Stopped) {
        restartWhenDone_ = false;
        voiceLoops_ = true;
        voice_ = voiceClip_ != nullptr ? Device().Play(voiceClip_->data(), true, HeardVolume())
                                       : AudioVoice{};
    }
}

bool AudioSource::CanPlay(std::string_view request) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::WarningOnce("Audio source on '" + gameObject()->name() + "' was asked to " +
                     std::string(request) + " while disabled or inactive; it stays silent");
    return false;
}

void AudioSource::ApplyVolume() {
    Device().SetVolume(voice_, HeardVolume());
    for (const OneShot& oneShot : oneShots_) {
        Device().SetVolume(oneShot.voice, HeardVolume() * oneShot.volumeScale);
    }
}

void AudioSource::WarnIfDropped(const AudioClip& played, AudioVoice voice) const {
    // A silent clip gets no voice either, so an empty voice alone does not mean the channels were
    // full.
    if (!voice.IsSet() && !played.IsSilent()) {
        Log::WarningOnce("Every sound channel is busy; '" + played.name() + "' on '" +
                         gameObject()->name() + "' was dropped");
    }
}

}  // namespace engine
