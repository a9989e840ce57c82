#include "synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/AudioBuffer.h"

namespace gillwick::synth {

namespace {

// Above half the sample rate a wave can only alias.
constexpr double MAX_STEP = 0.5;

// Polynomial correction of a unit jump at phase 0, for a phase advancing by step per sample.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed)
    : wave(wave),
      duty(duty),
      phase(wave == Wave::Saw ? 0.5 : 0.0),
      noise(seed),
      heldNoise(noise.Next()) {}

double Oscillator::Next(double frequency) {
    const double step = std::clamp(frequency / SAMPLE_RATE, 0.0, MAX_STEP);
    double value = 0.0;
    switch (wave) {
        case Wave::Noise:
            return NextNoise(step);
        case Wave::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase);
            break;
        case Wave::Triangle:
            value = phase < 0.25   ? 4.0 * phase
                    : phase < 0.75 ? 2.0 - 4.0 * phase
                                   : 4.0 * phase - 4.0;
            break;
        case Wave::Saw:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, step);
            break;
        case Wave::Square:
            value = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, step) -
                    PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), step);
            // A narrow pulse sits off centre; keep the mix free of a constant offset.
            value -= 2.0 * duty - 1.0;
            break;
    }
    phase += step;
    if (phase >= 1.0) {
        phase -= 1.0;
    }
    return value;
}

double Oscillator::NextNoise(double step) {
    if (step <= 0.0) {
        return noise.Next();
    }
    phase += step;
    if (phase >= 1.0) {
        phase -= 1.0;
        heldNoise = noise.Next();
    }
    return heldNoise;
}

}  // namespace gillwick::synth
