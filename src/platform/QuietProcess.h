#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// Starts a program the game runs itself (an opener, the user's service manager) from an
// argument vector, never through a shell, with its input, output and errors on /dev/null so
// its chatter stays out of the game's terminal and log. The caller reaps it.
class QuietProcess {
  public:
    struct Started {
        pid_t pid = -1;
        // Why it could not be started, empty when it was.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    QuietProcess() = delete;

    // command[0] is the program's path; the vector must not be empty.
    static Started Start(const std::vector<std::string>& command);
};

}  // namespace platform
