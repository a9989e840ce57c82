#pragma once

#include <filesystem>
#include <string_view>

namespace gillwick::content {

// Where the running game finds its files: the assets folder (art, levels, language tables,
// sound recipes) and the folder of what the build made from them (synthesised sounds).
struct AssetFolders {
    std::filesystem::path assets;
    std::filesystem::path generated;

    std::filesystem::path Art() const { return assets / "art"; }
    std::filesystem::path Levels() const { return assets / "levels"; }
    std::filesystem::path Languages() const { return assets / "lang"; }
    // The privacy policy pages, one per language ("en.html").
    std::filesystem::path Privacy() const { return assets / "privacy"; }
    std::filesystem::path Sound(std::string_view clip) const {
        return generated / "sounds" / (std::string(clip) + ".wav");
    }

    // The folders of the running game (set once at start).
    static AssetFolders& Current();
};

}  // namespace gillwick::content
