/*
 * Hands the arguments after the program name to SynthCommand and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "synth/SynthCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return gillwick::synth::SynthCommand::Run(arguments, std::cerr);
}
