/*
 * Holds what a device loaded for one file; construction and later device changes both go through
 * Rebind, so samples and length change together.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioClip* AudioClip::Load(const std::filesystem::path& path) {
    return Runtime::Current().Service<AudioSystem>().Load(path);
}

AudioClip::AudioClip(std::filesystem::path path, LoadedClipData loaded)
    : path_(std::move(path)), name_(path_.stem().string()) {
    Rebind(std::move(loaded));
}

void AudioClip::Rebind(LoadedClipData loaded) {
    data_ = loaded.data;
    // Silence reports 0 whatever length the load gave.
    length_ = loaded.data == NO_CLIP_DATA ? 0.0 : loaded.length;
}

}  // namespace engine
