#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "synth/Sweep.h"
#include "synth/VoiceSettings.h"

namespace gillwick::synth {

// The parsed form of a recipe file in assets/sounds/: either a one-shot effect built from
// layers, or a looping tune built from instruments playing note patterns.

// One sound of an effect, starting at its own time.
struct EffectLayer {
    VoiceSettings voice;
    double start = 0.0;   // seconds
    double length = 0.0;  // seconds held before the release
    Sweep pitch = Sweep::Constant(0.0);
};

struct EffectRecipe {
    std::vector<EffectLayer> layers;
};

struct Instrument {
    // Repeats of the instrument's whole sound, in beats, so they stay in time with the tune.
    struct Echo {
        double beats = 0.75;
        double feedback = 0.35;
        double level = 0.3;
    };

    VoiceSettings voice;
    double pan = 0.0;     // -1 left .. 1 right
    double legato = 0.9;  // share of a note's beats that its key is held
    std::optional<Echo> echo;
};

// A note or chord (several keys) of a pattern; keys are MIDI numbers (60 = middle C).
struct Note {
    // The key of a hit without a pitch: a noise drum plays plain white noise.
    static constexpr int UNPITCHED = -1;

    double beat = 0.0;  // from the start of the pattern
    double beats = 1.0;
    std::vector<int> keys;  // empty: a rest
};

// A track repeats its pattern until the loop is full.
struct Track {
    std::string instrument;
    std::vector<Note> notes;
    double patternBeats = 0.0;
    int transpose = 0;  // semitones
    double gain = 1.0;
};

struct MusicRecipe {
    double tempo = 120.0;  // beats per minute
    int beatsPerBar = 4;
    int bars = 4;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;

    double LoopBeats() const { return static_cast<double>(beatsPerBar) * bars; }
    double SecondsPerBeat() const { return 60.0 / tempo; }
};

struct Recipe {
    std::string comment;
    double gain = 1.0;
    std::uint32_t seed = 1;
    std::variant<EffectRecipe, MusicRecipe> content;
};

}  // namespace gillwick::synth
