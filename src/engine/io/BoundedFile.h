#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Every file the game reads comes through here first. What is not a plain file (a folder, a
// device such as /dev/zero, a link that leads nowhere or to itself) or is larger than its kind
// of file can reasonably be is refused with a reason, so a bad file costs a message instead of
// an abort or a read that never ends. Nothing here throws.
class BoundedFile {
  public:
    // The largest file of each kind, several times the largest the game ships.
    // Level files, language tables, settings, input scripts and sound recipes.
    static constexpr std::uintmax_t TEXT_LIMIT = 4u << 20u;
    // SVG art.
    static constexpr std::uintmax_t PICTURE_LIMIT = 16u << 20u;
    // Synthesised WAV clips; the longest tune is under 5 MB.
    static constexpr std::uintmax_t SOUND_LIMIT = 64u << 20u;

    // Nothing when the file may be read; else why not ("is a folder, not a file").
    static std::optional<std::string> Check(const std::filesystem::path& file,
                                            std::uintmax_t limit);
    // The whole file, or nothing with the reason in error. A file that grows past the limit
    // while it is read is refused too.
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               std::uintmax_t limit, std::string& error);
};

}  // namespace engine
