#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "synth/Recipe.h"

namespace gillwick::synth {

// Reads the note patterns of a tune, written the way a musician jots them down:
//   "C4:1 E4+G4:0.5 r:0.5 | F#3:1/3 A3 C4"
// Each token is a note name (C..B, # or b, octave 0..8), several joined by + for a chord, r for
// a rest or x for a hit without a pitch (noise drums), then :beats (a decimal or a fraction); a
// token without :beats lasts as long as the one before it (the first lasts one beat). | marks a
// bar line and must fall on one.
class NoteParser {
  public:
    struct Pattern {
        std::vector<Note> notes;
        double beats = 0.0;
    };

    // field names the text in error messages.
    static Pattern Parse(std::string_view text, int beatsPerBar, const std::string& field);

    // MIDI key of a note name ("A4" is 69), or nothing when it is not one.
    static std::optional<int> KeyOf(std::string_view name);
    static double FrequencyOf(double key);

  private:
    static double ParseBeats(std::string_view text, const std::string& field,
                             const std::string& token);
};

}  // namespace gillwick::synth
