/*
 * Works out the sample layout and frame count of a WAV file without decoding its samples.
 * WavInfo::Read checks the RIFF/WAVE opening and walks the chunks in file order: 'fmt ' goes
 * through ParseFormat, unknown chunks are skipped, and the first 'data' chunk ends the walk. The
 * format has to come before the data because the frame count divides by the frame size. On failure
 * the result is empty and error holds the reason.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace engine {
namespace {

constexpr int FORMAT_PCM = 1;
constexpr int FORMAT_FLOAT = 3;
// The extensible header names its real format in the first two bytes of a sub-format GUID.
constexpr int FORMAT_EXTENSIBLE = 0xFFFE;
constexpr std::size_t EXTENSIBLE_SUBFORMAT_OFFSET = 24;
// The largest format block any writer makes is 40 bytes; a huge one means a broken file.
constexpr std::uint32_t MAX_FORMAT_BYTES = 1024;

// Reads little-endian bytes whatever the machine's own order, starting from the last: 44 AC gives
// 0xAC, then 0xAC44, which is 44100. A size above 4 would push the high bytes out of the result.
std::uint32_t Le(const unsigned char* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

struct ChunkHeader {
    std::string id;
    std::uint32_t size = 0;
};

std::optional<ChunkHeader> ReadChunkHeader(std::ifstream& in) {
    std::array<unsigned char, 8> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        // A clean end of file and a header cut short both end the chunk walk.
        return std::nullopt;
    }
    return ChunkHeader{std::string(bytes.begin(), bytes.begin() + 4), Le(&bytes[4], 4)};
}

std::optional<std::string> ParseFormat(const std::string& block, WavInfo& info) {
    // 16 bytes just cover the last field read below, two bytes at offset 14.
    if (block.size() < 16) {
        return "'fmt ' chunk is " + std::to_string(block.size()) + " bytes, expected at least 16";
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    info.format = static_cast<int>(Le(bytes, 2));
    info.channels = static_cast<int>(Le(bytes + 2, 2));
    info.sampleRate = static_cast<int>(Le(bytes + 4, 4));
    info.bitsPerSample = static_cast<int>(Le(bytes + 14, 2));
    // Done before the format check, so an extensible file is judged by its real format. A block
    // too short to name one keeps 0xFFFE and is refused as 65534.
    if (info.format == FORMAT_EXTENSIBLE && block.size() >= EXTENSIBLE_SUBFORMAT_OFFSET + 2) {
        info.format = static_cast<int>(Le(bytes + EXTENSIBLE_SUBFORMAT_OFFSET, 2));
    }
    if (info.format != FORMAT_PCM && info.format != FORMAT_FLOAT) {
        return "'fmt ' format is " + std::to_string(info.format) +
               ", expected 1 (PCM) or 3 (float)";
    }
    if (info.channels < 1 || info.channels > 8) {
        return "'fmt ' channels is " + std::to_string(info.channels) + ", expected 1..8";
    }
    // Also catches rates of 2^31 and above, which turn negative in the int.
    if (info.sampleRate < 1) {
        return "'fmt ' sample rate is " + std::to_string(info.sampleRate);
    }
    const bool pcmBits = info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                         info.bitsPerSample == 24 || info.bitsPerSample == 32;
    const bool floatBits = info.bitsPerSample == 32 || info.bitsPerSample == 64;
    // The accepted widths are all whole bytes, so with at least one channel the frame size that
    // Read divides by is never 0.
    if (!(info.format == FORMAT_PCM ? pcmBits : floatBits)) {
        return "'fmt ' bits per sample is " + std::to_string(info.bitsPerSample);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::string(riff.data(), 4) != "RIFF" ||
        std::string(riff.data() + 8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    while (std::optional<ChunkHeader> chunk = ReadChunkHeader(in)) {
        // Chunks are padded to an even size.
        const std::uint32_t padding = chunk->size & 1u;
        if (chunk->id == "data") {
            if (!haveFormat) {
                error = "'data' chunk comes before the 'fmt ' chunk";
                return std::nullopt;
            }
            const std::streamoff start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto present = static_cast<std::uint64_t>(in.tellg() - start);
            // A size field larger than the file counts only the bytes present: 1000 declared but
            // 400 there, in 16-bit stereo, gives 400 / 4 = 100 frames. An incomplete last frame is
            // dropped by the division.
            const std::uint64_t bytes = std::min<std::uint64_t>(chunk->size, present);
            const auto frameBytes =
                static_cast<std::uint64_t>(info.channels) * info.bitsPerSample / 8;
            info.frames = bytes / frameBytes;
            return info;
        }
        if (chunk->id != "fmt ") {
            // Widened before the padding is added, since 0xFFFFFFFF + 1 would wrap to 0 in 32 bits
            // and skip nothing.
            in.seekg(static_cast<std::streamoff>(chunk->size) + padding, std::ios::cur);
            continue;
        }
        // Tested before the block is allocated, because the size comes straight from the file and
        // could ask for almost 4 GiB.
        if (chunk->size > MAX_FORMAT_BYTES) {
            error = "'fmt ' chunk is " + std::to_string(chunk->size) + " bytes, expected at most " +
                    std::to_string(MAX_FORMAT_BYTES);
            return std::nullopt;
        }
        std::string block(chunk->size, '\0');
        if (!in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
            error = "'fmt ' chunk is cut short";
            return std::nullopt;
        }
        if (std::optional<std::string> fault = ParseFormat(block, info)) {
            error = *fault;
            return std::nullopt;
        }
        haveFormat = true;
        // Steps over the pad byte of an odd-sized block, so the next header is read from its first
        // byte.
        in.seekg(padding, std::ios::cur);
    }
    error = haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk";
    return std::nullopt;
}

}  // namespace engine
