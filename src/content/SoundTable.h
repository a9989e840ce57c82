#pragma once

#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace gillwick {
class SoundManager;
}

namespace gillwick::content {

// Which synthesised clip (assets/sounds/<name>.json, rendered to <name>.wav at build time)
// fills each clip of the sound manager.
class SoundTable {
  public:
    struct Entry {
        std::string_view clip;
        engine::AudioClip* SoundManager::*field;
    };

    // Every single clip, in the order the sound manager declares them.
    static const std::vector<Entry>& Clips();
    // The eat sounds, in list order.
    static const std::vector<std::string_view>& EatClips();

    // Loads every clip into the sound manager.
    static void Fill(SoundManager& manager);
};

}  // namespace gillwick::content
