#pragma once

#include <optional>

#include "synth/Envelope.h"
#include "synth/Oscillator.h"
#include "synth/StateVariableFilter.h"
#include "synth/Sweep.h"

namespace gillwick::synth {

// How one voice sounds, whatever pitch it is asked to play: shared by the layers of an effect
// and the instruments of a tune.
struct VoiceSettings {
    // A slow wobble of the pitch; fadeIn lets a long note start straight and bloom.
    struct Vibrato {
        double rate = 5.0;    // Hz
        double depth = 0.0;   // semitones either side
        double fadeIn = 0.0;  // seconds to full depth
    };
    struct Filter {
        FilterType type = FilterType::LowPass;
        Sweep cutoff = Sweep::Constant(20000.0);  // Hz
        double resonance = 0.707;
    };

    Wave wave = Wave::Sine;
    double duty = 0.5;
    Envelope envelope;
    double gain = 1.0;
    Vibrato vibrato;
    std::optional<Filter> filter;
    Sweep bend = Sweep::Constant(0.0);  // semitones on top of the played pitch
};

}  // namespace gillwick::synth
