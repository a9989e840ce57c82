#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace gillwick::synth {

inline constexpr int SAMPLE_RATE = 44100;

// Interleaved samples of one clip while it is being mixed, full scale at +-1.
class AudioBuffer {
  public:
    // What happens to a signal that runs past the last frame.
    enum class Overflow {
        Drop,
        Wrap,  // comes back in at the start: the tail of a loop's last note rings over the seam
    };

    AudioBuffer(int channels, std::size_t frames);

    int Channels() const { return channels; }
    std::size_t Frames() const { return frames; }
    double At(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
    const std::vector<double>& Samples() const { return samples; }

    // Adds a mono signal from startFrame on, scaled by one gain per channel.
    void MixIn(std::size_t startFrame, std::span<const double> signal,
               std::span<const double> channelGains, Overflow overflow);
    void Add(const AudioBuffer& other);
    // Adds copies of the buffer as it is now, each delay frames later than the one before and
    // feedback times as loud, the first at level; copies wrap round the end like a loop.
    void AddLoopedEcho(std::size_t delay, double level, double feedback);
    void Scale(double factor);
    double Peak() const;

  private:
    int channels;
    std::size_t frames;
    std::vector<double> samples;
};

}  // namespace gillwick::synth
