/*
 * Turns the player's TOML settings file into a Settings object, one checked key at a time, and
 * writes a commented default file when there is none. A single table of fields, built on first
 * use, drives the reading, the wording of the messages and the values in the default file. Text
 * goes from Load to Parse, which walks the sections, lets each field judge and store its value,
 * then settles controls that share a key. Problems are gathered on the way and logged together at
 * the end. A bad value costs only its own key, while a file that cannot be read or parsed gives
 * the defaults throughout. Command line options change the loaded object directly, so they must be
 * applied after loading.
 */
#include "app/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "app/AtomicFile.h"
#include "engine/input/Input.h"
#include "engine/io/BoundedFile.h"
#include "engine/log/Log.h"
#include "engine/sdl/SdlKeyMap.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t ACCESS_KEY_LENGTH = 12;
constexpr double MAX_AD_LOAD_SECONDS = 60.0;
// An advert shorter than a second could not be watched; one longer than two minutes would
// only be a test of patience.
constexpr double MIN_AD_LENGTH_SECONDS = 1.0;
constexpr double MAX_AD_LENGTH_SECONDS = 120.0;
// Window corners go anywhere on a desktop of several displays, left of or above the main one too.
constexpr int MAX_WINDOW_POSITION = 32767;
// Values quoted in messages are cut here so that one bad line does not flood the log.
constexpr std::size_t MAX_QUOTED_VALUE = 60;

// The controls in the order the default file lists them, with their keys by SDL name: the
// level's, the menus' (which may share keys with the level's) and those of every screen.
constexpr std::pair<const char*, const char*> DEFAULT_CONTROLS[] = {
    {"up", "Up"},          {"down", "Down"},      {"left", "Left"},      {"right", "Right"},
    {"ability", "Space"},  {"pause", "Escape"},   {"confirm", "Return"}, {"back", "Escape"},
    {"menu_up", "Up"},     {"menu_down", "Down"}, {"menu_left", "Left"}, {"menu_right", "Right"},
    {"fullscreen", "F11"}, {"screenshot", "F12"}, {"fps", "F3"}};

// The ranges are spelt out so that the answer does not depend on the locale; small letters are
// refused.
bool IsAccessKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsAccessKey(std::string_view text) {
    return text.size() == ACCESS_KEY_LENGTH &&
           std::all_of(text.begin(), text.end(), IsAccessKeyChar);
}

// The access key must never reach the log, not even when the player has put it in the wrong
// place or broken the file around it: every word that looks like a key is masked in every
// message about the file.
std::string HideAccessKeys(std::string_view text) {
    // The text is cut into runs of letters and digits, and whatever stands between the runs is
    // copied as it is. So key = "ABCD1234EFGH" comes out as key = "(hidden)", with the quotes
    // kept.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The cast is needed because isalnum is undefined for a negative char, which bytes of
        // non-English text can be.
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        std::string_view word = text.substr(i, end - i);
        out += IsAccessKey(word) ? std::string_view("(hidden)") : word;
        i = end;
    }
    return out;
}

// Empty leaves the time service unused; the key too is only given where there is a service.
bool IsAccessKeyOrNone(std::string_view text) {
    return text.empty() || IsAccessKey(text);
}

