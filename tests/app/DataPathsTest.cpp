/*
 * Checks how DataPaths::Resolve turns launch options and environment variables into folders and
 * files, and how CreateDataFolder makes the data folder on disk. Resolve reads variables through a
 * function it is handed, so the tests pass FakeEnvironment with a small map and the real
 * environment plays no part. An option wins over an XDG variable, which wins over the default
 * below HOME. When neither leads to an absolute folder, Resolve gives nothing and fills the error
 * text. Only the creation tests touch the disk, inside a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/DataPaths.h"
#include "app/TempFolder.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

using Variables = std::map<std::string, std::string>;

// The map is captured by value, so the returned function stays usable after the argument is gone,
// as with the temporaries the tests pass in.
DataPaths::Environment FakeEnvironment(Variables variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) {
            // No value means the variable is not set at all.
            return std::nullopt;
        }
        // A variable set to nothing comes back as an empty string and not as nullopt. The row
        // "emptyXdgMeansUnset" needs that difference, since it checks that Resolve treats both
        // alike.
        return found->second;
    };
}

struct PathsCase {
    const char* title;
    Variables variables;
    // Empty when the flag was not given; the same holds for configFile.
    std::optional<fs::path> dataDir;
    std::optional<fs::path> configFile;
    fs::path expectedData;
    fs::path expectedConfig;
};

void PrintTo(const PathsCase& given, std::ostream* out) {
    *out << given.title;
}

class DataPathsFromEnvironment : public testing::TestWithParam<PathsCase> {};

TEST_P(DataPathsFromEnvironment, FollowsXdgRulesAndOverrides) {
    const PathsCase& given = GetParam();
    LaunchOptions options;
    options.dataDir = given.dataDir;
    options.configFile = given.configFile;
    std::string error;
    std::optional<DataPaths> paths =
        DataPaths::Resolve(options, FakeEnvironment(given.variables), error);
    // Fatal, because the paths are dereferenced next.
    ASSERT_TRUE(paths.has_value()) << error;
    EXPECT_EQ(paths->DataFolder(), given.expectedData);
    EXPECT_EQ(paths->ConfigFile(), given.expectedConfig);
}

// An XDG folder gets the game's name appended, so "/d" becomes "/d/gillwick", while an override is
// taken as it stands: "/portable/data" stays "/portable/data". A relative or empty XDG value falls
// back to HOME. The row "overridesNeedNoHome" has no variables at all, so HOME may be required
// only for a path that no option gives.
INSTANTIATE_TEST_SUITE_P(
    Table, DataPathsFromEnvironment,
    testing::Values(
        PathsCase{"homeOnly",
                  {{"HOME", "/home/ann"}},
                  {},
                  {},
                  "/home/ann/.local/share/gillwick",
                  "/home/ann/.config/gillwick/settings.toml"},
        PathsCase{"xdgVariables",
                  {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
                  {},
                  {},
                  "/d/gillwick",
                  "/c/gillwick/settings.toml"},
        PathsCase{"emptyXdgMeansUnset",
                  {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
                  {},
                  {},
                  "/home/ann/.local/share/gillwick",
                  "/home/ann/.config/gillwick/settings.toml"},
        PathsCase{"relativeXdgIgnored",
                  {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "cfg"}},
                  {},
                  {},
                  "/home/ann/.local/share/gillwick",
                  "/home/ann/.config/gillwick/settings.toml"},
        PathsCase{"overridesWin",
                  {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}},
                  fs::path("/portable/data"),
                  fs::path("/portable/my.toml"),
                  "/portable/data",
                  "/portable/my.toml"},
        PathsCase{"overridesNeedNoHome",
                  {},
                  fs::path("/portable/data"),
                  fs::path("/portable/my.toml"),
                  "/portable/data",
                  "/portable/my.toml"}),
    [](const testing::TestParamInfo<PathsCase>& info) { return info.param.title; });

TEST(DataPaths, FilesLiveInTheDataFolder) {
    LaunchOptions options;
    options.dataDir = "/srv/g";
    std::string error;
    // HOME is still needed here: only the data folder is overridden, and the settings file has to
    // come from somewhere.
    auto paths = DataPaths::Resolve(options, FakeEnvironment({{"HOME", "/h"}}), error);
    ASSERT_TRUE(paths.has_value()) << error;
    EXPECT_EQ(paths->SaveDatabase(), "/srv/g/save.db");
    EXPECT_EQ(paths->LogFile(), "/srv/g/gillwick.log");
    EXPECT_EQ(paths->ScreenshotsFolder(), "/srv/g/screenshots");
    EXPECT_EQ(paths->AnalyticsFile(), "/srv/g/analytics.jsonl");
}

TEST(DataPaths, RelativeOverridesAreMadeAbsolute) {
    LaunchOptions options;
    options.dataDir = "run/data";
    options.configFile = "run/settings.toml";
    options.assetsDir = "my-assets";
    std::string error;
    // An empty environment is enough, as both the data folder and the settings file are given.
    auto paths = DataPaths::Resolve(options, FakeEnvironment({}), error);
    ASSERT_TRUE(paths.has_value()) << error;
    // Relative options count from the working folder, so with /w as that folder "run/data" becomes
    // "/w/run/data". The test relies on the working folder staying the same between Resolve and
    // this line.
    EXPECT_EQ(paths->DataFolder(), fs::current_path() / "run/data");
    EXPECT_EQ(paths->ConfigFile(), fs::current_path() / "run/settings.toml");
    EXPECT_EQ(paths->AssetsFolder(), fs::current_path() / "my-assets");
}

TEST(DataPaths, AssetsDefaultToTheBuiltInFolder) {
    std::string error;
    auto paths = DataPaths::Resolve({}, FakeEnvironment({{"HOME", "/h"}}), error);
    ASSERT_TRUE(paths.has_value()) << error;
    // The macro must name the same folder that the tested code has built in, or this fails without
    // any change in Resolve.
    EXPECT_EQ(paths->AssetsFolder(), fs::path(GILLWICK_TEST_ASSETS_DIR));
}

TEST(DataPaths, WithoutHomeTheMessageNamesWhatIsMissing) {
    struct Case {
        LaunchOptions options;
        Variables variables;
        const char* variable;
        const char* flag;
    };
    LaunchOptions dataOnly;
    dataOnly.dataDir = "/d";
    // The first row lacks everything, and the second shows that a relative HOME is as good as
    // none. In the last two the data folder is settled, once by the option and once by
    // XDG_DATA_HOME, so the message must move on to the settings file and name XDG_CONFIG_HOME and
    // --config.
    const Case cases[] = {
        {{}, {}, "XDG_DATA_HOME", "--data-dir"},
        {{}, {{"HOME", "relative/home"}}, "XDG_DATA_HOME", "--data-dir"},
        {dataOnly, {}, "XDG_CONFIG_HOME", "--config"},
        {{}, {{"XDG_DATA_HOME", "/d"}}, "XDG_CONFIG_HOME", "--config"},
    };
    for (const Case& given : cases) {
        // Fresh for each row, so text left by an earlier failure cannot satisfy the searches
        // below.
        std::string error;
        EXPECT_FALSE(
            DataPaths::Resolve(given.options, FakeEnvironment(given.variables), error).has_value());
        EXPECT_NE(error.find(given.variable), std::string::npos) << error;
        EXPECT_NE(error.find("HOME"), std::string::npos) << error;
        EXPECT_NE(error.find(given.flag), std::string::npos) << error;
    }
}

class DataFolderCreation : public testing::Test {
  protected:
    // Gives both overrides, so Resolve needs nothing from the empty environment and its result can
    // be dereferenced without a check.
    DataPaths PathsFor(const fs::path& dataFolder) {
        LaunchOptions options;
        options.dataDir = dataFolder;
        options.configFile = temp.Path() / "settings.toml";
        std::string error;
        return *DataPaths::Resolve(options, FakeEnvironment({}), error);
    }

    // googletest builds a new fixture for each test, so each one gets its own folder.
    test::TempFolder temp;
};

TEST_F(DataFolderCreation, MakesMissingParentsAndAcceptsAnExistingFolder) {
    // "a", "b" and "gillwick" are all missing, so one call has to make three levels.
    DataPaths paths = PathsFor(temp.Path() / "a" / "b" / "gillwick");
    std::string error;
    ASSERT_TRUE(paths.CreateDataFolder(error)) << error;
    EXPECT_TRUE(fs::is_directory(paths.DataFolder()));
    // The second call finds the folder in place and must still succeed, as it would on every later
    // start.
    EXPECT_TRUE(paths.CreateDataFolder(error)) << error;
}

TEST_F(DataFolderCreation, FailsClearlyWhenAFileIsInTheWay) {
    fs::path blocker = temp.Write("blocker", "not a folder");
    // The file stands once where the data folder itself should be and once where its parent should
    // be. Both must fail with the full path in the message.
    for (const fs::path& folder : {blocker, blocker / "gillwick"}) {
        DataPaths paths = PathsFor(folder);
        std::string error;
        EXPECT_FALSE(paths.CreateDataFolder(error));
        EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gillwick::app
