#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A loaded sound. The audio system owns every clip for the whole run and hands out the same
// clip for the same file; the samples themselves belong to the audio device. A file that is
// missing or unreadable is reported once and gives a silent clip of length 0, so the game
// goes on without that sound.
class AudioClip {
  public:
    // Through the running engine's audio system. Never null.
    static AudioClip* Load(const std::filesystem::path& path);

    AudioClip(std::filesystem::path path, LoadedClipData loaded);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without its extension ("eat_fish_sound_1").
    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    // Seconds.
    float length() const { return static_cast<float>(length_); }
    AudioClipData data() const { return data_; }
    bool IsSilent() const { return data_ == NO_CLIP_DATA; }

  private:
    friend class AudioSystem;
    // Takes the samples a newly installed device loaded for this file.
    void Rebind(LoadedClipData loaded);

    std::filesystem::path path_;
    std::string name_;
    AudioClipData data_ = NO_CLIP_DATA;
    double length_ = 0.0;
};

}  // namespace engine
