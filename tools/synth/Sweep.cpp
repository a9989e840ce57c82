/*
 * Works out a glide's value at a given time.
 */
#include "synth/Sweep.h"

#include <cmath>

namespace gillwick::synth {

double Sweep::At(double t, double fallbackTime) const {
    const double length = time.value_or(fallbackTime);
    if (from == to || length <= 0.0 || t >= length) {
        return to;
    }
    const double progress = t <= 0.0 ? 0.0 : t / length;
    if (scale == Scale::Exponential) {
        // Equal ratios in equal times: 200 to 800 Hz passes 400 halfway. Neither end may be zero.
        return from * std::pow(to / from, progress);
    }
    return from + (to - from) * progress;
}

}  // namespace gillwick::synth
