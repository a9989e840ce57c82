#pragma once

#include <cstdint>

#include "synth/NoiseGenerator.h"

namespace gillwick::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One running waveform. Square and saw smooth their jumps (polyBLEP) so high notes do not
// fold back into harsh whistles; every wave starts at a zero crossing.
class Oscillator {
  public:
    // duty: share of a square's cycle spent high (0.5 is the hollow classic).
    Oscillator(Wave wave, double duty, std::uint32_t seed);

    // Next sample in -1..1 at a frequency in Hz. For noise the frequency is how often a new
    // random value is drawn and held (a low rate gives a crunchy rumble); 0 draws every sample.
    double Next(double frequency);

  private:
    double NextNoise(double step);

    Wave wave;
    double duty;
    double phase;
    NoiseGenerator noise;
    double heldNoise;
};

}  // namespace gillwick::synth
