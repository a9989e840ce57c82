#pragma once

#include <cstdint>
#include <vector>

#include "synth/Sweep.h"
#include "synth/VoiceSettings.h"

namespace gillwick::synth {

// Renders one note of a voice: oscillator, pitch bend and vibrato, filter, envelope and gain.
class Voice {
  public:
    // Mono samples of a note held for gate seconds, its release included. pitch is in Hz
    // (for noise: the rate of new random values, 0 for plain white noise).
    static std::vector<double> Render(const VoiceSettings& settings, const Sweep& pitch,
                                      double gate, std::uint32_t seed);
};

}  // namespace gillwick::synth
