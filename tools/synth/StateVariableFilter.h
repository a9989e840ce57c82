#pragma once

namespace gillwick::synth {

enum class FilterType { LowPass, HighPass, BandPass };

// Two-pole resonant filter (trapezoidal state-variable form): stays stable and quiet while
// its cutoff sweeps every sample, which a plain biquad does not.
class StateVariableFilter {
  public:
    // resonance is the Q: 0.707 is flat, higher rings at the cutoff.
    StateVariableFilter(FilterType type, double resonance);

    double Process(double input, double cutoff);

  private:
    FilterType type;
    double damping;
    double state1 = 0.0;
    double state2 = 0.0;
};

}  // namespace gillwick::synth
