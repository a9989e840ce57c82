/*
 * Holds the channel choice and volume clamping that concrete devices share.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

int AudioDevice::PickChannel(bool loop, const std::function<bool(int)>& isFree) {
    const int first = loop ? 0 : LOOP_CHANNELS;
    for (int channel = first; channel < CHANNELS; ++channel) {
        if (isFree(channel)) {
            return channel;
        }
    }
    return -1;
}

float AudioDevice::ClampVolume(float volume) {
    // NaN is tested first because std::clamp would pass it through.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
