/*
 * Turns the text of an input script into a list of timed actions, or into one message saying what
 * is wrong. Loading reads the file within a size limit and hands its text to parsing, which splits
 * each line into words, has them checked and turned into an action, and finally sorts the actions
 * by time. The first bad line rejects the whole script, so a caller never gets part of one. Key
 * and gamepad button names are checked here, while names of controls are taken as written.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/input/GamepadButton.h"
#include "engine/io/BoundedFile.h"
#include "engine/sdl/SdlKeyMap.h"

namespace gillwick::app {
namespace {

// Splits at any whitespace, so indentation, tabs and a carriage return at the line's end vanish.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<double> Number(const std::string& word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be a number: "1.5s" stops at the "s" and is refused. from_chars also
    // accepts "inf" and "nan", which the finite check keeps out.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The words from index `from` up to (not including) `to`, joined by single spaces: control
// names may have spaces in them.
std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < to; ++i) {
        joined += (i > from ? " " : "") + words[i];
    }
    return joined;
}

bool IsFraction(const std::optional<double>& value) {
    return value && *value >= 0.0 && *value <= 1.0;
}

// Reads one line into the action; returns what is wrong with it, or nothing.
std::optional<std::string> ReadLine(const std::vector<std::string>& words,
                                    InputScript::Action& action) {
    // Needs at least one word; Parse skips blank lines before calling.
    std::optional<double> at = Number(words[0]);
    if (!at || *at < 0.0) {
        return "the time \"" + words[0] + "\" is not a number of seconds from 0 up";
    }
    action.at = *at;
    if (words.size() < 3) {
        return std::string("expected \"SECONDS tap|key|hold|pad NAME\"");
    }
    const std::string& verb = words[1];
    if (verb == "tap") {
        // Only exactly two numbers make a point: "1 tap 0.5 0.25" does, while "1 tap Level 3" taps
        // the control "Level 3". Two numbers out of range are an error, not a control's name.
        if (words.size() == 4 && Number(words[2]) && Number(words[3])) {
            std::optional<double> fx = Number(words[2]);
            std::optional<double> fy = Number(words[3]);
            if (!IsFraction(fx) || !IsFraction(fy)) {
                return "the point " + words[2] + " " + words[3] +
                       " is not two fractions of the game area from 0 to 1";
            }
            action.kind = InputScript::Kind::TapPoint;
            action.fx = *fx;
            action.fy = *fy;
            return std::nullopt;
        }
        action.kind = InputScript::Kind::TapControl;
        action.name = Join(words, 2, words.size());
        return std::nullopt;
    }
    if (verb == "key") {
        action.kind = InputScript::Kind::Key;
        action.name = Join(words, 2, words.size());
        if (!engine::SdlKeyMap::FromName(action.name)) {
            return "\"" + action.name +
                   "\" is no key the game reads (SDL key names: Escape, Space, Up...)";
        }
        return std::nullopt;
    }
    if (verb == "pad") {
        action.kind = InputScript::Kind::Pad;
        action.name = Join(words, 2, words.size());
        if (!engine::GamepadButtonNamed(action.name)) {
            return "\"" + action.name +
                   "\" is no gamepad button (South, East, West, North, Back, Start, DpadUp, "
                   "DpadDown, DpadLeft, DpadRight...)";
        }
        return std::nullopt;
    }
    if (verb == "hold") {
        // The last word is the time and all between it and the verb is the name: "2 hold Move Left
        // 1.5" holds "Move Left" for 1.5 seconds. With fewer than four words no name would be
        // left.
        std::optional<double> seconds = words.size() >= 4 ? Number(words.back()) : std::nullopt;
        if (!seconds || *seconds <= 0.0) {
            return std::string("expected \"SECONDS hold NAME SECONDS\" with a time above 0");
        }
        action.kind = InputScript::Kind::Hold;
        action.name = Join(words, 2, words.size() - 1);
        action.seconds = *seconds;
        return std::nullopt;
    }
    return "the action \"" + verb + "\" is none of tap, key, hold, pad";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view origin,
                                              std::string& error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines count too, so that the number in a message matches the line in the file.
        ++number;
        std::vector<std::string> words = Words(line);
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        Action action;
        action.line = number;
        if (std::optional<std::string> wrong = ReadLine(words, action)) {
            error = std::string(origin) + " line " + std::to_string(number) + ": " + *wrong +
                    " (\"" + line + "\")";
            return std::nullopt;
        }
        script.actions.push_back(std::move(action));
    }
    // Lines may be written in any order; the stable sort keeps those with equal times as written.
    // Actions A at 2, B at 1 and C at 2 come out as B, A, C.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::string& error) {
    std::string problem;
    std::optional<std::string> text =
        engine::BoundedFile::ReadText(file, engine::BoundedFile::TEXT_LIMIT, problem);
    if (!text) {
        // The problem text continues the sentence after "it".
        error = "cannot read the input script " + file.string() + ": it " + problem;
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

}  // namespace gillwick::app
