/*
 * Checks how DesktopSettingsFile writes single choices into a settings file that the player may
 * have edited by hand. Each case writes a file, makes one or more choices through the object and
 * compares the whole file byte for byte, so a lost comment or a moved line shows up. Warnings are
 * caught through the log's sink, which is shared by the process and therefore has to be set before
 * the object is made and taken away again before the test ends. A last test covers a file that
 * does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/DesktopSettingsFile.h"
#include "app/TempFolder.h"
#include "engine/log/Log.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The settings window's choices reach the file as single lines; the player's own lines stay,
// and a file that cannot be edited safely is left as it is while the choice holds for the run.
TEST(DesktopSettingsFileTest, ChoicesChangeOnlyTheirLinesOrLeaveABrokenFileAlone) {
    struct Case {
        const char* name;
        const char* before;
        std::function<void(DesktopSettingsFile&)> choose;
        const char* after;  // null: the file is left as it was, and that is logged
    };
    // A replaced line loses the comment behind its value, as "# the fish's trick" does, while
    // comment lines of their own stay. A missing key goes to the end of its section, and a missing
    // section goes to the end of the file after an empty line. Choosing "en" again writes nothing,
    // since the object was made with "en".
    const Case cases[] = {
        {"a key with a space in its name",
         "# mine\n[keys]\nability = \"Space\" # the fish's trick\npause = \"P\"\n",
         [](DesktopSettingsFile& file) {
             // "ability" is in the file already and is replaced; "up" is not and is added.
             file.SaveKeys({{"ability", engine::KeyCode::LeftShift}, {"up", engine::KeyCode::W}});
         },
         "# mine\n[keys]\nability = \"Left Shift\"\npause = \"P\"\nup = \"W\"\n"},
        {"the language, in a section that is not there yet", "[ads]\nfill_rate = 0.5\n",
         [](DesktopSettingsFile& file) { file.SaveLanguage("ru"); },
         "[ads]\nfill_rate = 0.5\n\n[game]\nlanguage = \"ru\"\n"},
        {"the language the file already has", "[ads]\nfill_rate = 0.5\n",
         [](DesktopSettingsFile& file) { file.SaveLanguage("en"); }, "[ads]\nfill_rate = 0.5\n"},
        {"reduced motion and the window's mode",
         "[game]\nlanguage = \"en\"\n[window]\nwidth = 1024\n",
         [](DesktopSettingsFile& file) {
             file.SetReduceMotion(true);
             file.SetFullscreen(true);
         },
         "[game]\nlanguage = \"en\"\nreduce_motion = true\n[window]\nwidth = 1024\nmode = "
         "\"fullscreen\"\n"},
        {"a file that is not TOML", "[keys\nability = \"Space\"\n",
         [](DesktopSettingsFile& file) {
             // The bracket of "[keys" is not closed, so the file cannot be parsed and must stay
             // untouched.
             file.SaveKeys({{"ability", engine::KeyCode::P}});
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const fs::path path = folder.Path() / "settings.toml";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the object below is made.
        std::ofstream(path, std::ios::binary) << c.before;
        std::vector<std::string> warnings;
        engine::Log::SetSink([&warnings](engine::Log::Level level, std::string_view text) {
            if (level == engine::Log::Level::Warning) {
                // Copies the text, since a string_view does not keep the characters it points to
                // alive.
                warnings.emplace_back(text);
            }
        });
        DesktopSettingsFile file(path, nullptr, false, false, "en");

        c.choose(file);

        // The sink refers to the local list of warnings, so it must be gone before that list is.
        engine::Log::SetSink(nullptr);
        EXPECT_EQ(Read(path), c.after != nullptr ? c.after : c.before);
        // A file that is left alone costs exactly one warning; a successful change gives none.
        EXPECT_EQ(warnings.size(), c.after != nullptr ? 0u : 1u);
        if (c.after == nullptr && !warnings.empty()) {
            EXPECT_NE(warnings[0].find(path.string()), std::string::npos) << warnings[0];
        }
    }
}

TEST(DesktopSettingsFileTest, WithoutAWindowTheChoicesStillHoldForTheRun) {
    test::TempFolder folder;
    DesktopSettingsFile file(folder.Path() / "missing.toml", nullptr, false, false, "en");
    // Swallows whatever the choices log, which is not what this test is about.
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    file.SetFullscreen(true);
    file.SetReduceMotion(true);
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(file.IsFullscreen());
    EXPECT_TRUE(file.ReduceMotion());
    EXPECT_EQ(file.KeyName(engine::KeyCode::LeftShift), "Left Shift");
    EXPECT_EQ(file.KeyName(engine::KeyCode::A), "A");
}

}  // namespace
}  // namespace gillwick::app
