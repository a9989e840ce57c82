#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace gillwick::app {

// Turns the game binary's arguments into LaunchOptions. Tests and tools drive the game through
// these flags, so their names and exit codes stay stable.
class CommandLine {
  public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_BAD_ARGUMENTS = 2;

    // Either options to run with, or a text to print and an exit code to stop with at once:
    // EXIT_OK after --help or --version (print to stdout), EXIT_BAD_ARGUMENTS with a message that
    // names the flag and the value at fault (print to stderr).
    struct Result {
        std::optional<LaunchOptions> options;
        int exitCode = EXIT_OK;
        std::string message;
    };

    // Never throws: every parse problem becomes a Result with EXIT_BAD_ARGUMENTS.
    static Result Parse(int argc, const char* const* argv);
    // The arguments without the program name.
    static Result Parse(const std::vector<std::string>& arguments);
};

}  // namespace gillwick::app
