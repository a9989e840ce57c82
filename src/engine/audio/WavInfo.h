#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The format and length of a WAV file, read from its header without decoding the samples:
// what the headless device needs to play a clip for as long as a real device would.
struct WavInfo {
    int format = 0;  // 1 integer PCM, 3 floating point
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint64_t frames = 0;

    double Length() const { return static_cast<double>(frames) / sampleRate; }

    // Null with the reason in error (naming the chunk, field and value at fault) when the file
    // cannot be read or is not a WAV the game plays. A data chunk cut short by the end of the
    // file counts for what is there.
    static std::optional<WavInfo> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
