/*
 * Works out which folders the game reads its assets and generated sounds from, and explains an
 * assets folder that cannot be used. A layout holds the candidate paths, and Locate turns them
 * into the folders to use without reporting failure: a folder beside the binary comes before the
 * compiled-in one, and the flag overrides the assets last. CheckReadable then tests only the
 * chosen folder and takes the tried list for its message.
 */
#include "app/AssetLayout.h"

#include <system_error>

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

// An assets folder counts when its level files can be listed: they are read first, and a
// folder without them is not the game's.
bool CanListLevels(const fs::path& assets, std::string& reason) {
    std::error_code code;
    fs::path levels = assets / "levels";
    if (!fs::exists(assets, code)) {
        reason = "it does not exist";
        return false;
    }
    if (!fs::is_directory(levels, code)) {
        reason = "it has no levels folder";
        return false;
    }
    // Opening the listing is the real test: a levels folder that exists but denies reading passes
    // the checks above and fails here.
    fs::directory_iterator listing(levels, code);
    if (code) {
        reason = "its levels folder cannot be read: " + code.message();
        return false;
    }
    return true;
}

}  // namespace

AssetLayout AssetLayout::BuildTree() {
    AssetLayout layout;
    layout.assets_ = GILLWICK_ASSETS_DIR;
    layout.generated_ = GILLWICK_GENERATED_DIR;
    return layout;
}

AssetLayout AssetLayout::Installed(fs::path compiledIn, fs::path besideBinary,
                                   fs::path binaryFolder) {
    AssetLayout layout;
    // This has to be a copy, because the next line moves compiledIn away.
    layout.assets_ = compiledIn;
    layout.generated_ = std::move(compiledIn);
    // Without this check an empty binaryFolder would leave besideBinary relative to the working
    // directory.
    if (!binaryFolder.empty()) {
        layout.beside_ = (std::move(binaryFolder) / besideBinary).lexically_normal();
    }
    return layout;
}

fs::path AssetLayout::RunningBinaryFolder() {
    std::error_code code;
    fs::path binary = fs::read_symlink("/proc/self/exe", code);
    return code ? fs::path() : binary.parent_path();
}

AssetLayout::Folders AssetLayout::Locate(const std::optional<fs::path>& assetsFlag) const {
    Folders found{assets_, generated_, {}};
    std::error_code code;
    if (beside_ && fs::is_directory(*beside_, code)) {
        found.assets = *beside_;
        found.generated = *beside_;
        found.tried = {*beside_};
    } else if (beside_ && *beside_ != assets_) {
        // The folder beside the binary is missing, so both are listed for the message; equal paths
        // are listed once.
        found.tried = {*beside_, assets_};
    } else {
        found.tried = {assets_};
    }
    // Comes last so that the flag wins, while generated keeps the choice made above.
    if (assetsFlag) {
        found.assets = *assetsFlag;
        found.tried = {*assetsFlag};
    }
    return found;
}

bool AssetLayout::CheckReadable(const Folders& folders, std::string& error) {
    std::string reason;
    if (CanListLevels(folders.assets, reason)) {
        return true;
    }
    error = "cannot find the game's assets: " + folders.assets.string() + " is not usable (" +
            reason + ")";
    for (const fs::path& folder : folders.tried) {
        if (folder != folders.assets) {
            error += "; also looked in " + folder.string();
        }
    }
    error += ". Reinstall the game, or name the assets folder with --assets DIR.";
    return false;
}

}  // namespace gillwick::app
