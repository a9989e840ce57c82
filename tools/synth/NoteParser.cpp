/*
 * Turns a line of note tokens into timed notes. Parse walks the words once with a running beat
 * total: a note or rest starts at the total so far and then adds its own length, so the notes come
 * out in time order without gaps. KeyOf maps names to key numbers and FrequencyOf maps keys to Hz;
 * both also serve pitches written outside a pattern. Bad text is thrown as a RecipeError under the
 * caller's field name, except by KeyOf, which returns nothing and lets its caller word the
 * message.
 */
#include "synth/NoteParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "synth/FieldReader.h"
#include "synth/RecipeError.h"

namespace gillwick::synth {

namespace {

// Bar lines are checked against sums of decimal beats, which are not exact in binary.
constexpr double BEAT_TOLERANCE = 1e-6;
// The message in ParseBeats spells this limit out as 64, so the two have to change together.
constexpr double MAX_NOTE_BEATS = 64.0;
constexpr int MIDI_A4 = 69;
constexpr double HZ_A4 = 440.0;

// Keeps empty parts: C4+ gives C4 and an empty name, which KeyOf turns down, so a stray + is
// reported. The parts are views into text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        start = text.find_first_not_of(" \t\r\n", start);
        if (start == std::string_view::npos) {
            return words;
        }
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text: 0.5x stops early at the x and does not count.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Twelve notes of 1/3 beat may add up to a hair off 4, yet their ratio to a 4-beat bar is still
// within the tolerance of 1.
bool IsWholeMultiple(double value, double unit) {
    const double ratio = value / unit;
    return std::fabs(ratio - std::round(ratio)) < BEAT_TOLERANCE;
}

}  // namespace

NoteParser::Pattern NoteParser::Parse(std::string_view text, int beatsPerBar,
                                      const std::string& field) {
    Pattern pattern;
    double beats = 1.0;
    int number = 0;
    for (std::string_view word : Words(text)) {
        ++number;
        const std::string token =
            "token " + std::to_string(number) + " \"" + std::string(word) + "\"";
        // A bar line takes no time and leaves the carried length alone. It needs blanks around it,
        // since C4| is read as a note name and refused.
        if (word == "|") {
            if (!IsWholeMultiple(pattern.beats, beatsPerBar)) {
                throw RecipeError(field, "bar line (" + token + ") at beat " +
                                             FieldReader::FormatNumber(pattern.beats) +
                                             " is not at the end of a bar of " +
                                             std::to_string(beatsPerBar) + " beats");
            }
            continue;
        }
        const std::size_t colon = word.find(':');
        if (colon != std::string_view::npos) {
            // The new length stays in force for later tokens, rests included: C4:0.5 E4 gives two
            // notes of half a beat, at beats 0 and 0.5.
            beats = ParseBeats(word.substr(colon + 1), field, token);
        }
        Note note{pattern.beats, beats, {}};
        const std::string_view pitches = word.substr(0, colon);
        if (pitches == "x") {
            note.keys.push_back(Note::UNPITCHED);
        } else if (pitches != "r") {
            for (std::string_view name : Split(pitches, '+')) {
                const std::optional<int> key = KeyOf(name);
                if (!key) {
                    throw RecipeError(field, token + ": \"" + std::string(name) +
                                                 "\" is not a note name (C..B, optional # or b, "
                                                 "octave 0..8, e.g. F#3), r for a rest or x for a "
                                                 "hit without a pitch");
                }
                note.keys.push_back(*key);
            }
        }
        pattern.notes.push_back(std::move(note));
        pattern.beats += beats;
    }
    if (pattern.notes.empty()) {
        throw RecipeError(field, "holds no notes");
    }
    return pattern;
}

// F#3 is 5 + 1 semitones above the C of octave 3, so 12 * 4 + 6 = 54. Cb4 gives 59, the same key
// as B3. Results run from 11 to 120, so none can be mistaken for Note::UNPITCHED.
std::optional<int> NoteParser::KeyOf(std::string_view name) {
    static constexpr std::string_view LETTERS = "CDEFGAB";
    static constexpr int SEMITONES[] = {0, 2, 4, 5, 7, 9, 11};
    if (name.size() < 2 || name.size() > 3) {
        return std::nullopt;
    }
    const std::size_t letter = LETTERS.find(name[0]);
    if (letter == std::string_view::npos) {
        return std::nullopt;
    }
    int semitone = SEMITONES[letter];
    if (name.size() == 3) {
        if (name[1] != '#' && name[1] != 'b') {
            return std::nullopt;
        }
        semitone += name[1] == '#' ? 1 : -1;
    }
    const char octave = name.back();
    if (octave < '0' || octave > '8') {
        return std::nullopt;
    }
    return 12 * (octave - '0' + 1) + semitone;
}

// Twelve keys double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
double NoteParser::FrequencyOf(double key) {
    return HZ_A4 * std::exp2((key - MIDI_A4) / 12.0);
}

double NoteParser::ParseBeats(std::string_view text, const std::string& field,
                              const std::string& token) {
    std::optional<double> beats;
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        beats = ParseNumber(text);
    } else {
        const std::optional<double> over = ParseNumber(text.substr(0, slash));
        const std::optional<double> under = ParseNumber(text.substr(slash + 1));
        if (over && under && *under > 0.0) {
            beats = *over / *under;
        }
    }
    // The range test is negated as a whole so that NaN, which fails every comparison with a
    // number, is refused too. A fraction such as 1/0 arrives here empty.
    if (!beats || !(*beats > 0.0 && *beats <= MAX_NOTE_BEATS)) {
        throw RecipeError(field, token + ": \"" + std::string(text) +
                                     "\" is not a length in beats (more than 0, at most 64; "
                                     "e.g. 0.5 or 1/3)");
    }
    return *beats;
}

}  // namespace gillwick::synth
