#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/AssetLayout.h"
#include "app/LaunchOptions.h"

namespace gillwick::app {

// Where the game's files live. The data folder holds what the game writes (saves, log,
// screenshots, analytics) and follows the XDG base-directory rules, as does the settings file;
// --data-dir and --config move them for tests and portable installs.
class DataPaths {
  public:
    // Looks up an environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The environment of this process.
    static Environment ProcessEnvironment();

    // Fails (nullopt, with a message in error) only when a folder is neither given on the
    // command line nor derivable from XDG_DATA_HOME / XDG_CONFIG_HOME or HOME. The assets are
    // looked for where the binary's layout says, unless --assets names them.
    static std::optional<DataPaths> Resolve(const LaunchOptions& options,
                                            const Environment& environment, std::string& error,
                                            const AssetLayout& layout = AssetLayout::BuildTree());

    const std::filesystem::path& DataFolder() const { return dataFolder; }
    const std::filesystem::path& ConfigFile() const { return configFile; }
    // Art, levels, language tables and sound recipes.
    const std::filesystem::path& AssetsFolder() const { return assets.assets; }
    // Sounds synthesised at build time.
    const std::filesystem::path& GeneratedFolder() const { return assets.generated; }
    // Both, with the folders looked in, for checking that they are there.
    const AssetLayout::Folders& Assets() const { return assets; }

    std::filesystem::path SaveDatabase() const { return dataFolder / "save.db"; }
    std::filesystem::path LogFile() const { return dataFolder / "gillwick.log"; }
    // Made by whoever saves the first screenshot, so that a run without one leaves no folder.
    std::filesystem::path ScreenshotsFolder() const { return dataFolder / "screenshots"; }
    std::filesystem::path AnalyticsFile() const { return dataFolder / "analytics.jsonl"; }
    // Held by the copy of the game that plays on this data folder.
    std::filesystem::path LockFile() const { return dataFolder / "gillwick.lock"; }

    // Makes the data folder and any missing parents. False, with a message that names the
    // folder and the reason, when it cannot be made or a file is in its place.
    bool CreateDataFolder(std::string& error) const;

  private:
    std::filesystem::path dataFolder;
    std::filesystem::path configFile;
    AssetLayout::Folders assets;
};

}  // namespace gillwick::app