// True for empty text too, so callers that need some text must check for it themselves.
bool HasNoSpaces(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The characters an address may hold as it is; anything else (spaces, quotes, backticks,
// angle brackets) must come percent-encoded.
bool IsAddressChar(char c) {
    // The percent sign is let through for encoded characters, but the two digits after it are not
    // checked.
    constexpr std::string_view PUNCTUATION = "-._~:/?#[]@!$&'()*+,;=%";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           PUNCTUATION.find(c) != std::string_view::npos;
}

bool IsWebAddress(std::string_view text) {
    auto hasHostAfter = [text](std::string_view scheme) {
        return text.starts_with(scheme) && text.size() > scheme.size();
    };
    return std::all_of(text.begin(), text.end(), IsAddressChar) &&
           (hasHostAfter("http://") || hasHostAfter("https://"));
}

bool IsWebAddressOrNone(std::string_view text) {
    return text.empty() || IsWebAddress(text);
}

// Asks for exactly one @ with text on both sides: "a@b" passes, while "@b", "a@" and "a@b@c" do
// not. Nothing more of the address is checked.
bool IsMailAddress(std::string_view text) {
    std::size_t at = text.find('@');
    return HasNoSpaces(text) && at != std::string_view::npos && at > 0 && at + 1 < text.size() &&
           text.find('@', at + 1) == std::string_view::npos;
}

// Matches exactly, so "EN" is refused. A new language also has to be added to the expectation text
// in MakeFields and to the comment in the default file.
bool IsLanguageOrNone(std::string_view text) {
    return text.empty() || text == "en" || text == "ru";
}

// Checked here and not only when a window opens, so that a headless run reports it too.
bool IsKeyName(std::string_view text) {
    return engine::SdlKeyMap::FromName(text).has_value();
}

// TOML text of a value. Plain formatting keeps strings in double quotes and numbers in
// decimal, the way most players will write them.
std::string Format(const toml::node& node) {
    std::ostringstream out;
    out << toml::toml_formatter{node, toml::format_flags::none};
    return out.str();
}

// Wraps a plain value in a TOML node so that it is quoted and escaped just as a value from the
// file would be: the string Up becomes "Up" with its quotes. Value must be one of TOML's own
// types, which is why callers turn string views into std::string and int into a 64-bit integer
// first.
template <typename Value>
std::string FormatValue(const Value& value) {
    return Format(toml::value<Value>(value));
}

// 0 and 1 rather than TOML's 0.0 and 1.0, for the ranges in messages.
std::string PlainNumber(double value) {
    // A stream prints six significant digits by default, so 120.0 gives 120 and 0.5 stays 0.5. A
    // limit with more digits than that would appear rounded in messages.
    std::ostringstream out;
    out << value;
    return out.str();
}

// A node's value as TOML text for a message, on one line.
std::string Quote(const toml::node& node) {
    if (node.is_table()) {
        return "a table";
    }
    // An array may be laid out over several lines, so line breaks become spaces before the text is
    // cut. With the dots added, a quoted value is at most 63 bytes long.
    std::string text = Format(node);
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > MAX_QUOTED_VALUE) {
        text = text.substr(0, MAX_QUOTED_VALUE) + "...";
    }
    return text;
}

// What a field's reader made of a node: WrongType is the wrong kind of TOML value, OutOfRange a
// number beyond its limits, NotAllowed text that fails the field's check. Only Ok means that the
// setting was written.
enum class Verdict { Ok, WrongType, OutOfRange, NotAllowed };

// One key of the file: how to read it into the settings, and how to talk about it.
struct Field {
    std::string section;
    std::string name;
    // What a good value looks like, for messages: "a number from 0 to 1".
    std::string expectation;
    // Set for values that must not be quoted: Judge then names the key but shows neither the value
    // nor the default.
    bool secret = false;
    // Stores the value only after every check has passed, so on any verdict but Ok the setting
    // keeps what it had before. The fallback promised in the messages rests on this.
    std::function<Verdict(const toml::node&, Settings&)> read;
    // The default as TOML text.
    std::string defaultText;
};

// Builds a field for a text setting. `get` returns a reference to the setting inside a Settings
// object and serves twice: here on a fresh object to learn the default, and later on the real one
// to store the value. The default therefore comes from Settings itself and is not repeated in the
// table.
template <typename Get>
Field TextField(std::string section, std::string name, Get get, bool (*valid)(std::string_view),
                std::string expectation, bool secret = false) {
    Settings defaults;
    std::string defaultText = FormatValue(std::string(get(defaults)));
    // `get` and `valid` are captured by value because the reader lives on in the field table long
    // after this function has returned.
    auto read = [get, valid](const toml::node& node, Settings& settings) {
        const toml::value<std::string>* text = node.as_string();
        if (text == nullptr) {
            return Verdict::WrongType;
        }
        if (!valid(text->get())) {
            return Verdict::NotAllowed;
        }
        get(settings) = text->get();
        return Verdict::Ok;
    };
    return {std::move(section),    std::move(name), std::move(expectation), secret, read,
            std::move(defaultText)};
}

// Takes only TOML's bare true and false; 1 or "true" in quotes is a wrong type.
template <typename Get>
Field BoolField(std::string section, std::string name, Get get) {
    Settings defaults;
    auto read = [get](const toml::node& node, Settings& settings) {
        const toml::value<bool>* flag = node.as_boolean();
        if (flag == nullptr) {
            return Verdict::WrongType;
        }
        get(settings) = flag->get();
        return Verdict::Ok;
    };
    return {std::move(section),        std::move(name), "true or false", false, read,
            FormatValue(get(defaults))};
}

// Whole numbers count as numbers too: fill_rate = 1 means 1.0.
template <typename Get>
Field NumberField(std::string section, std::string name, Get get, double min, double max) {
    Settings defaults;
    auto read = [get, min, max](const toml::node& node, Settings& settings) {
        if (!node.is_number()) {
            return Verdict::WrongType;
        }
        // Empty for a whole number too large to be a double exactly: out of range anyway.
        std::optional<double> value = node.value<double>();
        // Written as "not inside" rather than "below or above" because TOML allows nan, which
        // fails every comparison. This form refuses it, while testing for value < min or value >
        // max would let it through.
        if (!value || !(*value >= min && *value <= max)) {
            return Verdict::OutOfRange;
        }
        get(settings) = *value;
        return Verdict::Ok;
    };
    return {std::move(section),
            std::move(name),
            "a number from " + PlainNumber(min) + " to " + PlainNumber(max),
            false,
            read,
            FormatValue(get(defaults))};
}

// Reads a whole number from min to max into the setting `get` names.
template <typename Get>
auto IntegerReader(Get get, int min, int max) {
    // Shared by the plain and the optional whole numbers: assigning an int works for an int& and
    // fills a std::optional<int>& alike. A number with a decimal point, such as 800.0, is a wrong
    // type here.
    return [get, min, max](const toml::node& node, Settings& settings) {
        const toml::value<std::int64_t>* number = node.as_integer();
        if (number == nullptr) {
            return Verdict::WrongType;
        }
        // The range is checked on the 64-bit number, before the cast. Cast first, 4294968296 would
        // typically shrink to 1000 and pass as a window width.
        if (number->get() < min || number->get() > max) {
            return Verdict::OutOfRange;
        }
        get(settings) = static_cast<int>(number->get());
        return Verdict::Ok;
    };
}

template <typename Get>
Field IntegerField(std::string section, std::string name, Get get, int min, int max) {
    Settings defaults;
    auto read = IntegerReader(get, min, max);
    return {std::move(section),
            std::move(name),
            "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
            false,
            read,
            FormatValue(static_cast<std::int64_t>(get(defaults)))};
}

// A whole number that may be left out, with nothing to default to.
template <typename Get>
Field OptionalIntegerField(std::string section, std::string name, Get get, int min, int max,
                           std::string whenUnset) {
    // No default object is needed, since the setting starts out empty. `whenUnset` takes the place
    // of the default in messages: "using the default (none: the window is centred)". It is not
    // TOML, so a field made here cannot be written to the default file.
    auto read = IntegerReader(get, min, max);
    return {std::move(section),
            std::move(name),
            "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
            false,
            read,
            std::move(whenUnset)};
}

// Builds a field for a setting that takes one of a few names. `nameOf` supplies the names listed
// in messages, the names accepted from the file and the default text, so the three agree. The
// match is exact, capitals included.
template <typename Enum, typename Get>
Field ChoiceField(std::string section, std::string name, Get get, std::vector<Enum> choices,
                  std::string_view (*nameOf)(Enum)) {
    Settings defaults;
    std::string expectation = "one of";
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // For window.mode this builds: one of "windowed", "fullscreen".
        expectation += (i == 0 ? " " : ", ") + FormatValue(std::string(nameOf(choices[i])));
    }
    auto read = [get, choices, nameOf](const toml::node& node, Settings& settings) {
        const toml::value<std::string>* text = node.as_string();
        if (text == nullptr) {
            return Verdict::WrongType;
        }
        for (Enum choice : choices) {
            if (text->get() == nameOf(choice)) {
                get(settings) = choice;
                return Verdict::Ok;
            }
        }
        return Verdict::NotAllowed;
    };
    return {std::move(section),
            std::move(name),
            std::move(expectation),
            false,
            read,
            FormatValue(std::string(nameOf(get(defaults))))};
}

