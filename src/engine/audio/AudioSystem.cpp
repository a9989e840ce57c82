/*
 * Owns the current device and one clip per normalized path, and tracks the enabled sources, which
 * add and remove themselves. LoadData serves both the first load and the reload after a device
 * change, so both get the same file check and error report. Installing a device stops the sources
 * on the old one, then carries the pause over and rebinds the clips in place.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/io/BoundedFile.h"
#include "engine/log/Log.h"

namespace engine {

AudioSystem::AudioSystem()
    : device_(std::make_unique<HeadlessAudioDevice>(
          [] { return Runtime::Exists() ? Runtime::Current().time().unscaledTime : 0.0; })) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::InstallDevice(std::unique_ptr<AudioDevice> device) {
    if (device == nullptr) {
        Log::Error("No audio device was given to install; the current one stays");
        return;
    }
    // Stopping may remove the source from the list.
    std::vector<AudioSource*> playing = sources_;
    // Must happen before the old device goes: a voice kept as channel 4, generation 1 could match
    // an unrelated sound on the new one.
    for (AudioSource* source : playing) {
        source->Stop();
    }
    device_ = std::move(device);
    device_->SetAllPaused(paused_);
    for (auto& [path, clip] : clips_) {
        // A clip that was already silent had its failure reported then, so it is retried without a
        // second report.
        clip->Rebind(LoadData(path, !clip->IsSilent()));
    }
}

AudioClip* AudioSystem::Load(const std::filesystem::path& path) {
    // Normalizing is purely textual: "a/../b.wav" and "b.wav" share a clip, but a link to the same
    // file gets its own.
    const std::filesystem::path key = path.lexically_normal();
    auto found = clips_.find(key);
    if (found == clips_.end()) {
        auto clip = std::make_unique<AudioClip>(key, LoadData(key, true));
        found = clips_.emplace(key, std::move(clip)).first;
    }
    return found->second.get();
}

LoadedClipData AudioSystem::LoadData(const std::filesystem::path& path, bool reportFailure) {
    // The mixer reads whatever the path gives, and a link to /dev/zero never ends.
    std::optional<std::string> refused = BoundedFile::Check(path, BoundedFile::SOUND_LIMIT);
    LoadedClipData loaded =
        refused ? LoadedClipData{NO_CLIP_DATA, 0.0, "it " + *refused} : device_->Load(path);
    if (loaded.data == NO_CLIP_DATA && reportFailure) {
        Log::Error("Sound file '" + path.string() + "' could not be loaded (" + loaded.error +
                   "); it plays as silence");
    }
    return loaded;
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    device_->SetAllPaused(paused);
}

void AudioSystem::Add(AudioSource& source) {
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

}  // namespace engine
