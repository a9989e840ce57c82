/*
 * Plays decoded clips on SDL_mixer channels and hands out voices that name a channel and a
 * generation. Load() stores a clip, Play() starts it on a picked channel and raises that channel's
 * generation, and the calls that take a voice go through Find(), so one whose channel has been
 * reused is ignored. The mixer's thread adds the bytes it mixes to an atomic counter for each
 * channel, from which positions are worked out. A hold on all sound is kept apart from each
 * voice's own pause.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Registered as a channel effect, but it leaves the samples alone and just adds up their length.
// It runs on the mixer's thread, hence the atomic; relaxed order is enough because no other data
// is published through the counter.
void SDLCALL CountMixedBytes(int /*channel*/, void* /*stream*/, int length, void* counter) {
    static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(static_cast<std::uint64_t>(length),
                                                                 std::memory_order_relaxed);
}

// A volume of 0.5 becomes 64, as MIX_MAX_VOLUME is 128. Callers apply ClampVolume() first, because
// Mix_Volume() takes a negative value as a question and changes nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        error = Mix_GetError();
        // SDL counts the users of a subsystem, so the successful start above needs its own quit
        // here; after a full success the destructor makes it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The driver may have given another rate or layout; positions are counted in its format.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // One mixer channel for each entry of channels_ and bytesPlayed_, so that a channel number
    // indexes both.
    Mix_AllocateChannels(CHANNELS);
    return std::make_unique<SdlAudioDevice>(Key{}, frequency, channels,
                                            SDL_AUDIO_BITSIZE(format) / 8);
}

bool SdlAudioDevice::InstallInto(AudioSystem& system) {
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = Open(error);
    if (device == nullptr) {
        Log::WarningOnce("No audio device could be opened (" + error +
                         "); the game goes on without sound");
        return false;
    }
    system.InstallDevice(std::move(device));
    return true;
}

// At 44100 Hz with 2 channels of 2 bytes a sample this is 176400 bytes a second.
SdlAudioDevice::SdlAudioDevice(Key, int frequency, int outputChannels, int bytesPerSample)
    : bytesPerSecond_(static_cast<double>(frequency) * outputChannels * bytesPerSample) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The mixer must let go of every chunk before they are freed, and be closed before the
    // byte counters its thread writes to go away.
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

LoadedClipData SdlAudioDevice::Load(const std::filesystem::path& path) {
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(path.c_str()));
    if (chunk == nullptr) {
        return {NO_CLIP_DATA, 0.0, Mix_GetError()};
    }
    // Mix_LoadWAV() has converted the sound to the output format, so its size gives its time:
    // 352800 bytes at 176400 a second last 2 seconds.
    const double length = chunk->alen / bytesPerSecond_;
    clips_.push_back({std::move(chunk), length});
    // The handle is the clip's place plus one, so the first clip gets 1. Clips stay in the list
    // until the destructor, which keeps handles valid.
    return {static_cast<AudioClipData>(clips_.size()), length, {}};
}

AudioVoice SdlAudioDevice::Play(AudioClipData clip, bool loop, float volume) {
    // Clips without length are turned away because EndLoop() and Position() take a remainder by
    // the length.
    if (clip == NO_CLIP_DATA || clip > clips_.size() || clips_[clip - 1].length <= 0.0) {
        return {};
    }
    const int picked = PickChannel(loop, [](int at) { return Mix_Playing(at) == 0; });
    if (picked < 0) {
        return {};
    }
    const Clip& played = clips_[clip - 1];
    // Cleared before the sound starts, since from then on the mixer's thread adds to it. The
    // effect is registered for each play because SDL_mixer drops a channel's effects when its
    // sound ends.
    bytesPlayed_[picked].store(0, std::memory_order_relaxed);
    if (Mix_RegisterEffect(picked, CountMixedBytes, nullptr, &bytesPlayed_[picked]) == 0) {
        Log::WarningOnce(std::string("Sound positions are not tracked: ") + Mix_GetError());
    }
    // Started silent when all sound is held, so nothing slips out before the pause lands.
    Mix_Volume(picked, allPaused_ ? 0 : MixerVolume(ClampVolume(volume)));
    if (Mix_PlayChannel(picked, played.chunk.get(), loop ? -1 : 0) < 0) {
        Log::WarningOnce(std::string("A sound could not be started: ") + Mix_GetError());
        return {};
    }
    if (allPaused_) {
        Mix_Pause(picked);
        Mix_Volume(picked, MixerVolume(ClampVolume(volume)));
    }
    Channel& channel = channels_[picked];
    // After voice {3, 7}, the next sound on channel 3 gets {3, 8}, and Find() no longer accepts
    // the first.
    channel = {channel.generation + 1, loop, loop, false, played.length};
    return {picked, channel.generation};
}

