#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSource;

// The engine's sound service (Runtime::Service<AudioSystem>()): the device every source plays
// on, the clips loaded so far, and the pause of all sound while the game is in the background.
// It starts on the headless device; the application installs a real one when it opens it.
class AudioSystem {
  public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return *device_; }

    // Every source stops, and the clips loaded so far are loaded again through the new device
    // (the same AudioClip objects stay valid). A null device is refused with an error.
    void InstallDevice(std::unique_ptr<AudioDevice> device);

    // The clip of this file, loaded on first use. Never null: a file that cannot be loaded is
    // reported once and gives a silent clip.
    AudioClip* Load(const std::filesystem::path& path);

    // Holds every sound where it is (background, focus lost) and lets it go on afterwards.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

  private:
    friend class AudioSource;
    // Bookkeeping of the sources enabled on active objects.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    LoadedClipData LoadData(const std::filesystem::path& path, bool reportFailure);

    std::unique_ptr<AudioDevice> device_;
    std::map<std::filesystem::path, std::unique_ptr<AudioClip>> clips_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
};

}  // namespace engine
