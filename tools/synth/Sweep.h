#pragma once

#include <optional>

namespace gillwick::synth {

// A value gliding from one end to the other over a time, then holding: a pitch or filter
// cutoff in Hz (glides evenly in octaves, as the ear hears it) or a bend in semitones (glides
// evenly in semitones).
class Sweep {
  public:
    enum class Scale { Linear, Exponential };

    static Sweep Constant(double value) { return Sweep(Scale::Linear, value, value, std::nullopt); }
    Sweep(Scale scale, double from, double to, std::optional<double> time)
        : scale(scale), from(from), to(to), time(time) {}

    // Value t seconds in; a sweep without a time of its own takes fallbackTime (the note's
    // length), so "from" sounds at the start of the note and "to" as it is let go.
    double At(double t, double fallbackTime) const;

  private:
    Scale scale;
    double from;
    double to;
    std::optional<double> time;
};

}  // namespace gillwick::synth
