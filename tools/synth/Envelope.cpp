/*
 * Computes a note's loudness at a moment, following attack and decay while the key is held, then
 * fading from the level reached at release.
 */
#include "synth/Envelope.h"

namespace gillwick::synth {

double Envelope::Level(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return HeldLevel(t);
    }
    const double sinceRelease = t - gate;
    // Also catches a release of 0, before the division below.
    if (sinceRelease >= release) {
        return 0.0;
    }
    const double left = 1.0 - sinceRelease / release;
    return HeldLevel(gate) * left * left;
}

double Envelope::HeldLevel(double t) const {
    if (t < attack) {
        return t / attack;
    }
    t -= attack;
    if (t < decay) {
        const double left = 1.0 - t / decay;
        return sustain + (1.0 - sustain) * left * left;
    }
    return sustain;
}

}  // namespace gillwick::synth