// The list of keys that the file may hold; a key not listed here is reported as unknown and
// ignored. A new setting needs an entry here and, to show up in a fresh file, an entry call under
// its heading in DefaultFileText. This must not call Fields, FindField or IsSection, because it
// runs while their shared table is still being built.
std::vector<Field> MakeFields() {
    using Region = Settings::ConsentRegion;
    using Mode = Settings::WindowMode;
    std::vector<Field> fields;
    fields.push_back(TextField(
        "time_service", "endpoint",
        [](Settings& s) -> std::string& { return s.timeService.endpoint; }, IsWebAddressOrNone,
        "an http:// or https:// address, or \"\""));
    // The last argument marks the value as secret, which keeps it out of Judge's messages.
    fields.push_back(TextField(
        "time_service", "key", [](Settings& s) -> std::string& { return s.timeService.key; },
        IsAccessKeyOrNone, "12 capital letters or digits", true));
    fields.push_back(TextField(
        "policy", "android_url", [](Settings& s) -> std::string& { return s.policy.androidUrl; },
        IsWebAddress, "an http:// or https:// address"));
    fields.push_back(TextField(
        "policy", "ios_url", [](Settings& s) -> std::string& { return s.policy.iosUrl; },
        IsWebAddress, "an http:// or https:// address"));
    // Unlike the two phone addresses above, this one may be empty; the default file tells the
    // player what that means.
    fields.push_back(TextField(
        "policy", "desktop_url", [](Settings& s) -> std::string& { return s.policy.desktopUrl; },
        IsWebAddressOrNone, "an http:// or https:// address, or \"\""));
    fields.push_back(TextField(
        "feedback", "email", [](Settings& s) -> std::string& { return s.feedback.email; },
        IsMailAddress, "a mail address such as name@example.org"));
    fields.push_back(TextField(
        "feedback", "store_url", [](Settings& s) -> std::string& { return s.feedback.storeUrl; },
        IsWebAddress, "an http:// or https:// address"));
    fields.push_back(
        BoolField("ads", "enabled", [](Settings& s) -> bool& { return s.ads.enabled; }));
    fields.push_back(NumberField(
        "ads", "fill_rate", [](Settings& s) -> double& { return s.ads.fillRate; }, 0.0, 1.0));
    fields.push_back(NumberField(
        "ads", "load_seconds", [](Settings& s) -> double& { return s.ads.loadSeconds; }, 0.0,
        MAX_AD_LOAD_SECONDS));
    fields.push_back(NumberField(
        "ads", "length_seconds", [](Settings& s) -> double& { return s.ads.lengthSeconds; },
        MIN_AD_LENGTH_SECONDS, MAX_AD_LENGTH_SECONDS));
    fields.push_back(ChoiceField<Region>(
        "consent", "region", [](Settings& s) -> Region& { return s.consent.region; },
        {Region::Inside, Region::Outside, Region::Undetermined}, &Settings::ConsentRegionName));
    fields.push_back(TextField(
        "game", "language", [](Settings& s) -> std::string& { return s.game.language; },
        IsLanguageOrNone, "one of \"en\", \"ru\", or \"\""));
    fields.push_back(BoolField("game", "reduce_motion",
                               [](Settings& s) -> bool& { return s.game.reduceMotion; }));
    fields.push_back(ChoiceField<Mode>(
        "window", "mode", [](Settings& s) -> Mode& { return s.window.mode; },
        {Mode::Windowed, Mode::Fullscreen}, &Settings::WindowModeName));
    fields.push_back(IntegerField(
        "window", "width", [](Settings& s) -> int& { return s.window.width; },
        LaunchOptions::MIN_WINDOW_WIDTH, LaunchOptions::MAX_WINDOW_WIDTH));
    fields.push_back(IntegerField(
        "window", "height", [](Settings& s) -> int& { return s.window.height; },
        LaunchOptions::MIN_WINDOW_HEIGHT, LaunchOptions::MAX_WINDOW_HEIGHT));
    for (const char* axis : {"x", "y"}) {
        // The axis name is copied into a std::string so that the comparison in the accessor is by
        // text. On the bare pointer, == "x" would compare addresses.
        fields.push_back(OptionalIntegerField(
            "window", axis,
            [axis = std::string(axis)](Settings& s) -> std::optional<int>& {
                return axis == "x" ? s.window.x : s.window.y;
            },
            -MAX_WINDOW_POSITION, MAX_WINDOW_POSITION, "(none: the window is centred)"));
    }
    fields.push_back(BoolField("window", "cached_drawing",
                               [](Settings& s) -> bool& { return s.window.cachedDrawing; }));
    // Each control in the list gets its own field, so a control added there can be set from the
    // file without a change here. The accessor uses operator[], which adds an empty entry if the
    // map lacks that control.
    for (const auto& [control, key] : DEFAULT_CONTROLS) {
        fields.push_back(TextField(
            "keys", control,
            [name = std::string(control)](Settings& s) -> std::string& { return s.keys[name]; },
            IsKeyName, "the name of a key, such as \"Space\""));
    }
    return fields;
}

