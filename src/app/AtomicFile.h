#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gillwick::app {

// Replaces a file's contents all at once: a reader (or a crash halfway) sees the old file or
// the new one, never a torn mix.
class AtomicFile {
  public:
    // Writes text to a temporary file beside path, flushes it to the disk and renames it over
    // path. False, with a message naming path and the reason, on any failure; the temporary
    // file is removed then and an existing file at path is left as it was.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string& error);
};

}  // namespace gillwick::app
