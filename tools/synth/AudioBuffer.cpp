/*
 * Stores multichannel sound as interleaved doubles and mixes into it: a mono signal with one gain
 * per channel, another buffer of the same shape, or echoes that wrap round the loop. The sample of
 * a channel sits at frame * channels + channel. Mixing adds without clipping, so the level can be
 * measured with Peak and corrected with Scale afterwards.
 */
#include "synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gillwick::synth {

namespace {

// Echo copies quieter than this (-60 dB) are not heard under the dry sound.
constexpr double ECHO_FLOOR = 0.001;

}  // namespace

AudioBuffer::AudioBuffer(int channels, std::size_t frames)
    : channels(channels), frames(frames), samples(frames * channels) {}

void AudioBuffer::MixIn(std::size_t startFrame, std::span<const double> signal,
                        std::span<const double> channelGains, Overflow overflow) {
    if (channelGains.size() != static_cast<std::size_t>(channels)) {
        throw std::logic_error("AudioBuffer::MixIn: one gain per channel is needed");
    }
    if (frames == 0) {
        return;
    }
    for (std::size_t i = 0; i < signal.size(); ++i) {
        std::size_t frame = startFrame + i;
        if (frame >= frames) {
            if (overflow == Overflow::Drop) {
                // Frames only rise from here, so the rest of the signal would miss the buffer too.
                return;
            }
            // With 10 frames, position 11 lands on frame 1.
            frame %= frames;
        }
        for (int channel = 0; channel < channels; ++channel) {
            samples[frame * channels + channel] += signal[i] * channelGains[channel];
        }
    }
}

void AudioBuffer::Add(const AudioBuffer& other) {
    if (other.channels != channels || other.frames != frames) {
        throw std::logic_error("AudioBuffer::Add: buffers of different shapes");
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] += other.samples[i];
    }
}

void AudioBuffer::AddLoopedEcho(std::size_t delay, double level, double feedback) {
    if (feedback < 0.0 || feedback >= 1.0) {
        throw std::logic_error("AudioBuffer::AddLoopedEcho: feedback must be in 0..1");
    }
    if (frames == 0 || delay == 0) {
        return;
    }
    // Echoes are read from this copy; reading samples while writing would echo the echoes.
    const std::vector<double> dry = samples;
    std::size_t offset = delay % frames;
    // Feedback below 1 makes the loop end: level 0.5 with feedback 0.1 adds copies at 0.5, 0.05
    // and 0.005, then stops.
    for (double copyLevel = level; copyLevel >= ECHO_FLOOR; copyLevel *= feedback) {
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const std::size_t target = ((frame + offset) % frames) * channels;
            for (int channel = 0; channel < channels; ++channel) {
                samples[target + channel] += copyLevel * dry[frame * channels + channel];
            }
        }
        offset = (offset + delay) % frames;
    }
}

void AudioBuffer::Scale(double factor) {
    for (double& sample : samples) {
        sample *= factor;
    }
}

double AudioBuffer::Peak() const {
    double peak = 0.0;
    for (double sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

}  // namespace gillwick::synth
