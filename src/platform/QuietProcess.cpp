/*
 * Builds a null-terminated argument vector over the caller's strings, spawns the program without
 * waiting for it, and returns its pid or the error text.
 */
#include "platform/QuietProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <system_error>

extern char** environ;

namespace platform {

QuietProcess::Started QuietProcess::Start(const std::vector<std::string>& command) {
    if (command.empty()) {
        return {-1, "no program given"};
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        // The pointers borrow the strings in command, which outlive the spawn call.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Started started;
    const int result =
        posix_spawn(&started.pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the text is made from result; the pid is
    // unspecified after a failure and is reset.
    if (result != 0) {
        started.pid = -1;
        started.error = std::error_code(result, std::generic_category()).message();
    }
    return started;
}

}  // namespace platform
