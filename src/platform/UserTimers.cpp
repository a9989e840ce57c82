#include "platform/UserTimers.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "platform/ProgramPath.h"
#include "platform/QuietProcess.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A timer may fire this much late; the default of a minute would show the reminder late.
constexpr const char* ACCURACY = "AccuracySec=1s";

}  // namespace

UserTimers::~UserTimers() {
    // The commands finish on their own; only their exit status is not collected any more.
    for (const Running& command : running_) {
        waitpid(command.pid, nullptr, WNOHANG);
    }
}

std::optional<UserTimers::Tools> UserTimers::Find() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    if (runtime == nullptr || runtime[0] == '\0' ||
        !fs::exists(fs::path(runtime) / "systemd" / "private", ignored)) {
        return std::nullopt;
    }
    Tools tools{ProgramPath::Find("systemd-run"), ProgramPath::Find("systemctl"),
                ProgramPath::Find("busctl")};
    if (tools.systemdRun.empty() || tools.systemctl.empty() || tools.busctl.empty()) {
        return std::nullopt;
    }
    return tools;
}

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

std::vector<std::string> UserTimers::StopCommand(const Tools& tools, const std::string& unit) {
    return {tools.systemctl, "--user", "--quiet", "stop", "--", unit + ".timer"};
}

bool UserTimers::Start(const Tools& tools, const std::string& unit, CalendarClock::Moment when,
                       const std::string& appName, const std::string& title,
                       const std::string& body) {
    return Spawn(StartCommand(tools, unit, when, appName, title, body), unit, true);
}

void UserTimers::Stop(const Tools& tools, const std::string& unit) {
    Spawn(StopCommand(tools, unit), unit, false);
}

bool UserTimers::Spawn(const std::vector<std::string>& command, const std::string& unit,
                       bool starts) {
    const QuietProcess::Started started = QuietProcess::Start(command);
    if (!started.ok()) {
        engine::Log::Warning("reminders: cannot run " + command.front() + ": " + started.error);
        return false;
    }
    running_.push_back({started.pid, unit, starts});
    return true;
}

std::vector<std::string> UserTimers::Poll() {
    std::vector<std::string> failed;
    std::erase_if(running_, [&failed](const Running& command) {
        int status = 0;
        const pid_t ended = waitpid(command.pid, &status, WNOHANG);
        if (ended == 0) {
            return false;
        }
        const bool ok = ended == command.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && command.starts) {
            failed.push_back(command.unit);
        }
        return true;
    });
    return failed;
}

}  // namespace platform
