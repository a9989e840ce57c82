#pragma once

namespace gillwick::synth {

// Attack-decay-sustain-release loudness of one note, in seconds (sustain is a level 0..1).
// Decay and release bend like a struck or plucked sound instead of running in straight lines.
class Envelope {
  public:
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;

    // Level t seconds after the note starts when the key is held for gate seconds.
    double Level(double t, double gate) const;
    // Seconds until the note is silent.
    double Length(double gate) const { return gate + release; }

  private:
    double HeldLevel(double t) const;
};

}  // namespace gillwick::synth
