/*
 * Runs the real game for a short time on a virtual display and checks what it leaves in the
 * settings file about its window. Each case may write a settings file first, then starts the game
 * with some flags, and parses the file again after the game has ended. Without the virtual display
 * the tests are skipped.
 */
#include <gtest/gtest.h>


#include "app/GameRun.h"
#include "app/Settings.h"
#include "app/TempFolder.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;
using Mode = Settings::WindowMode;

// A real window for a second and a half.
constexpr const char* DISPLAY = test::GameRun::VIRTUAL_DISPLAY;
constexpr const char* SHORT_RUN = "--seconds 1.5";

struct WindowCase {
    const char* title;
    // The settings file before the run; none when empty.
    const char* before;
    const char* flags;
    // The mode, size and place expected in the file after the run.
    Settings::Window after;
};

void PrintTo(const WindowCase& given, std::ostream* out) {
    *out << given.title;
}

class WindowMemory : public testing::TestWithParam<WindowCase> {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no game is started.
        if (!test::GameRun::HasVirtualDisplay()) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
        }
    }

    test::GameRun run;
};

TEST_P(WindowMemory, TheSettingsFileKeepsHowTheWindowWasAtTheEnd) {
    const WindowCase& given = GetParam();
    // An empty text means that no file is written, so the game starts without one.
    if (*given.before != '\0') {
        run.Write("settings.toml", given.before);
    }
    // The file is read only after a run that ended with exit code 0; otherwise the game's error
    // output is shown.
    ASSERT_EQ(run.Run(std::string(SHORT_RUN) + " " + given.flags, DISPLAY), 0) << run.Stderr();
    Settings read =
        Settings::Parse(test::TempFolder::Read(run.folder / "settings.toml"), "settings.toml");
    EXPECT_EQ(read.window.mode, given.after.mode);
    EXPECT_EQ(read.window.width, given.after.width);
    EXPECT_EQ(read.window.height, given.after.height);
    EXPECT_EQ(read.window.x, given.after.x);
    EXPECT_EQ(read.window.y, given.after.y);
}

// The place at x = 5000 lies beyond the 1280 wide display, so the window is centred instead: (1280
// - 640) / 2 = 320 and (720 - 360) / 2 = 180.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowMemory,
    testing::Values(
        // The window opens centred on the display: (1280 - 800) / 2, (720 - 450) / 2.
        WindowCase{"theFirstWindowIsRemembered",
                   "",
                   "--windowed 800x450",
                   {.mode = Mode::Windowed, .width = 800, .height = 450, .x = 240, .y = 135}},
        WindowCase{"aRememberedPlaceIsWhereItOpens",
                   "# my own settings\n[window]\nwidth = 900\nheight = 500\nx = 100\ny = 50\n",
                   "",
                   {.mode = Mode::Windowed, .width = 900, .height = 500, .x = 100, .y = 50}},
        WindowCase{"aPlaceOffEveryDisplayOpensCentred",
                   "[window]\nwidth = 640\nheight = 360\nx = 5000\ny = 50\n",
                   "",
                   {.mode = Mode::Windowed, .width = 640, .height = 360, .x = 320, .y = 180}},
        // Fullscreen keeps the windowed size and place for when it is switched off.
        WindowCase{"fullscreenIsRememberedWithTheWindowedPlace",
                   "[window]\nwidth = 900\nheight = 500\nx = 100\ny = 50\n",
                   "--fullscreen",
                   {.mode = Mode::Fullscreen, .width = 900, .height = 500, .x = 100, .y = 50}}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.title; });

// TEST_F works on this parameterised fixture as long as the body does not call GetParam.
TEST_F(WindowMemory, AnUnchangedWindowLeavesThePlayersFileAsItWas) {
    std::string mine =
        "# my own settings\n[window]   # where I like it\nmode = \"windowed\"\nwidth = 900\n"
        "height = 500\nx = 100\ny = 50\n";
    run.Write("settings.toml", mine);
    ASSERT_EQ(run.Run(SHORT_RUN, DISPLAY), 0) << run.Stderr();
    EXPECT_EQ(test::TempFolder::Read(run.folder / "settings.toml"), mine);
}

}  // namespace
}  // namespace gillwick::app
