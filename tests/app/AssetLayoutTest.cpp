/*
 * Checks where the game looks for its assets and generated files, and what it reports when a
 * folder will not do. The installed cases build a small install in a temporary folder and ask
 * Locate for the folders, with or without an assets override, while the build tree case uses the
 * real source and build folders. CheckReadable then either accepts the result or fills in an
 * error, whose text is searched for the parts a player needs.
 */
#include <gtest/gtest.h>

#include "app/AssetLayout.h"
#include "app/TempFolder.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

// An install at prefix/ with bin/ and share/gillwick/, as `cmake --install` lays it out.
class InstalledLayout : public testing::Test {
  protected:
    InstalledLayout() {
        fs::create_directories(prefix() / "bin");
        // One level file is enough, as it brings the levels folder that CheckReadable looks for.
        temp.Write("prefix/share/gillwick/levels/1-1.json", "{}");
    }

    fs::path prefix() const { return temp.Path() / "prefix"; }
    // Where the prefix the binary was built for would keep them; nothing is there.
    fs::path compiledIn() const { return temp.Path() / "usr/share/gillwick"; }
    AssetLayout Layout(const fs::path& binaryFolder) const {
        // The relative path is taken from the binary's folder: prefix/bin with ../share/gillwick
        // gives prefix/share/gillwick.
        return AssetLayout::Installed(compiledIn(), "../share/gillwick", binaryFolder);
    }

    test::TempFolder temp;
};

TEST_F(InstalledLayout, FindsTheAssetsBesideTheBinaryWhereverTheInstallWasMoved) {
    AssetLayout::Folders found = Layout(prefix() / "bin").Locate(std::nullopt);
    EXPECT_EQ(found.assets, prefix() / "share/gillwick");
    EXPECT_EQ(found.generated, prefix() / "share/gillwick");
    std::string error;
    EXPECT_TRUE(AssetLayout::CheckReadable(found, error)) << error;
}

TEST_F(InstalledLayout, WithNothingBesideTheBinaryTheCompiledInFolderIsUsedAndBothAreNamed) {
    // This folder is never created, so neither candidate exists and the compiled-in one is the
    // fallback.
    fs::path lonely = temp.Path() / "elsewhere/bin";
    AssetLayout::Folders found = Layout(lonely).Locate(std::nullopt);
    EXPECT_EQ(found.assets, compiledIn());
    EXPECT_EQ(found.generated, compiledIn());
    std::string error;
    EXPECT_FALSE(AssetLayout::CheckReadable(found, error));
    EXPECT_NE(error.find(compiledIn().string()), std::string::npos) << error;
    // The message must hold the resolved path, without the bin/.. step in it.
    EXPECT_NE(error.find((temp.Path() / "elsewhere/share/gillwick").string()), std::string::npos)
        << error;
}

TEST_F(InstalledLayout, TheAssetsFlagReplacesTheAssetsButTheInstalledSoundsStay) {
    // The folder need not exist: Locate is expected to take the override as given, and
    // CheckReadable is not called here.
    AssetLayout::Folders found = Layout(prefix() / "bin").Locate(fs::path("/my/assets"));
    EXPECT_EQ(found.assets, "/my/assets");
    EXPECT_EQ(found.generated, prefix() / "share/gillwick");
}

TEST(BuildTreeLayout, PlaysFromTheSourceAssetsAndTheBuildFoldersSounds) {
    AssetLayout::Folders found = AssetLayout::BuildTree().Locate(std::nullopt);
    EXPECT_EQ(found.assets, fs::path(GILLWICK_TEST_ASSETS_DIR));
    EXPECT_EQ(found.generated, fs::path(GILLWICK_TEST_BINARY_DIR) / "generated");
    std::string error;
    EXPECT_TRUE(AssetLayout::CheckReadable(found, error)) << error;
}

TEST(AssetCheck, AFolderThatIsNotTheGamesIsNamedWithWhatIsWrong) {
    test::TempFolder temp;
    temp.Write("no-levels/art/a.svg", "<svg/>");
    // A plain file named levels, so a check for mere existence would wrongly pass.
    temp.Write("levels-is-a-file/levels", "not a folder");
    struct Case {
        fs::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {temp.Path() / "missing", "does not exist"},
        {temp.Path() / "no-levels", "no levels folder"},
        {temp.Path() / "levels-is-a-file", "no levels folder"},
    };
    for (const Case& given : cases) {
        std::string error;
        EXPECT_FALSE(
            AssetLayout::CheckReadable({given.folder, given.folder, {given.folder}}, error));
        EXPECT_NE(error.find(given.folder.string()), std::string::npos) << error;
        EXPECT_NE(error.find(given.reason), std::string::npos) << error;
        // The message must also mention the flag with which the player can point to another
        // folder.
        EXPECT_NE(error.find("--assets"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gillwick::app
