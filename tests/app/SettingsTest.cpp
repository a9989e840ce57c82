/*
 * Checks how settings come out of a TOML file, what is logged when the file is wrong, and how
 * command line options override it. Most tests write text into a temporary folder, load it, and
 * compare the result with default-constructed settings or hand-built ones, while a log capture
 * counts and inspects the messages. Two tables drive the parameterised tests: one of bad entries,
 * which must cost only their own value, and one of texts around the access key, which must not
 * show up in a message.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/LogCapture.h"
#include "app/Settings.h"
#include "app/TempFolder.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;
using Region = Settings::ConsentRegion;
using Mode = Settings::WindowMode;

// The game has no key of its own, so a leak of this one can only come from the file under test.
constexpr const char* SECRET = "ZX9KQ2M4P7RT";

// Settings compared field by field; the key is compared without printing it on failure.
void ExpectSameSettings(const Settings& actual, const Settings& expected) {
    EXPECT_EQ(actual.timeService.endpoint, expected.timeService.endpoint);
    EXPECT_TRUE(actual.timeService.key == expected.timeService.key) << "time_service.key differs";
    EXPECT_EQ(actual.policy.androidUrl, expected.policy.androidUrl);
    EXPECT_EQ(actual.policy.iosUrl, expected.policy.iosUrl);
    EXPECT_EQ(actual.feedback.email, expected.feedback.email);
    EXPECT_EQ(actual.ads.enabled, expected.ads.enabled);
    EXPECT_DOUBLE_EQ(actual.ads.fillRate, expected.ads.fillRate);
    EXPECT_DOUBLE_EQ(actual.ads.loadSeconds, expected.ads.loadSeconds);
    EXPECT_DOUBLE_EQ(actual.ads.lengthSeconds, expected.ads.lengthSeconds);
    EXPECT_EQ(actual.consent.region, expected.consent.region);
    EXPECT_EQ(actual.game.language, expected.game.language);
    EXPECT_EQ(actual.window.mode, expected.window.mode);
    EXPECT_EQ(actual.window.width, expected.window.width);
    EXPECT_EQ(actual.window.height, expected.window.height);
    // The window position is optional, so two settings without a position compare equal here.
    EXPECT_EQ(actual.window.x, expected.window.x);
    EXPECT_EQ(actual.window.y, expected.window.y);
    EXPECT_EQ(actual.keys, expected.keys);
}

// GoogleTest builds a new fixture object for each test, so no file or log line carries over from
// one to the next.
class SettingsFile : public testing::Test {
  protected:
    // Load is given the real path of the written file, which is why the tests can look for File()
    // in the messages.
    Settings LoadText(const std::string& text) { return Settings::Load(temp.Write(NAME, text)); }
    fs::path File() const { return temp.Path() / NAME; }

    static constexpr const char* NAME = "settings.toml";
    test::TempFolder temp;
    test::LogCapture log;
};

TEST_F(SettingsFile, ReadsEveryKey) {
    // The first raw literal ends with the quote that opens the key's value and the second begins
    // with the one that closes it, so SECRET lands between them. The integer in load_seconds = 3
    // must be accepted for a floating-point setting.
    Settings settings = LoadText(std::string(R"(
[time_service]
endpoint = "http://127.0.0.1:8088/time"
key = ")") + SECRET + R"("
[policy]
android_url = "https://a.example/p"
ios_url = "https://i.example/p"
[feedback]
email = "me@mail.example"
[ads]
enabled = false
load_seconds = 3
fill_rate = 0.25
length_seconds = 4.5
[consent]
region = "inside"
[game]
language = "ru"
[window]
mode = "fullscreen"
width = 1920
height = 1080
x = -1600
y = 40
[keys]
up = "W"
ability = "Left Shift"
back = "Backspace"
menu_up = "W"
)");
    Settings expected;
    expected.timeService = {"http://127.0.0.1:8088/time", SECRET};
    expected.policy.androidUrl = "https://a.example/p";
    expected.policy.iosUrl = "https://i.example/p";
    expected.feedback.email = "me@mail.example";
    // The values go by member position: enabled, fill rate, load seconds, length seconds. The file
    // above gives load_seconds before fill_rate, so its order cannot be copied here.
    expected.ads = {false, 0.25, 3.0, 4.5};
    expected.consent.region = Region::Inside;
    expected.game.language = "ru";
    expected.window = {
        .mode = Mode::Fullscreen, .width = 1920, .height = 1080, .x = -1600, .y = 40};
    // The expected map starts from the defaults and only the controls named in the file are
    // overwritten, so the comparison also proves that the remaining controls keep their keys.
    expected.keys["up"] = "W";
    expected.keys["ability"] = "Left Shift";
    expected.keys["back"] = "Backspace";
    // A menu control may have a level control's key: the two never listen at once.
    expected.keys["menu_up"] = "W";
    ExpectSameSettings(settings, expected);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

// The wrong type of width must cost one message and nothing more: height in the same section and
// language in the next one are still read.
TEST_F(SettingsFile, OneBadKeyLeavesTheOthersRead) {
    Settings settings = LoadText(
        "[window]\nmode = \"fullscreen\"\nwidth = \"wide\"\nheight = 900\n[game]\nlanguage = "
        "\"ru\"\n");
    EXPECT_EQ(settings.window.mode, Mode::Fullscreen);
    EXPECT_EQ(settings.window.width, Settings{}.window.width);
    EXPECT_EQ(settings.window.height, 900);
    EXPECT_EQ(settings.game.language, "ru");
    EXPECT_EQ(log.Lines().size(), 1U) << log.All();
}

// One faulty settings text and what must follow from it. The fault has to stand on the second line
// of the text, because the test looks for a fixed line number in the message.
struct BadKeyCase {
    const char* title;
    const char* text;
    // The key that must keep its default, read back from the settings.
    std::function<bool(const Settings&)> keptDefault;
    // The message must name the file, the line, the key and the value.
    std::vector<std::string> mentions;
};

// GoogleTest finds this overload through argument-dependent lookup and shows the title of a
// failing case instead of the raw bytes of the struct.
void PrintTo(const BadKeyCase& given, std::ostream* out) {
    *out << given.title;
}

// SettingsFile already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class SettingsBadKey : public SettingsFile, public testing::WithParamInterface<BadKeyCase> {};

TEST_P(SettingsBadKey, ReportsTheKeyAndKeepsItsDefault) {
    const BadKeyCase& given = GetParam();
    Settings settings = LoadText(std::string("# edited by hand\n") + given.text);
    EXPECT_TRUE(given.keptDefault(settings));
    // This has to stop the test on failure, since the lines below read the first element. One
    // fault must also give exactly one message.
    ASSERT_EQ(log.Lines().size(), 1U) << log.All();
    const std::string& message = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Warning);
    EXPECT_NE(message.find(File().string() + ":3:"), std::string::npos) << message;
    for (const std::string& part : given.mentions) {
        EXPECT_NE(message.find(part), std::string::npos) << "\"" << part << "\" in " << message;
    }
}

// It has static storage, so the table's lambdas can read it without a capture and still convert to
// the std::function in BadKeyCase.
const Settings DEFAULTS;

// The titles become test names, so they must be unique and made of letters, digits or underscores.
// Some mentions spell out a default, such as 10 for ads.length_seconds or "Up" for keys.up, so a
// change of that default needs a change here. The nan case is separate from the two range cases
// because nan is a valid TOML number that compares false with any bound.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsBadKey,
    testing::Values(
        BadKeyCase{"unknownKey",
                   "[ads]\ncolour = 3\n",
                   [](const Settings&) { return true; },
                   {"ads.colour", "unknown"}},
        BadKeyCase{"unknownSection",
                   "\n[sound]\n",
                   [](const Settings&) { return true; },
                   {"[sound]", "unknown section"}},
        BadKeyCase{"sectionNotATable",
                   "\nads = 1\n",
                   [](const Settings& s) { return s.ads.enabled == DEFAULTS.ads.enabled; },
                   {"ads", "1"}},
        BadKeyCase{"boolWrongType",
                   "[ads]\nenabled = \"yes\"\n",
                   [](const Settings& s) { return s.ads.enabled == DEFAULTS.ads.enabled; },
                   {"ads.enabled", "\"yes\"", "true or false"}},
        BadKeyCase{"fillRateTooHigh",
                   "[ads]\nfill_rate = 1.5\n",
                   [](const Settings& s) { return s.ads.fillRate == DEFAULTS.ads.fillRate; },
                   {"ads.fill_rate", "1.5", "out of range"}},
        BadKeyCase{"fillRateNegative",
                   "[ads]\nfill_rate = -0.1\n",
                   [](const Settings& s) { return s.ads.fillRate == DEFAULTS.ads.fillRate; },
                   {"ads.fill_rate", "-0.1", "out of range"}},
        BadKeyCase{"fillRateNotANumber",
                   "[ads]\nfill_rate = nan\n",
                   [](const Settings& s) { return s.ads.fillRate == DEFAULTS.ads.fillRate; },
                   {"ads.fill_rate", "nan"}},
        BadKeyCase{"loadSecondsText",
                   "[ads]\nload_seconds = \"2\"\n",
                   [](const Settings& s) { return s.ads.loadSeconds == DEFAULTS.ads.loadSeconds; },
                   {"ads.load_seconds", "\"2\"", "a number"}},
        BadKeyCase{
            "advertLengthNegative",
            "[ads]\nlength_seconds = -3\n",
            [](const Settings& s) { return s.ads.lengthSeconds == DEFAULTS.ads.lengthSeconds; },
            {"ads.length_seconds", "-3", "out of range", "using the default 10"}},
        BadKeyCase{"widthFraction",
                   "[window]\nwidth = 1280.5\n",
                   [](const Settings& s) { return s.window.width == DEFAULTS.window.width; },
                   {"window.width", "1280.5", "whole number"}},
        BadKeyCase{"heightTooSmall",
                   "[window]\nheight = 10\n",
                   [](const Settings& s) { return s.window.height == DEFAULTS.window.height; },
                   {"window.height", "10", "out of range"}},
        BadKeyCase{"positionFarOff",
                   "[window]\nx = 100000\n",
                   [](const Settings& s) { return !s.window.x.has_value(); },
                   {"window.x", "100000", "out of range", "centred"}},
        BadKeyCase{"positionText",
                   "[window]\ny = \"top\"\n",
                   [](const Settings& s) { return !s.window.y.has_value(); },
                   {"window.y", "\"top\"", "whole number"}},
        BadKeyCase{"modeUnknown",
                   "[window]\nmode = \"maximised\"\n",
                   [](const Settings& s) { return s.window.mode == DEFAULTS.window.mode; },
                   {"window.mode", "\"maximised\"", "\"windowed\", \"fullscreen\""}},
        BadKeyCase{"regionUnknown",
                   "[consent]\nregion = \"europe\"\n",
                   [](const Settings& s) { return s.consent.region == DEFAULTS.consent.region; },
                   {"consent.region", "\"europe\"", "\"inside\", \"outside\", \"undetermined\""}},
        BadKeyCase{"languageUnknown",
                   "[game]\nlanguage = \"de\"\n",
                   [](const Settings& s) { return s.game.language == DEFAULTS.game.language; },
                   {"game.language", "\"de\""}},
        BadKeyCase{"endpointNotAnAddress",
                   "[time_service]\nendpoint = \"time.example\"\n",
                   [](const Settings& s) {
                       // The refused value has no scheme in front of the host, unlike the endpoint
                       // that ReadsEveryKey accepts.
                       return s.timeService.endpoint == DEFAULTS.timeService.endpoint;
                   },
                   {"time_service.endpoint", "\"time.example\""}},
        BadKeyCase{"policyWithShellCharacters",
                   "[policy]\ndesktop_url = \"https://example.org/`reboot` \\\"x\\\"\"\n",
                   [](const Settings& s) { return s.policy.desktopUrl.empty(); },
                   {"policy.desktop_url", "using the default \"\""}},
        BadKeyCase{
            "storePageNotWeb",
            "[feedback]\nstore_url = \"file:///etc/passwd\"\n",
            [](const Settings& s) { return s.feedback.storeUrl == DEFAULTS.feedback.storeUrl; },
            {"feedback.store_url", "\"file:///etc/passwd\""}},
        BadKeyCase{"emailWithoutAt",
                   "[feedback]\nemail = \"me.example\"\n",
                   [](const Settings& s) { return s.feedback.email == DEFAULTS.feedback.email; },
                   {"feedback.email", "\"me.example\""}},
        BadKeyCase{"policyWrongType",
                   "[policy]\nios_url = [\"https://x.example\"]\n",
                   [](const Settings& s) { return s.policy.iosUrl == DEFAULTS.policy.iosUrl; },
                   {"policy.ios_url", "https://x.example"}},
        BadKeyCase{"unknownControl",
                   "[keys]\njump = \"Space\"\n",
                   [](const Settings& s) { return s.keys == DEFAULTS.keys; },
                   {"keys.jump"}},
        BadKeyCase{"controlEmpty",
                   "[keys]\nup = \"\"\n",
                   [](const Settings& s) { return s.keys == DEFAULTS.keys; },
                   {"keys.up"}},
        BadKeyCase{"noSuchKey",
                   "[keys]\nup = \"NoSuchKey\"\n",
                   [](const Settings& s) { return s.keys == DEFAULTS.keys; },
                   {"keys.up", "\"NoSuchKey\"", "the name of a key", "\"Up\""}},
        BadKeyCase{"keyNameWithANulInside",
                   "[keys]\nup = \"Space\\u0000Up\"\n",
                   [](const Settings& s) { return s.keys == DEFAULTS.keys; },
                   {"keys.up"}},
        // The file moved "up" onto the key "ability" has by default: "up" goes back.
        BadKeyCase{"keyOfAnotherControlsDefault",
                   "[keys]\nup = \"Space\"\n",
                   [](const Settings& s) { return s.keys == DEFAULTS.keys; },
                   {"keys.up = \"Space\" is the key of keys.ability already", "\"Up\""}},
        // Two menu controls on one key would leave one of them dead as well.
        BadKeyCase{"menuKeyOfAnotherMenuControl",
                   "[keys]\nconfirm = \"Escape\"\n",
                   [](const Settings& s) { return s.keys == DEFAULTS.keys; },
                   {"keys.confirm = \"Escape\" is the key of keys.back already", "\"Return\""}},
        // Two controls of the file on one key: the first keeps it, whatever the letter case.
        BadKeyCase{"oneKeyForTwoControlsOfTheFile",
                   "keys.up = \"W\"\nkeys.down = \"w\"\nkeys.left = \"A\"\n",
                   [](const Settings& s) {
                       // The clash costs only the later control: down returns to its default
                       // "Down", while left on the line after it is still read as "A". The dotted
                       // names need no [keys] header.
                       return s.keys.at("up") == "W" && s.keys.at("down") == "Down" &&
                              s.keys.at("left") == "A";
                   },
                   {"keys.down = \"w\" is the key of keys.up already", "\"Down\""}}),
    [](const testing::TestParamInfo<BadKeyCase>& info) { return info.param.title; });

TEST_F(SettingsFile, NotTomlGivesFileLineColumnAndAllDefaults) {
    Settings settings = LoadText("[game]\nlanguage = \"ru\"\n[window\nwidth = 800\n");
    ExpectSameSettings(settings, Settings{});
    ASSERT_EQ(log.Lines().size(), 1U) << log.All();
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
    // The third line, "[window", has seven characters, so the missing bracket is noticed at column
    // 8.
    EXPECT_NE(log.Lines()[0].text.find(File().string() + ":3:8:"), std::string::npos) << log.All();
}

TEST_F(SettingsFile, UnreadableFileGivesDefaults) {
    // A folder in the file's place makes the path exist without being readable as text, which is a
    // different case from a missing file.
    fs::create_directories(File());
    ExpectSameSettings(Settings::Load(File()), Settings{});
    EXPECT_TRUE(log.AnyContains(File().string())) << log.All();
}

TEST_F(SettingsFile, MissingFileIsWrittenWithCommentedDefaults) {
    // Neither "new" nor "gillwick" exists yet, so Load must create the parent folders before it
    // can write the file.
    fs::path file = temp.Path() / "new" / "gillwick" / "settings.toml";
    const Settings fresh = Settings::Load(file);
    ExpectSameSettings(fresh, Settings{});
    EXPECT_TRUE(fresh.timeService.endpoint.empty()) << "a fresh game follows the computer clock";
    EXPECT_TRUE(fresh.timeService.key.empty()) << "the game ships without an access key";
    ASSERT_TRUE(fs::is_regular_file(file));
    std::string text = test::TempFolder::Read(file);
    for (const char* section : {"[time_service]", "[policy]", "[feedback]", "[ads]", "[consent]",
                                "[game]", "[window]", "[keys]"}) {
        EXPECT_NE(text.find(section), std::string::npos) << section;
    }
    // The newline in front means that a comment line must follow some earlier line, so a single
    // comment at the very top would not be enough.
    EXPECT_NE(text.find("\n# "), std::string::npos);

    // Reading it back is silent and changes nothing; the file is not written twice.
    log.Clear();
    // Moving the time back by an hour makes a rewrite visible even where file times are coarse: a
    // second write would set the time to now.
    fs::file_time_type written = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, written);
    ExpectSameSettings(Settings::Load(file), Settings{});
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    EXPECT_EQ(fs::last_write_time(file), written);
}

TEST_F(SettingsFile, DefaultFileListsEveryKey) {
    std::string text = Settings::DefaultFileText();
    for (const char* key :
         {"endpoint", "key", "android_url", "ios_url", "email", "enabled", "fill_rate",
          "load_seconds", "length_seconds", "region", "language", "mode", "width", "height"}) {
        // The newline before the name and the " = " after it match an entry at the start of a
        // line, so neither a commented-out entry nor a longer name such as fullscreen_width would
        // count as a hit for width.
        EXPECT_NE(text.find(std::string("\n") + key + " = "), std::string::npos) << key;
    }
    // The written text and DefaultKeys must agree on both the control and its key, so a default
    // changed in only one of them fails here.
    for (const auto& [control, key] : Settings::DefaultKeys()) {
        EXPECT_NE(text.find("\n" + control + " = \"" + key + "\""), std::string::npos) << control;
    }
    // The loop above passes for whatever DefaultKeys holds, even when a control is gone. This
    // fixed list is what notices a lost or renamed control.
    for (const char* control :
         {"up", "down", "left", "right", "ability", "pause", "confirm", "back", "menu_up",
          "menu_down", "menu_left", "menu_right", "fullscreen", "screenshot", "fps"}) {
        EXPECT_EQ(Settings::DefaultKeys().count(control), 1U) << control;
    }
}

TEST_F(SettingsFile, CommandLineWinsOverTheFile) {
    Settings settings =
        LoadText("[game]\nlanguage = \"ru\"\n[window]\nmode = \"fullscreen\"\nwidth = 800\n");
    LaunchOptions windowed;
    windowed.language = "en";
    // The option carries a size as well as the mode, so one option turns the file's fullscreen at
    // width 800 into a window of 1024 by 768.
    windowed.windowed = {{1024, 768}};
    settings.ApplyCommandLine(windowed);
    EXPECT_EQ(settings.game.language, "en");
    EXPECT_EQ(settings.window.mode, Mode::Windowed);
    EXPECT_EQ(settings.window.width, 1024);
    EXPECT_EQ(settings.window.height, 768);

    // These options leave language unset, and an unset option must not touch the setting: "en"
    // from the first call stays.
    LaunchOptions fullscreen;
    fullscreen.fullscreen = true;
    settings.ApplyCommandLine(fullscreen);
    EXPECT_EQ(settings.window.mode, Mode::Fullscreen);
    EXPECT_EQ(settings.game.language, "en");
}

struct SecretCase {
    const char* title;
    // Owned text, unlike in BadKeyCase, because the cases are put together with + at run time and
    // a pointer into such a temporary would dangle.
    std::string text;
};

void PrintTo(const SecretCase& given, std::ostream* out) {
    *out << given.title;
}

class SettingsSecret : public SettingsFile, public testing::WithParamInterface<SecretCase> {};

// Whatever the player does to the file, the key never reaches the log.
TEST_P(SettingsSecret, KeyNeverAppearsInTheLog) {
    // The settings returned are of no interest here, only what the loading logged.
    LoadText(GetParam().text);
    // An empty log would make the next check pass without proving anything, so each text in the
    // table must provoke at least one message.
    EXPECT_FALSE(log.Lines().empty());
    // The failure message leaves out log.All(), which would print the key into the test output.
    EXPECT_FALSE(log.AnyContains(SECRET)) << "the access key leaked into the log";
}

// As a std::string the key can be joined to literals with + and cut with substr.
const std::string S = SECRET;

// The texts reach the log by different ways. In some the file is valid TOML and the value is
// refused, such as 11 or 13 characters instead of 12. In others, such as the unquoted,
// unterminated or redefined key, the parser itself fails, and its message must not quote the
// source line.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsSecret,
    testing::Values(SecretCase{"goodKeyBesideAnUnknownKey",
                               "[time_service]\nkey = \"" + S + "\"\ncolour = 1\n"},
                    SecretCase{"keyTooShort",
                               "[time_service]\nkey = \"" + S.substr(0, 11) + "\"\n"},
                    SecretCase{"keyTooLong", "[time_service]\nkey = \"" + S + "X\"\n"},
                    SecretCase{"keyLowerCase", "[time_service]\nkey = \"zx9kq2m4p7rt\"\n"},
                    SecretCase{"keyAsNumber", "[time_service]\nkey = 123456789012\n"},
                    SecretCase{"keyInAnArray", "[time_service]\nkey = [\"" + S + "\"]\n"},
                    SecretCase{"keyInTheEndpoint", "[time_service]\nendpoint = \"" + S + "\"\n"},
                    SecretCase{"keyAsAKeyName", "[time_service]\n" + S + " = 1\n"},
                    SecretCase{"keyUnquoted", "[time_service]\nkey = " + S + "\n"},
                    SecretCase{"keyUnterminated", "[time_service]\nkey = \"" + S + "\n"},
                    SecretCase{"keyRedefined", "[time_service]\n" + S + " = 1\n" + S + " = 2\n"},
                    SecretCase{"keyAsSection", "[" + S + "]\n"}),
    [](const testing::TestParamInfo<SecretCase>& info) { return info.param.title; });

// A key cut to 11 characters does not contain SECRET, so the table's check cannot notice it in a
// message. This test looks for the shortened value itself and also fixes the wording that replaces
// it.
TEST_F(SettingsFile, BadKeyIsNamedWithoutItsValue) {
    Settings settings = LoadText("[time_service]\nkey = \"" + S.substr(0, 11) + "\"\n");
    EXPECT_TRUE(settings.timeService.key == Settings{}.timeService.key);
    ASSERT_EQ(log.Lines().size(), 1U);
    // Only the position from find can be printed on failure, not the message, in case the message
    // holds the value.
    EXPECT_NE(log.Lines()[0].text.find("time_service.key is not 12 capital letters or digits"),
              std::string::npos)
        << "unexpected message";
    EXPECT_FALSE(log.AnyContains(S.substr(0, 11)));
}

}  // namespace
}  // namespace gillwick::app
