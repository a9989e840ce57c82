#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gillwick::app {

// Writes a few keys of one section back into a settings file that the player may have edited,
// keeping every other line, comment and key as it was: a key already there gets its line
// replaced, a missing one is added at the end of its section, a missing section at the end of
// the file. It never writes a file it could break: a file that is not valid TOML, or whose keys
// are written in a way this does not edit (dotted keys, inline tables), is left alone.
class SettingsUpdate {
  public:
    // Key and value, the value as TOML text: "1280", "\"windowed\"".
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The text with the keys set; nullopt when the text cannot be edited safely.
    static std::optional<std::string> Apply(std::string_view text, std::string_view section,
                                            const Values& values);

    // Reads the file, applies the values and replaces the file whole. False, with a message
    // naming the file, when it cannot be read, edited safely or written.
    static bool Write(const std::filesystem::path& file, std::string_view section,
                      const Values& values, std::string& error);
};

}  // namespace gillwick::app
