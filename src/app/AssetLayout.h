#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gillwick::app {

// Where a game binary finds its assets (art, levels, language tables) and the sounds the build
// synthesised. The binary in the build folder reads the source tree's assets and the build
// folder's sounds; an installed binary finds both in one folder, compiled in from the install
// prefix, and looks first beside itself, so that an install moved elsewhere as a whole still
// finds its own assets. --assets replaces the assets folder, never the sounds.
class AssetLayout {
  public:
    struct Folders {
        std::filesystem::path assets;
        std::filesystem::path generated;
        // Every assets folder tried, in order, for the message when none can be used.
        std::vector<std::filesystem::path> tried;
    };

    // The build folder's layout, as compiled into the game's library.
    static AssetLayout BuildTree();
    // An installed binary's layout: besideBinary is relative to the binary's folder.
    static AssetLayout Installed(std::filesystem::path compiledIn,
                                 std::filesystem::path besideBinary,
                                 std::filesystem::path binaryFolder);
    // The folder of the running binary, or empty when the system cannot tell.
    static std::filesystem::path RunningBinaryFolder();

    // The folders to use, given the --assets flag (already absolute) when there is one.
    Folders Locate(const std::optional<std::filesystem::path>& assetsFlag) const;

    // False, with a message naming the folders it looked in, when the assets folder cannot be
    // read: the game cannot start without its levels.
    static bool CheckReadable(const Folders& folders, std::string& error);

  private:
    std::filesystem::path assets_;
    std::filesystem::path generated_;
    std::optional<std::filesystem::path> beside_;
};

}  // namespace gillwick::app
