/*
 * Checks CommandLine::Parse with two tables, one of argument lists that must give options and one
 * of lists that must be refused, and with single tests for help, version and the argv form. A good
 * row applies its changes to a default LaunchOptions and compares the whole struct, so an option
 * the row leaves out must have kept its default. A bad row must give no options,
 * EXIT_BAD_ARGUMENTS and a message that names the parts at fault. Help and version give no options
 * either but end with EXIT_OK, so a caller has to read exitCode as well as options.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace gillwick::app {
namespace {

using Arguments = std::vector<std::string>;

// The expectation is a function rather than a finished LaunchOptions, so a row states only what
// differs from the defaults. The row "nothing" has an empty function and so asks for the plain
// defaults.
struct GoodCase {
    // Also becomes the last part of the test's name, so it must be unique within its table and
    // made of letters and digits; googletest refuses a space or a dash there.
    const char* title;
    Arguments arguments;
    std::function<void(LaunchOptions&)> expect;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of GoodCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const GoodCase& given, std::ostream* out) {
    *out << given.title;
}

class CommandLineGood : public testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGood, GivesTheOptions) {
    const GoodCase& given = GetParam();
    CommandLine::Result result = CommandLine::Parse(given.arguments);
    // Fatal, because the comparison at the end dereferences the options. The parser's own message
    // then tells why the row was refused.
    ASSERT_TRUE(result.options.has_value()) << result.message;
    EXPECT_EQ(result.exitCode, CommandLine::EXIT_OK);
    LaunchOptions expected;
    given.expect(expected);
    EXPECT_EQ(*result.options, expected);
}

// Both ways to give a value are covered: "--level" and "1-1" as two arguments, "--level=2-15" as
// one. 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit number, and the bad table
// holds the next one up. The last argument names each test by its title, as in
// Table/CommandLineGood.GivesTheOptions/firstLevel.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineGood,
    testing::Values(
        GoodCase{"nothing", {}, [](LaunchOptions&) {}},
        GoodCase{"firstLevel",
                 {"--level", "1-1"},
                 [](LaunchOptions& o) {
                     // The inner braces build the level from its two numbers and the outer ones
                     // fill the optional around it.
                     o.level = {{1, 1}};
                 }},
        GoodCase{"lastLevelWithEquals",
                 {"--level=2-15"},
                 [](LaunchOptions& o) {
                     // 15 is the highest second number that must pass; the bad table refuses 1-16,
                     // and 3-1 for its first number.
                     o.level = {{2, 15}};
                 }},
        GoodCase{"headlessBotRun",
                 {"--level", "1-3", "--headless", "--bot", "--frames", "600", "--seed", "42",
                  "--report", "out/report.json", "--screenshot", "last.png"},
                 [](LaunchOptions& o) {
                     o.level = {{1, 3}};
                     o.headless = true;
                     o.bot = true;
                     o.frames = 600;
                     o.seed = 42;
                     o.reportFile = "out/report.json";
                     o.screenshotFile = "last.png";
                 }},
        GoodCase{"secondsAndZeroSeed",
                 {"--seconds", "12.5", "--seed", "0"},
                 [](LaunchOptions& o) {
                     o.seconds = 12.5;
                     o.seed = 0;
                 }},
        GoodCase{"largestSeed",
                 {"--seed", "18446744073709551615"},
                 [](LaunchOptions& o) { o.seed = 18446744073709551615ULL; }},
        GoodCase{"folders",
                 {"--data-dir", "/tmp/d", "--config", "/tmp/c.toml", "--assets", "/opt/a"},
                 [](LaunchOptions& o) {
                     o.dataDir = "/tmp/d";
                     o.configFile = "/tmp/c.toml";
                     o.assetsDir = "/opt/a";
                 }},
        GoodCase{"languageAndWindow",
                 {"--lang", "ru", "--windowed", "1920x1080"},
                 [](LaunchOptions& o) {
                     o.language = "ru";
                     o.windowed = {{1920, 1080}};
                 }},
        GoodCase{"smallestWindow",
                 {"--windowed", "320x240"},
                 [](LaunchOptions& o) {
                     // This size must pass, while 100x100 in the bad table must not.
                     o.windowed = {{320, 240}};
                 }},
        GoodCase{"largestWindow",
                 {"--windowed", "7680x4320"},
                 [](LaunchOptions& o) {
                     // The bad table refuses 9000x720, where the width alone goes beyond the 7680
                     // accepted here.
                     o.windowed = {{7680, 4320}};
                 }},
        GoodCase{"fullscreen", {"--fullscreen"}, [](LaunchOptions& o) { o.fullscreen = true; }}),
    [](const testing::TestParamInfo<GoodCase>& info) { return info.param.title; });

struct BadCase {
    const char* title;
    Arguments arguments;
    // Parts the message must show: the flag and the value at fault.
    std::vector<std::string> mentions;
};

void PrintTo(const BadCase& given, std::ostream* out) {
    *out << given.title;
}

class CommandLineBad : public testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBad, StopsWithCodeTwoNamingFlagAndValue) {
    const BadCase& given = GetParam();
    CommandLine::Result result = CommandLine::Parse(given.arguments);
    EXPECT_FALSE(result.options.has_value());
    EXPECT_EQ(result.exitCode, CommandLine::EXIT_BAD_ARGUMENTS);
    for (const std::string& part : given.mentions) {
        // Values are listed with their quotation marks, so "0" is found only where the message
        // quotes the value itself, not inside a number such as 1000000000.
        EXPECT_NE(result.message.find(part), std::string::npos)
            << "\"" << part << "\" missing from: " << result.message;
    }
}

// The rows cover unknown words, missing or empty values, numbers out of range, numbers with a tail
// such as "10x", and pairs that exclude each other, where both flags must be named. The limit for
// --seconds is 1000000000: "1e30" must be answered with that limit, and 1000000001 is the first
// whole number past it. An empty value is refused in both spellings, as "--report" followed by ""
// and as "--data-dir=".
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineBad,
    testing::Values(
        BadCase{"unknownFlag", {"--fly"}, {"--fly"}},
        BadCase{"strayWord", {"--headless", "menu"}, {"menu"}},
        BadCase{"worldZero", {"--level", "0-1"}, {"--level", "\"0-1\""}},
        BadCase{"worldThree", {"--level", "3-1"}, {"--level", "\"3-1\""}},
        BadCase{"levelSixteen", {"--level", "1-16"}, {"--level", "\"1-16\""}},
        BadCase{"levelWithoutDash", {"--level", "11"}, {"--level", "\"11\""}},
        BadCase{"levelWithSpace", {"--level", "1- 2"}, {"--level", "\"1- 2\""}},
        BadCase{"levelMissingValue", {"--level"}, {"--level"}},
        BadCase{"framesZero", {"--frames", "0"}, {"--frames", "\"0\""}},
        BadCase{"framesNegative", {"--frames", "-5"}, {"--frames", "\"-5\""}},
        BadCase{"framesNotANumber", {"--frames", "ten"}, {"--frames", "\"ten\""}},
        BadCase{"framesWithTail", {"--frames", "10x"}, {"--frames", "\"10x\""}},
        BadCase{"secondsZero", {"--seconds", "0"}, {"--seconds", "\"0\""}},
        BadCase{"secondsInfinite", {"--seconds", "inf"}, {"--seconds", "\"inf\""}},
        // Beyond what the frame counter can count.
        BadCase{"secondsHuge", {"--seconds", "1e30"}, {"--seconds", "\"1e30\"", "1000000000"}},
        BadCase{"secondsJustPastTheLargest",
                {"--seconds", "1000000001"},
                {"--seconds", "\"1000000001\""}},
        BadCase{
            "framesWithSeconds", {"--frames", "10", "--seconds", "2"}, {"--frames", "--seconds"}},
        BadCase{"seedNegative", {"--seed", "-1"}, {"--seed", "\"-1\""}},
        BadCase{"seedTooLarge", {"--seed", "18446744073709551616"}, {"--seed"}},
        BadCase{"languageUnknown", {"--lang", "de"}, {"--lang", "\"de\""}},
        BadCase{"windowTooSmall", {"--windowed", "100x100"}, {"--windowed", "\"100x100\""}},
        BadCase{"windowTooLarge", {"--windowed", "9000x720"}, {"--windowed", "\"9000x720\""}},
        BadCase{"windowNoHeight", {"--windowed", "1280x"}, {"--windowed", "\"1280x\""}},
        BadCase{"windowWithFullscreen",
                {"--windowed", "1280x720", "--fullscreen"},
                {"--windowed", "--fullscreen"}},
        BadCase{"emptyReport", {"--report", ""}, {"--report"}},
        BadCase{"emptyDataDir", {"--data-dir="}, {"--data-dir"}}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.title; });

TEST(CommandLine, HelpAndVersionExitAtOnceWithCodeZero) {
    // A complete --level stands in front, so help must win over options that were already read.
    CommandLine::Result help = CommandLine::Parse(Arguments{"--level", "1-1", "--help"});
    EXPECT_FALSE(help.options.has_value());
    EXPECT_EQ(help.exitCode, CommandLine::EXIT_OK);
    // A flag new to the parser is checked here only once it is added to this list.
    for (const char* flag : {"--level", "--headless", "--frames", "--seconds", "--seed", "--bot",
                             "--report", "--screenshot", "--data-dir", "--config", "--assets",
                             "--lang", "--windowed", "--fullscreen", "--version"}) {
        EXPECT_NE(help.message.find(flag), std::string::npos) << flag;
    }

    CommandLine::Result version = CommandLine::Parse(Arguments{"--version"});
    EXPECT_FALSE(version.options.has_value());
    EXPECT_EQ(version.exitCode, CommandLine::EXIT_OK);
    // With position 0 rfind can match only at the very start, so the result is 0 for a message
    // that begins with the name and a space, and npos for any other.
    EXPECT_EQ(version.message.rfind("gillwick ", 0), 0U) << version.message;
}

TEST(CommandLine, ArgvSkipsTheProgramName) {
    // The first entry is the program's path. If it were not skipped it would count as a stray
    // word, like "menu" in the bad table.
    const char* argv[] = {"/usr/games/gillwick", "--level", "2-4", "--headless"};
    // The count includes the program name: one path and three arguments.
    CommandLine::Result result = CommandLine::Parse(4, argv);
    ASSERT_TRUE(result.options.has_value()) << result.message;
    EXPECT_EQ(result.options->level->SceneName(), "2-4");
    EXPECT_TRUE(result.options->headless);
}

}  // namespace
}  // namespace gillwick::app
