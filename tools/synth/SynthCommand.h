#pragma once

#include <ostream>
#include <span>
#include <string>

namespace gillwick::synth {

// The gillwick-synth command line: gillwick-synth RECIPE.json OUTPUT.wav
class SynthCommand {
  public:
    static constexpr int OK = 0;
    static constexpr int CANNOT_WRITE = 1;
    // A bad recipe or bad arguments; nothing is written.
    static constexpr int BAD_INPUT = 2;

    // arguments: without the program name. Problems go to errors, one line each.
    static int Run(std::span<const std::string> arguments, std::ostream& errors);
};

}  // namespace gillwick::synth
