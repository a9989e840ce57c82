/*
 * Builds a WAV file in memory and puts it on disk in one step. Encode writes the header and then
 * the samples through ByteSink; Write stores those bytes under a temporary name and renames the
 * file.
 */
#include "synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace gillwick::synth {

namespace {

class ByteSink {
  public:
    explicit ByteSink(std::vector<std::uint8_t>& bytes) : bytes(bytes) {}

    void Tag(std::string_view tag) { bytes.insert(bytes.end(), tag.begin(), tag.end()); }
    // WAV is little-endian whatever the machine is.
    void Le(std::uint32_t value, int size) {
        // Lowest byte first: 44100 is hex AC44, so size 4 gives 44 AC 00 00.
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

  private:
    // Refers to the caller's vector, which must outlive the sink.
    std::vector<std::uint8_t>& bytes;
};

}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const AudioBuffer& buffer) {
    const auto channels = static_cast<std::uint32_t>(buffer.Channels());
    const std::uint32_t blockAlign = channels * BITS_PER_SAMPLE / 8;
    const auto dataBytes = static_cast<std::uint32_t>(buffer.Frames() * blockAlign);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HEADER_BYTES + dataBytes);
    ByteSink out(bytes);
    out.Tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes. For 1000 stereo
    // frames, dataBytes is 4000 and this is 4036.
    out.Le(static_cast<std::uint32_t>(HEADER_BYTES - 8 + dataBytes), 4);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.Le(16, 4);  // size of the PCM format block
    out.Le(1, 2);   // PCM
    out.Le(channels, 2);
    out.Le(SAMPLE_RATE, 4);
    out.Le(SAMPLE_RATE * blockAlign, 4);
    out.Le(blockAlign, 2);
    out.Le(BITS_PER_SAMPLE, 2);
    out.Tag("data");
    out.Le(dataBytes, 4);
    for (double sample : buffer.Samples()) {
        // Clamping comes first so the result fits 16 bits; full scale is 32767 or -32767.
        const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
        out.Le(static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return bytes;
}

void WavWriter::Write(const AudioBuffer& buffer, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = Encode(buffer);
    std::filesystem::path partial = path;
    // The name is extended rather than moved elsewhere, so the rename stays within one directory.
    partial += ".part";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error(path.string() + ": cannot be written");
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        throw std::runtime_error(path.string() + ": cannot be written (" + error.message() + ")");
    }
}

}  // namespace gillwick::synth
