/*
 * Decides where the game's files live and makes the data folder on request. Resolve settles the
 * data folder, the settings file and the assets in turn, taking a flag before the environment, and
 * stops at the first of the two base folders it cannot derive. It reads variables only through the
 * function passed in, so a caller can supply an environment of its own. Resolve creates nothing on
 * disk; that is left to CreateDataFolder.
 */
#include "app/DataPaths.h"

#include <cstdlib>
#include <system_error>

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

// A base folder from an XDG variable, or HOME plus the usual fallback. Relative values are
// ignored, as the XDG rules ask.
std::optional<fs::path> BaseFolder(const DataPaths::Environment& environment,
                                   const std::string& variable, const fs::path& homeFallback) {
    // An empty variable counts as unset, just like a relative one.
    auto absoluteValue = [&environment](const std::string& name) -> std::optional<fs::path> {
        std::optional<std::string> value = environment(name);
        if (!value || value->empty() || !fs::path(*value).is_absolute()) {
            return std::nullopt;
        }
        return fs::path(*value);
    };
    if (auto base = absoluteValue(variable)) {
        return base;
    }
    // With HOME at "/home/a" and XDG_DATA_HOME unset or set to "data", the base becomes
    // "/home/a/.local/share".
    if (auto home = absoluteValue("HOME")) {
        return *home / homeFallback;
    }
    return std::nullopt;
}

// Folders given on the command line are taken from where the game was started, once, so that
// nothing later depends on the working directory.
fs::path Absolute(const fs::path& path) {
    std::error_code code;
    fs::path absolute = fs::absolute(path, code);
    // If the system cannot make the path absolute, it is kept as given, and the error shows up
    // when the path is used.
    return code ? path : absolute;
}

std::string NoBaseFolder(const std::string& variable, const std::string& flag) {
    return "cannot tell where the game's files go: neither " + variable +
           " nor HOME is set to an absolute folder; use " + flag;
}

}  // namespace

DataPaths::Environment DataPaths::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        // Copied into a string because the buffer behind getenv may change with a later change to
        // the environment.
        return std::string(value);
    };
}

std::optional<DataPaths> DataPaths::Resolve(const LaunchOptions& options,
                                            const Environment& environment, std::string& error,
                                            const AssetLayout& layout) {
    DataPaths paths;
    // A flag skips the environment lookup altogether, so with both --data-dir and --config given,
    // HOME need not be set.
    if (options.dataDir) {
        paths.dataFolder = Absolute(*options.dataDir);
    } else if (auto base = BaseFolder(environment, "XDG_DATA_HOME", ".local/share")) {
        paths.dataFolder = *base / "gillwick";
    } else {
        error = NoBaseFolder("XDG_DATA_HOME", "--data-dir");
        return std::nullopt;
    }
    if (options.configFile) {
        paths.configFile = Absolute(*options.configFile);
    } else if (auto base = BaseFolder(environment, "XDG_CONFIG_HOME", ".config")) {
        paths.configFile = *base / "gillwick" / "settings.toml";
    } else {
        error = NoBaseFolder("XDG_CONFIG_HOME", "--config");
        return std::nullopt;
    }
    std::optional<fs::path> assetsFlag;
    if (options.assetsDir) {
        assetsFlag = Absolute(*options.assetsDir);
    }
    // This does not report a missing assets folder; AssetLayout::CheckReadable does, using the
    // folders stored here.
    paths.assets = layout.Locate(assetsFlag);
    return paths;
}

bool DataPaths::CreateDataFolder(std::string& error) const {
    std::error_code code;
    // A folder that already exists is no error, so calling this on each start is fine.
    fs::create_directories(dataFolder, code);
    if (code) {
        error = "cannot create the data folder " + dataFolder.string() + ": " + code.message();
        return false;
    }
    if (!fs::is_directory(dataFolder, code)) {
        error = "cannot use " + dataFolder.string() + " as the data folder: it is not a folder";
        return false;
    }
    return true;
}

}  // namespace gillwick::app
