/*
 * Simulates playback by arithmetic on a clock instead of producing sound. Load keeps a clip's name
 * and length, and Play claims a channel and sets endsAt, the played seconds at which the voice
 * ends. Nothing has to be ticked: IsLive compares Played with endsAt whenever a voice is looked
 * up, so a finished voice frees its channel by itself. A voice's own pause and the device-wide one
 * meet in Refresh, which starts and stops the channel's clock.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/audio/WavInfo.h"

namespace engine {

HeadlessAudioDevice::HeadlessAudioDevice(Clock clock) : clock_(std::move(clock)) {}

LoadedClipData HeadlessAudioDevice::Load(const std::filesystem::path& path) {
    std::string error;
    std::optional<WavInfo> info = WavInfo::Read(path, error);
    if (!info) {
        return {NO_CLIP_DATA, 0.0, error};
    }
    clips_.push_back({path.stem().string(), info->Length()});
    // The handle is the index plus one, which leaves 0 for NO_CLIP_DATA. Clips are only appended,
    // so handles keep their meaning.
    return {static_cast<AudioClipData>(clips_.size()), info->Length(), {}};
}

AudioVoice HeadlessAudioDevice::Play(AudioClipData clip, bool loop, float volume) {
    // Clips of length 0 are refused too, since positions are taken modulo the length.
    if (clip == NO_CLIP_DATA || clip > clips_.size() || clips_[clip - 1].length <= 0.0) {
        return {};
    }
    const int picked = PickChannel(loop, [this](int at) { return !IsLive(channels_[at]); });
    if (picked < 0) {
        return {};
    }
    Channel& channel = channels_[picked];
    // The reset leaves running false, so Refresh below starts the clock, or leaves it at 0 seconds
    // while the whole device is paused.
    channel = Channel{};
    channel.generation = nextGeneration_++;
    channel.active = true;
    channel.clip = clip;
    channel.loop = loop;
    channel.volume = ClampVolume(volume);
    // Infinity keeps a loop live until Stop, or until EndLoop gives it a finite end.
    channel.endsAt = loop ? std::numeric_limits<double>::infinity() : clips_[clip - 1].length;
    Refresh(channel);
    return {picked, channel.generation};
}

void HeadlessAudioDevice::Stop(AudioVoice voice) {
    if (Channel* channel = Find(voice)) {
        channel->active = false;
        channel->running = false;
    }
}

void HeadlessAudioDevice::Pause(AudioVoice voice) {
    if (Channel* channel = Find(voice)) {
        channel->paused = true;
        Refresh(*channel);
    }
}

void HeadlessAudioDevice::Resume(AudioVoice voice) {
    if (Channel* channel = Find(voice)) {
        channel->paused = false;
        Refresh(*channel);
    }
}

void HeadlessAudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (Channel* channel = Find(voice)) {
        channel->volume = ClampVolume(volume);
    }
}

void HeadlessAudioDevice::EndLoop(AudioVoice voice) {
    Channel* channel = Find(voice);
    if (channel == nullptr || !channel->loop) {
        return;
    }
    const double length = LengthOf(*channel);
    channel->loop = false;
    // Rounds up to the end of the current pass: 5 seconds into a 2-second clip gives (2 + 1) * 2 =
    // 6. Exactly on a boundary, at 4 seconds, the pass just begun still plays and the end is also
    // 6.
    channel->endsAt = (std::floor(Played(*channel) / length) + 1.0) * length;
}

VoiceState HeadlessAudioDevice::State(AudioVoice voice) const {
    const Channel* channel = Find(voice);
    if (channel == nullptr) {
        return VoiceState::Stopped;
    }
    return channel->paused ? VoiceState::Paused : VoiceState::Playing;
}

double HeadlessAudioDevice::Position(AudioVoice voice) const {
    const Channel* channel = Find(voice);
    return channel != nullptr ? std::fmod(Played(*channel), LengthOf(*channel)) : 0.0;
}

void HeadlessAudioDevice::SetAllPaused(bool paused) {
    // Set before the loop because Refresh reads it.
    allPaused_ = paused;
    for (Channel& channel : channels_) {
        if (IsLive(channel)) {
            Refresh(channel);
        }
    }
}

std::vector<HeadlessAudioDevice::Sounding> HeadlessAudioDevice::Voices() const {
    std::vector<Sounding> voices;
    for (int at = 0; at < CHANNELS; ++at) {
        const Channel& channel = channels_[at];
        if (IsLive(channel)) {
            voices.push_back({at, clips_[channel.clip - 1].name, channel.loop, channel.volume,
                              std::fmod(Played(channel), LengthOf(channel)), channel.paused});
        }
    }
    return voices;
}

double HeadlessAudioDevice::Played(const Channel& channel) const {
    double played = channel.played;
    if (channel.running) {
        // A clock that steps back counts as no progress rather than taking played seconds away.
        played += std::max(0.0, Now() - channel.runningSince);
    }
    return played;
}

bool HeadlessAudioDevice::IsLive(const Channel& channel) const {
    return channel.active && Played(channel) < channel.endsAt;
}

HeadlessAudioDevice::Channel* HeadlessAudioDevice::Find(AudioVoice voice) {
    return const_cast<Channel*>(std::as_const(*this).Find(voice));
}

const HeadlessAudioDevice::Channel* HeadlessAudioDevice::Find(AudioVoice voice) const {
    if (voice.channel < 0 || voice.channel >= CHANNELS) {
        return nullptr;
    }
    const Channel& channel = channels_[voice.channel];
    return channel.generation == voice.generation && IsLive(channel) ? &channel : nullptr;
}

void HeadlessAudioDevice::Refresh(Channel& channel) {
    const bool run = !channel.paused && !allPaused_;
    if (run == channel.running) {
        // Refreshing a running channel must not touch runningSince, or the seconds since it
        // started would be lost.
        return;
    }
    if (run) {
        channel.runningSince = Now();
    } else {
        // Must run before running changes, as Played adds the current stretch only while it is
        // true. Started at 10 and paused at 13, played becomes 3; resumed at 20, the channel has
        // played 5 by 22.
        channel.played = Played(channel);
    }
    channel.running = run;
}

}  // namespace engine
