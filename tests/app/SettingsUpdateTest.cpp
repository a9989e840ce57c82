/*
 * Checks the editing of one section of a settings file while the rest of its text stays as the
 * player wrote it. Apply works on text alone and returns nothing when it refuses an edit; Write
 * does the same on a file and reports failure through its result and an error string. The tests
 * feed the same set of values to both and compare the text, or parse it again with Settings.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/Settings.h"
#include "app/SettingsUpdate.h"
#include "app/TempFolder.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

// The values are ready TOML source, so a string brings its own quotes and a number has none.
// Height and y are left out so that the tests can see unlisted keys stay untouched.
const SettingsUpdate::Values PLACE = {{"mode", "\"fullscreen\""}, {"width", "1600"}, {"x", "-40"}};

TEST(SettingsUpdate, TheDefaultFileKeepsEveryCommentAndReadsTheNewValues) {
    std::string before = Settings::DefaultFileText();
    std::optional<std::string> after = SettingsUpdate::Apply(before, "window", PLACE);
    ASSERT_TRUE(after.has_value());
    std::size_t from = 0;
    // Walks the old text line by line. The default text must end in a newline, since from = end +
    // 1 is what reaches before.size() and ends the loop.
    while (from < before.size()) {
        std::size_t end = before.find('\n', from);
        std::string line = before.substr(from, end - from);
        if (line.starts_with('#')) {
            // The added newline ties the match to the end of a line, so a comment that had gained
            // extra text behind it would fail.
            EXPECT_NE(after->find(line + "\n"), std::string::npos) << line;
        }
        from = end + 1;
    }
    Settings read = Settings::Parse(*after, "settings.toml");
    EXPECT_EQ(read.window.mode, Settings::WindowMode::Fullscreen);
    EXPECT_EQ(read.window.width, 1600);
    EXPECT_EQ(read.window.height, Settings{}.window.height);
    EXPECT_EQ(read.window.x, -40);
    EXPECT_FALSE(read.window.y.has_value());
    EXPECT_EQ(read.keys, Settings::DefaultKeys());
}

struct EditCase {
    const char* title;
    const char* before;
    const char* after;
};

void PrintTo(const EditCase& given, std::ostream* out) {
    *out << given.title;
}

class SettingsUpdateEdits : public testing::TestWithParam<EditCase> {};

TEST_P(SettingsUpdateEdits, ChangesOnlyTheKeysLines) {
    std::optional<std::string> after = SettingsUpdate::Apply(GetParam().before, "window", PLACE);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, GetParam().after);
}

// In the third case the width line is rewritten in place and loses its indentation and its "#
// narrow". The missing mode and x go in after height, the section's last key, and before the blank
// line, so "# keys next" stays with the section below it.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsUpdateEdits,
    testing::Values(
        EditCase{"emptyFile", "", "[window]\nmode = \"fullscreen\"\nwidth = 1600\nx = -40\n"},
        EditCase{"noSection", "[game]\nlanguage = \"ru\"",
                 "[game]\nlanguage = \"ru\"\n\n[window]\nmode = \"fullscreen\"\nwidth = "
                 "1600\nx = -40\n"},
        EditCase{"keysReplacedAndAddedAfterTheLastKey",
                 "[window] # mine\n  width   =   800 # narrow\nheight = 600\n\n# keys next\n"
                 "[keys]\nup = \"W\"\n",
                 "[window] # mine\nwidth = 1600\nheight = 600\nmode = \"fullscreen\"\nx = -40\n"
                 "\n# keys next\n[keys]\nup = \"W\"\n"},
        EditCase{"sameKeyNamesElsewhereStay", "[other]\nwidth = 5\n[window]\nmode = \"windowed\"\n",
                 "[other]\nwidth = 5\n[window]\nmode = \"fullscreen\"\nwidth = 1600\nx = -40\n"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.title; });

TEST(SettingsUpdate, LeavesAloneWhatItCannotEditWithoutBreakingIt) {
    for (const char* text : {
             "[window\nwidth = 800\n",            // not TOML
             "window.width = 800\n",              // a dotted key
             "window = { width = 800 }\n",        // an inline table
             "window = 3\n",                      // not a section at all
             "[window]\nwidth = [\n  800,\n]\n",  // a value over several lines
             "[window]\nwidth = \"\"\"\n800\n\"\"\"\n",
         }) {
        // An empty result means refused, as opposed to a text returned unchanged.
        EXPECT_FALSE(SettingsUpdate::Apply(text, "window", PLACE).has_value()) << text;
    }
}

TEST(SettingsUpdate, WritesTheFileWholeAndOnlyWhenSomethingChanged) {
    test::TempFolder temp;
    std::string error;
    EXPECT_FALSE(SettingsUpdate::Write(temp.Path() / "missing.toml", "window", PLACE, error));
    EXPECT_NE(error.find("missing.toml"), std::string::npos) << error;

    fs::path file = temp.Write("settings.toml", "[window]\nwidth = 800\n");
    ASSERT_TRUE(SettingsUpdate::Write(file, "window", PLACE, error)) << error;
    EXPECT_EQ(test::TempFolder::Read(file),
              "[window]\nwidth = 1600\nmode = \"fullscreen\"\nx = -40\n");

    // The file already holds these values, so Write must report success without touching it. With
    // the time set back an hour, a rewrite would show.
    fs::file_time_type written = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, written);
    ASSERT_TRUE(SettingsUpdate::Write(file, "window", PLACE, error)) << error;
    EXPECT_EQ(fs::last_write_time(file), written);

    fs::path broken = temp.Write("broken.toml", "window = 3\n");
    EXPECT_FALSE(SettingsUpdate::Write(broken, "window", PLACE, error));
    EXPECT_NE(error.find("broken.toml"), std::string::npos) << error;
    // A refused edit must leave the file's content as it was.
    EXPECT_EQ(test::TempFolder::Read(broken), "window = 3\n");
}

}  // namespace
}  // namespace gillwick::app
