#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "synth/AudioBuffer.h"

namespace gillwick::synth {

// 16-bit PCM WAV at SAMPLE_RATE, the one format every audio library reads.
class WavWriter {
  public:
    static constexpr int BITS_PER_SAMPLE = 16;
    static constexpr std::size_t HEADER_BYTES = 44;

    // The whole file; samples beyond full scale are clamped.
    static std::vector<std::uint8_t> Encode(const AudioBuffer& buffer);
    // Writes beside the target and renames, so an interrupted build never leaves a truncated
    // clip that looks up to date. Throws std::runtime_error naming the path on failure.
    static void Write(const AudioBuffer& buffer, const std::filesystem::path& path);
};

}  // namespace gillwick::synth