void SdlAudioDevice::Stop(AudioVoice voice) {
    if (Sounds(voice)) {
        Mix_HaltChannel(voice.channel);
    }
}

void SdlAudioDevice::Pause(AudioVoice voice) {
    if (Channel* channel = Find(voice); channel != nullptr && Sounds(voice)) {
        channel->paused = true;
        Mix_Pause(voice.channel);
    }
}

void SdlAudioDevice::Resume(AudioVoice voice) {
    if (Channel* channel = Find(voice); channel != nullptr && Sounds(voice)) {
        channel->paused = false;
        // While all sound is held only the flag changes; SetAllPaused(false) then resumes the
        // channel.
        if (!allPaused_) {
            Mix_Resume(voice.channel);
        }
    }
}

void SdlAudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (Sounds(voice)) {
        Mix_Volume(voice.channel, MixerVolume(ClampVolume(volume)));
    }
}

void SdlAudioDevice::EndLoop(AudioVoice voice) {
    Channel* channel = Find(voice);
    if (channel == nullptr || !channel->loop || !Sounds(voice)) {
        return;
    }
    // Only loop is cleared: wraps stays set so that Position() keeps folding the total, and a
    // second call returns early.
    channel->loop = false;
    // A 2 second loop that has played 5 seconds is 1 second into its third pass, so 1 second is
    // left and the channel expires in 1000 ms.
    const double left = channel->length - std::fmod(Played(voice.channel), channel->length);
    // The mixer counts the time left in milliseconds, pauses included; 0 would mean never.
    Mix_ExpireChannel(voice.channel, std::max(1, static_cast<int>(std::ceil(left * 1000.0))));
}

VoiceState SdlAudioDevice::State(AudioVoice voice) const {
    const Channel* channel = Find(voice);
    if (channel == nullptr || !Sounds(voice)) {
        return VoiceState::Stopped;
    }
    return channel->paused ? VoiceState::Paused : VoiceState::Playing;
}

double SdlAudioDevice::Position(AudioVoice voice) const {
    const Channel* channel = Find(voice);
    if (channel == nullptr || !Sounds(voice)) {
        return 0.0;
    }
    const double played = Played(voice.channel);
    // The counter runs on over every pass of a loop, so it is folded into one length; a single
    // play is capped at its end instead.
    return channel->wraps ? std::fmod(played, channel->length) : std::min(played, channel->length);
}

void SdlAudioDevice::SetAllPaused(bool paused) {
    allPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    for (int at = 0; at < CHANNELS; ++at) {
        // Voices paused on their own stay paused when the general hold ends.
        if (!channels_[at].paused) {
            Mix_Resume(at);
        }
    }
}

const SdlAudioDevice::Channel* SdlAudioDevice::Find(AudioVoice voice) const {
    // Generation 0 is that of a channel that has played nothing yet, so it must not match.
    if (voice.channel < 0 || voice.channel >= CHANNELS || voice.generation == 0) {
        return nullptr;
    }
    const Channel& channel = channels_[voice.channel];
    return channel.generation == voice.generation ? &channel : nullptr;
}

SdlAudioDevice::Channel* SdlAudioDevice::Find(AudioVoice voice) {
    return const_cast<Channel*>(std::as_const(*this).Find(voice));
}

bool SdlAudioDevice::Sounds(AudioVoice voice) const {
    // Mix_Playing() counts paused channels too, so a paused voice still sounds in this sense and
    // can be resumed or stopped.
    return Find(voice) != nullptr && Mix_Playing(voice.channel) != 0;
}

double SdlAudioDevice::Played(int channel) const {
    return static_cast<double>(bytesPlayed_[channel].load(std::memory_order_relaxed)) /
           bytesPerSecond_;
}

}  // namespace engine
