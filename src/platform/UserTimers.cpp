/*
 * Schedules reminders outside the game by having the user's systemd create timers that call the
 * desktop's notification service. Find supplies the program paths that Start and Stop need. Both
 * launch a short command without waiting for it and note it in running_; Poll later collects the
 * exit statuses and returns the units whose start failed. A true result from Start therefore means
 * only that the command was launched.
 */
#include "platform/UserTimers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "platform/ProgramPath.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// A timer may fire this much late; the default of a minute would show the reminder late.
constexpr const char* ACCURACY = "AccuracySec=1s";

}  // namespace

UserTimers::~UserTimers() {
    // The commands finish on their own; only their exit status is not collected any more.
    for (const Running& command : running_) {
        // WNOHANG reaps a command that has already ended and keeps shutdown from blocking on one
        // that has not.
        waitpid(command.pid, nullptr, WNOHANG);
    }
}

std::optional<UserTimers::Tools> UserTimers::Find() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // The programs can be installed where no user manager runs, so its entry in the runtime
    // directory is checked first. An error during that check counts as absent.
    if (runtime == nullptr || runtime[0] == '\0' ||
        !fs::exists(fs::path(runtime) / "systemd" / "private", ignored)) {
        return std::nullopt;
    }
    Tools tools{ProgramPath::Find("systemd-run"), ProgramPath::Find("systemctl"),
                ProgramPath::Find("busctl")};
    // Each program has its part: systemd-run creates the timer, systemctl stops it, and busctl
    // sends the notification when it fires.
    if (tools.systemdRun.empty() || tools.systemctl.empty() || tools.busctl.empty()) {
        return std::nullopt;
    }
    return tools;
}

// The vector holds two commands: systemd-run with its options up to the first "--", then the
// busctl call the timer runs. The values after the signature follow its order; the two "0" after
// the body are the lengths of an empty action list and an empty hint map, and -1 leaves the expiry
// to the notification server.
std::vector<std::string> UserTimers::StartCommand(const Tools& tools, const std::string& unit,
                                                  CalendarClock::Moment when,
                                                  const std::string& appName,
                                                  const std::string& title,
                                                  const std::string& body) {
    // "--" ends the options of each program, so a title that begins with "-" stays a title.
    return {tools.systemdRun,
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unit,
            "--description=" + appName + " reminder",
            "--on-calendar=" + CalendarClock::UtcText(when),
            std::string("--timer-property=") + ACCURACY,
            "--",
            tools.busctl,
            "--user",
            "--",
            "call",
            "org.freedesktop.Notifications",
            "/org/freedesktop/Notifications",
            "org.freedesktop.Notifications",
            "Notify",
            "susssasa{sv}i",
            appName,
            "0",
            "",
            title,
            body,
            "0",
            "0",
            "-1"};
}

// systemd-run names the timer after the unit, so a unit "daily" is stopped as "daily.timer".
std::vector<std::string> UserTimers::StopCommand(const Tools& tools, const std::string& unit) {
    return {tools.systemctl, "--user", "--quiet", "stop", "--", unit + ".timer"};
}

bool UserTimers::Start(const Tools& tools, const std::string& unit, CalendarClock::Moment when,
                       const std::string& appName, const std::string& title,
                       const std::string& body) {
    return Spawn(StartCommand(tools, unit, when, appName, title, body), unit, true);
}

void UserTimers::Stop(const Tools& tools, const std::string& unit) {
    // Passing false keeps a stop that fails out of Poll's result.
    Spawn(StopCommand(tools, unit), unit, false);
}

bool UserTimers::Spawn(const std::vector<std::string>& command, const std::string& unit,
                       bool starts) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their chatter stays out of the game's terminal and log.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument has to be a full path, as Find
    // supplies.
    const int result =
        posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        engine::Log::Warning("reminders: cannot run " + command.front() + ": " +
                             std::error_code(result, std::generic_category()).message());
        return false;
    }
    // Only launched commands are noted; a failed launch is reported by the false result above and
    // not again by Poll.
    running_.push_back({pid, unit, starts});
    return true;
}

std::vector<std::string> UserTimers::Poll() {
    std::vector<std::string> failed;
    std::erase_if(running_, [&failed](const Running& command) {
        int status = 0;
        // Waiting for this exact pid leaves the exit statuses of the game's other children alone.
        const pid_t ended = waitpid(command.pid, &status, WNOHANG);
        if (ended == 0) {
            return false;
        }
        // Only a normal exit with code 0 passes; another code, death by a signal or a waitpid
        // error counts as failed.
        const bool ok = ended == command.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && command.starts) {
            failed.push_back(command.unit);
        }
        // The entry goes whether it passed or failed, so a failure is returned by one Poll only.
        return true;
    });
    return failed;
}

}  // namespace platform
