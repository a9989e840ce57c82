/*
 * Filters one sample per call, keeping two state values between calls, so samples must arrive in
 * order and each signal needs its own filter.
 */
#include "synth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/AudioBuffer.h"

namespace gillwick::synth {

namespace {

// Below 10 Hz nothing is heard anyway; near half the sample rate the tangent blows up.
constexpr double MIN_CUTOFF = 10.0;
constexpr double MAX_CUTOFF = 0.45 * SAMPLE_RATE;

}  // namespace

// Resonance is a divisor here and must be above zero.
StateVariableFilter::StateVariableFilter(FilterType type, double resonance)
    : type(type), damping(1.0 / resonance) {}

double StateVariableFilter::Process(double input, double cutoff) {
    const double g =
        std::tan(std::numbers::pi * std::clamp(cutoff, MIN_CUTOFF, MAX_CUTOFF) / SAMPLE_RATE);
    const double a1 = 1.0 / (1.0 + g * (g + damping));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - state2;
    const double band = a1 * state1 + a2 * v3;
    const double low = state2 + a2 * state1 + a3 * v3;
    // Both states change only after band and low are computed, since those read the old values.
    state1 = 2.0 * band - state1;
    state2 = 2.0 * low - state2;
    switch (type) {
        case FilterType::LowPass:
            return low;
        case FilterType::HighPass:
            // The high band is what remains of the input once the other two are taken out.
            return input - damping * band - low;
        case FilterType::BandPass:
            return band;
    }
    return band;
}

}  // namespace gillwick::synth
