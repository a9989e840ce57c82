/*
 * Computes a note sample by sample: bend and vibrato shift the pitch, the oscillator runs at that
 * pitch, and the optional filter comes before envelope and gain. Oscillator and filter are created
 * per call, so notes share no state.
 */
#include "synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/AudioBuffer.h"
#include "synth/Oscillator.h"
#include "synth/StateVariableFilter.h"

namespace gillwick::synth {

namespace {

double VibratoAt(const VoiceSettings::Vibrato& vibrato, double t) {
    if (vibrato.depth == 0.0) {
        return 0.0;
    }
    // With depth 0.4 and fadeIn 0.5, the swing at 0.25 seconds is 0.2 semitones. A zero fadeIn
    // must skip the division.
    const double bloom = vibrato.fadeIn > 0.0 ? std::min(1.0, t / vibrato.fadeIn) : 1.0;
    return bloom * vibrato.depth * std::sin(2.0 * std::numbers::pi * vibrato.rate * t);
}

}  // namespace

std::vector<double> Voice::Render(const VoiceSettings& settings, const Sweep& pitch, double gate,
                                  std::uint32_t seed) {
    const auto frames =
        static_cast<std::size_t>(std::ceil(settings.envelope.Length(gate) * SAMPLE_RATE));
    std::vector<double> samples(frames);
    Oscillator oscillator(settings.wave, settings.duty, seed);
    std::optional<StateVariableFilter> filter;
    if (settings.filter) {
        filter.emplace(settings.filter->type, settings.filter->resonance);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double semitones = settings.bend.At(t, gate) + VibratoAt(settings.vibrato, t);
        // Twelve semitones double the frequency, and a pitch of 0 stays 0 whatever the bend.
        double value = oscillator.Next(pitch.At(t, gate) * std::exp2(semitones / 12.0));
        if (filter) {
            value = filter->Process(value, settings.filter->cutoff.At(t, gate));
        }
        samples[i] = value * settings.envelope.Level(t, gate) * settings.gain;
    }
    return samples;
}

}  // namespace gillwick::synth
