/*
 * Checks timed input scripts at two levels. The first tests hand text straight to the parser and
 * look at the actions or the error text it gives back; the others write a script file, start the
 * real game with it and read the exit code, stderr and report. A script that cannot be read or
 * parsed stops the game with exit code 2, while a control that is missing during play is only
 * noted in the report.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameRun.h"
#include "app/InputScript.h"

namespace gillwick::app::test {
namespace {

using Kind = InputScript::Kind;

TEST(InputScriptTest, ReadsEveryActionInTheOrderItIsDue) {
    std::string error;
    auto script = InputScript::Parse(
        "# start the level\n"
        "3 tap TapArea\n"
        "\n"
        "1.5 key Escape\n"
        "4 tap 0.25 0.75\n"
        "5 hold Space 2\n"
        "6 tap BigItem/Buy\n"
        "7 tap Tap to play\n"
        "3 hold Pause 0.5\n"
        "8 pad DpadDown\n",
        "script.txt", error);
    // Ends the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->actions.size(), 8u);
    const auto& a = script->actions;
    EXPECT_EQ(a[0].kind, Kind::Key);
    EXPECT_EQ(a[0].name, "Escape");
    // Comments and blank lines count too, so this action, due first at 1.5 seconds, keeps its line
    // number 4.
    EXPECT_EQ(a[0].line, 4);
    EXPECT_EQ(a[1].name, "TapArea") << "same time: in the order of the lines";
    EXPECT_EQ(a[2].kind, Kind::Hold);
    EXPECT_EQ(a[2].name, "Pause");
    EXPECT_DOUBLE_EQ(a[2].seconds, 0.5);
    // Two numbers after tap make a point given as fractions; other text, spaces included, is taken
    // as a control's name.
    EXPECT_EQ(a[3].kind, Kind::TapPoint);
    EXPECT_DOUBLE_EQ(a[3].fx, 0.25);
    EXPECT_DOUBLE_EQ(a[3].fy, 0.75);
    EXPECT_EQ(a[4].kind, Kind::Hold);
    EXPECT_EQ(a[4].name, "Space");
    EXPECT_EQ(a[5].name, "BigItem/Buy");
    EXPECT_EQ(a[6].name, "Tap to play") << "a name may have spaces";
    EXPECT_EQ(a[7].kind, Kind::Pad);
    EXPECT_EQ(a[7].name, "DpadDown");
}

TEST(InputScriptTest, ABadLineIsNamedWithItsNumber) {
    struct Case {
        const char* line;
        // A part of the error that must appear, enough to show which check refused the line.
        const char* says;
    };
    const Case cases[] = {
        {"soon tap Play", "the time \"soon\""},
        {"-1 tap Play", "the time \"-1\""},
        {"2 tap", "expected"},
        {"2 press Play", "\"press\" is none of"},
        {"2 key NoSuchKey", "\"NoSuchKey\" is no key"},
        {"2 pad Triangle", "\"Triangle\" is no gamepad button"},
        {"2 tap 1.5 0.5", "not two fractions"},
        {"2 hold Play", "hold NAME SECONDS"},
        {"2 hold Play -3", "hold NAME SECONDS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(
            InputScript::Parse(std::string("1 tap Play\n") + c.line + "\n", "s.txt", error));
        EXPECT_NE(error.find("s.txt line 2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(InputScriptTest, TheGameRefusesABadScriptAndAMissingOne) {
    GameRun run;
    const auto bad = run.Write("bad.txt", "1 tap Play\n2 wave hello\n");
    EXPECT_EQ(run.Run("--headless --frames 5 --input '" + bad.string() + "'"), 2);
    EXPECT_NE(run.Stderr().find("bad.txt line 2"), std::string::npos) << run.Stderr();
    // none.txt is never written, so this run fails at reading the file, before there is a line to
    // name.
    EXPECT_EQ(run.Run("--headless --frames 5 --input '" + (run.folder / "none.txt").string() + "'"),
              2);
    EXPECT_NE(run.Stderr().find("cannot read the input script"), std::string::npos);
}

// The miss at 2.5 seconds must not stop the script: the taps at 2.6 and 3.6 still come, well
// within the 5 seconds played.
TEST(InputScriptTest, AControlThatIsNotThereIsReported) {
    GameRun run;
    const auto script = run.Write("s.txt", "2.5 tap NoSuchButton\n2.6 tap Take\n3.6 tap Play\n");
    ASSERT_EQ(
        run.Run("--headless --seconds 5 --input '" + script.string() + "' " + run.ReportFlag()), 0);
    const auto misses = run.Report()["inputMisses"];
    // Exactly one miss means that Take and Play were both found when their time came.
    ASSERT_EQ(misses.size(), 1u) << misses;
    EXPECT_NE(misses[0].get<std::string>().find("line 1: no control named \"NoSuchButton\""),
              std::string::npos);
    EXPECT_EQ(run.Report()["windows"].back(), "Prefabs/Menu/WorldScreen");
}

}  // namespace
}  // namespace gillwick::app::test