// Built once, on the first call, and never changed afterwards, so the pointers FindField hands out
// stay valid until the program ends.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = MakeFields();
    return fields;
}

// Null when no field has this section and name. ReadSection relies on that to spot unknown keys.
const Field* FindField(std::string_view section, std::string_view name) {
    for (const Field& field : Fields()) {
        if (field.section == section && field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

// A section exists only through its fields; there is no separate list of sections to keep in step.
bool IsSection(std::string_view section) {
    return std::any_of(Fields().begin(), Fields().end(),
                       [section](const Field& field) { return field.section == section; });
}

// The problems of one file, each with its line; logged in the order of the lines.
using Problems = std::vector<std::pair<toml::source_index, std::string>>;

// Sorting is needed because the TOML table is walked in order of key names, not of the file, and
// because shared keys are judged in a later step. The stable sort leaves problems of the same line
// in the order they were found. Masking happens here, once for every message, so the code that
// adds problems may pass plain text.
void LogProblems(const fs::path& file, Problems& problems) {
    std::stable_sort(problems.begin(), problems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, text] : problems) {
        engine::Log::Warning(file.string() + ":" + std::to_string(line) + ": " +
                             HideAccessKeys(text));
    }
}

// Words the message for a value that was refused. A fill_rate of 1.5, for example, gives
// "ads.fill_rate = 1.5 is out of range: it should be a number from 0 to 1", followed by the
// default in use.
std::string Judge(const Field& field, Verdict verdict, const toml::node& node) {
    std::string key = field.section + "." + field.name;
    if (field.secret) {
        return key + " is not " + field.expectation + "; no key is used";
    }
    std::string fallback = "; using the default " + field.defaultText;
    switch (verdict) {
        case Verdict::WrongType:
            return key + " should be " + field.expectation + ", not " + Quote(node) + fallback;
        case Verdict::OutOfRange:
            return key + " = " + Quote(node) + " is out of range: it should be " +
                   field.expectation + fallback;
        case Verdict::NotAllowed:
        // ReadSection does not call this for a value that was accepted; the case is listed only so
        // that the switch covers the whole enum.
        case Verdict::Ok:
            break;
    }
    return key + " = " + Quote(node) + " is not " + field.expectation + fallback;
}

// Reads the keys of one known section. A key that is unknown or refused is noted and the loop goes
// on, so one mistake does not cost the player the rest of the section.
void ReadSection(const std::string& section, const toml::table& table, Settings& settings,
                 Problems& problems) {
    for (const auto& [key, node] : table) {
        const Field* field = FindField(section, key.str());
        if (field == nullptr) {
            problems.emplace_back(
                key.source().begin.line,
                "unknown key " + section + "." + std::string(key.str()) + "; it is ignored");
            continue;
        }
        Verdict verdict = field->read(node, settings);
        if (verdict != Verdict::Ok) {
            problems.emplace_back(node.source().begin.line, Judge(*field, verdict, node));
        }
    }
}

// Sorts the top level of the file into three cases: an unknown name, which may be a section or a
// stray key; a known section, which is read; and a section's name used for a plain value, such as
// window = 5, which leaves that whole section at its defaults.
void ReadTables(const toml::table& root, Settings& settings, Problems& problems) {
    for (const auto& [key, node] : root) {
        std::string section(key.str());
        if (!IsSection(section)) {
            std::string what = node.is_table() ? "section [" + section + "]" : "key " + section;
            problems.emplace_back(key.source().begin.line, "unknown " + what + "; it is ignored");
        } else if (const toml::table* table = node.as_table()) {
            ReadSection(section, *table, settings, problems);
        } else {
            problems.emplace_back(node.source().begin.line, section + " should be a section [" +
                                                                section + "], not " + Quote(node) +
                                                                "; its keys keep their defaults");
        }
    }
}

// One key for two controls would leave one of them dead (a menu control and a level control
// excepted: they never listen at the same time). Among the controls sharing a key, a
// control that holds it as its default keeps it and the ones the file moved onto it go back to
// theirs; when only the file's controls share it, the first in the file keeps it. Defaults
// never share a key, so this ends.
void SeparateSharedKeys(const toml::table& root, Settings& settings, Problems& problems) {
    // Without a [keys] table the file has moved no control, so there is nothing to separate.
    const toml::table* file = root["keys"].as_table();
    if (file == nullptr) {
        return;
    }
    // Every control in settings.keys must have an entry here, since at() throws for a missing one.
    // This holds as long as both come from DEFAULT_CONTROLS.
    const std::map<std::string, std::string> defaults = Settings::DefaultKeys();
    // Gives 0 for a control that the file does not mention. Such a control still has its default
    // key, so the comparison of lines below is decided before its 0 could matter.
    auto lineOf = [file](const std::string& control) {
        const toml::node* node = file->get(control);
        return node != nullptr ? node->source().begin.line : toml::source_index{0};
    };
    // Starts over after each change, because a control sent back to its default may land on a key
    // that the file gave to another. With up = "W", then down = "W", then left = "Down", the first
    // round returns down to "Down", and the next finds left on that key and returns it to "Left".
    // Each round that changes something puts one more control on its default, and such a control
    // is not moved again, so the rounds run out.
    for (bool shared = true; shared;) {
        shared = false;
        for (const auto& [control, key] : settings.keys) {
            for (const auto& [other, otherKey] : settings.keys) {
                // Keys are compared by the code that their names stand for, not by the text, so
                // two names for one key count as shared.
                if (other == control || engine::Input::ControlsMayShareKey(control, other) ||
                    engine::SdlKeyMap::FromName(key) != engine::SdlKeyMap::FromName(otherKey)) {
                    continue;
                }
                // `control` gives the key up if `other` holds it by default, or both come from
                // the file and `other` comes first.
                const bool otherByDefault = defaults.at(other) == otherKey;
                const bool controlMoved = defaults.at(control) != key;
                if (!controlMoved || (!otherByDefault && lineOf(other) > lineOf(control))) {
                    continue;
                }
                // The message has to be built before the assignment below: `key` refers to the
                // entry in the map and would already show the default afterwards.
                problems.emplace_back(lineOf(control),
                                      "keys." + control + " = " + FormatValue(key) +
                                          " is the key of keys." + other + " already; keys." +
                                          control + " keeps its default " +
                                          FormatValue(defaults.at(control)));
                settings.keys[control] = defaults.at(control);
                shared = true;
                // Leaves both loops, so that the next round compares the changed map from its
                // beginning.
                break;
            }
            if (shared) {
                break;
            }
        }
    }
}

// A failure here is only a warning, as the game can run without the file; Load returns the
// defaults whether or not it was written.
void WriteDefaultFile(const fs::path& file) {
    std::error_code code;
    // The form with an error code is used so that a folder that cannot be made does not throw. A
    // folder that is already there is no error.
    fs::create_directories(file.parent_path(), code);
    std::string error;
    if (code) {
        engine::Log::Warning("cannot create the settings folder " + file.parent_path().string() +
                             ": " + code.message() + "; using the default settings");
    } else if (!AtomicFile::Write(file, Settings::DefaultFileText(), error)) {
        engine::Log::Warning(error + "; using the default settings");
    } else {
        engine::Log::Info("wrote the default settings to " + file.string() +
                          "; edit that file to change them");
    }
}

}  // namespace

// The map is sorted by control name, not in the order of the list, and would keep only the first
// of two entries with the same name, so names in DEFAULT_CONTROLS must differ. Their keys may
// repeat where ControlsMayShareKey allows it, as Escape does for pause and back.
std::map<std::string, std::string> Settings::DefaultKeys() {
    return {std::begin(DEFAULT_CONTROLS), std::end(DEFAULT_CONTROLS)};
}

Settings Settings::Load(const fs::path& file) {
    std::error_code code;
    // symlink_status looks at a link itself, not at what it points to, so a link whose target is
    // gone counts as present and no default file is written in its place. Other failures, such as
    // a folder that may not be searched, do not count as not found either; they go on to the read
    // below, which reports them.
    if (fs::symlink_status(file, code).type() == fs::file_type::not_found) {
        WriteDefaultFile(file);
        return Settings{};
    }
    std::string error;
    // The size limit keeps a huge file from being read whole into memory; a failed read is logged
    // and gives the defaults.
    std::optional<std::string> text =
        engine::BoundedFile::ReadText(file, engine::BoundedFile::TEXT_LIMIT, error);
    if (!text) {
        engine::Log::Error("cannot read the settings file " + file.string() + ": it " + error +
                           "; using the default settings");
        return Settings{};
    }
    return Parse(*text, file);
}

// Works on text alone; `file` is used only to name the source in messages.
Settings Settings::Parse(std::string_view text, const fs::path& file) {
    toml::table root;
    try {
        // A syntax error throws and leaves no table to work with, so the whole file is given up,
        // even the keys that stand before the mistake.
        root = toml::parse(text);
    } catch (const toml::parse_error& error) {
        const toml::source_position& at = error.source().begin;
        engine::Log::Error(file.string() + ":" + std::to_string(at.line) + ":" +
                           std::to_string(at.column) + ": not a valid TOML file (" +
                           HideAccessKeys(error.description()) + "); using the default settings");
        return Settings{};
    }
    Settings settings;
    Problems problems;
    // The order matters: shared keys can be judged only once the accepted values are in place, and
    // logging comes last so that the problems of both steps are sorted together.
    ReadTables(root, settings, problems);
    SeparateSharedKeys(root, settings, problems);
    LogProblems(file, problems);
    return settings;
}

// Builds the file from fixed explanations and from the fields' own default texts, so the values
// written are the ones the game falls back on.
std::string Settings::DefaultFileText() {
    // Makes one line, such as reduce_motion = false if that is the default. The section serves
    // only to find the field and is not written, so each call must come after its heading and
    // before the next one, or the key would land in the wrong section. FindField's result is used
    // without a check, so the pair must be listed in MakeFields.
    auto entry = [](std::string_view section, std::string_view name) {
        return std::string(name) + " = " + FindField(section, name)->defaultText + "\n";
    };
    std::string text =
        "# Gillwick settings. The game wrote this file because there was none; edit it freely.\n"
        "# A key that is left out keeps the value shown here. A misspelt key, a wrong type or\n"
        "# a value out of range is reported in gillwick.log and that key keeps its default.\n"
        "# The command line wins over this file: --lang, --windowed WxH, --fullscreen.\n"
        "\n"
        "[time_service]\n"
        "# Where the daily reward takes the date from. Left empty, it is this computer's clock\n"
        "# (in UTC), which works offline but can be turned forward. Set to a web service, the\n"
        "# game adds the query keys zone, format and key to this address, reads \"timestamp\"\n"
        "# from the JSON reply, and offers no reward while the service does not answer.\n";
    text += entry("time_service", "endpoint");
    text += "# The service's access key: 12 capital letters or digits. Keep it private.\n";
    text += entry("time_service", "key");
    text +=
        "\n"
        "[policy]\n"
        "# The privacy-policy documents, one for each phone platform, opened in the browser.\n"
        "# desktop_url is the one this computer opens; left empty, it is the page that comes\n"
        "# with the game, in the game's language.\n";
    text += entry("policy", "android_url");
    text += entry("policy", "ios_url");
    text += entry("policy", "desktop_url");
    text +=
        "\n"
        "[feedback]\n"
        "# The address that the feedback mail goes to, and the game's page in the store.\n";
    text += entry("feedback", "email");
    text += entry("feedback", "store_url");
    text +=
        "\n"
        "[ads]\n"
        "# The rewarded adverts of the desktop are house adverts of the game's own. enabled:\n"
        "# false means no advert is ever available; fill_rate: the share from 0 to 1 of loads\n"
        "# that find one (0 = \"no advert available\"); load_seconds: how long loading one\n"
        "# takes; length_seconds: how long one plays before it counts as watched.\n";
    text += entry("ads", "enabled");
    text += entry("ads", "fill_rate");
    text += entry("ads", "load_seconds");
    text += entry("ads", "length_seconds");
    text +=
        "\n"
        "[consent]\n"
        "# Whether the player lives where personalised adverts need consent: \"inside\" asks for\n"
        "# it at the first start; \"outside\" and \"undetermined\" do not ask.\n";
    text += entry("consent", "region");
    text +=
        "\n"
        "[game]\n"
        "# The language of the game's texts: \"en\" or \"ru\"; \"\" (the default) takes the\n"
        "# system's language when the game has it, else English.\n"
        "# reduce_motion leaves out the camera's punches and shakes and thins the particles.\n";
    text += entry("game", "language");
    text += entry("game", "reduce_motion");
    text +=
        "\n"
        "[window]\n"
        "# \"windowed\" or \"fullscreen\"; width and height are the window's size when windowed,\n"
        "# x and y (when there) where its top left corner goes, else it is centred. The game\n"
        "# keeps its window's mode, size and place here when it closes.\n"
        "# cached_drawing keeps still pictures ready-made between frames; false draws every\n"
        "# picture afresh in each frame, which is slower and looks the same.\n";
    text += entry("window", "mode");
    text += entry("window", "width");
    // x and y get no line of their own: they have no default value, and their default text is a
    // note in brackets that would make the file invalid TOML.
    text += entry("window", "height");
    text += entry("window", "cached_drawing");
    text +=
        "\n"
        "[keys]\n"
        "# The key of each control, by its SDL name, such as \"W\", \"Space\" or\n"
        "# \"Left Shift\". up to pause play a level; confirm, back and menu_up to menu_right\n"
        "# move and press the focus in the menus and may share keys with the level's.\n";
    // Goes through the list and not through DefaultKeys, whose order by name would mix the level's
    // controls with the menus'.
    for (const auto& [control, key] : DEFAULT_CONTROLS) {
        text += entry("keys", control);
    }
    return text;
}

// Options that were not given leave the loaded values alone. Width and height are taken as they
// are, without the range check that values from the file go through.
void Settings::ApplyCommandLine(const LaunchOptions& options) {
    if (options.language) {
        game.language = *options.language;
    }
    if (options.windowed) {
        window.mode = WindowMode::Windowed;
        window.width = options.windowed->width;
        window.height = options.windowed->height;
    }
    // Comes after the windowed case, so fullscreen wins if both are given; the size from
    // --windowed is still kept for when the game leaves fullscreen.
    if (options.fullscreen) {
        window.mode = WindowMode::Fullscreen;
    }
}

// These names are also what the file is read by, so changing one makes the game refuse files that
// hold the old name.
std::string_view Settings::ConsentRegionName(ConsentRegion region) {
    switch (region) {
        case ConsentRegion::Inside:
            return "inside";
        case ConsentRegion::Outside:
            return "outside";
        case ConsentRegion::Undetermined:
            return "undetermined";
    }
    // Reached only by a value outside the enum. The switch has no default case, so a compiler can
    // warn when a new region is left out.
    return "undetermined";
}

// Any value other than Fullscreen is named "windowed", so a third mode would need its own branch
// here as well as a place in the choices in MakeFields.
std::string_view Settings::WindowModeName(WindowMode mode) {
    return mode == WindowMode::Fullscreen ? "fullscreen" : "windowed";
}

}  // namespace gillwick::app
