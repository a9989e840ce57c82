#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/CalendarClock.h"

namespace platform {

// The session's user service manager (systemd --user) as the keeper of reminders while the
// game is closed: a reminder becomes a transient timer that, at its time, has busctl ask the
// notification service to show it. Every command is an argument vector started without a
// shell, so no title or body can ever be read as a command. Commands run in the background;
// Poll collects how they ended.
class UserTimers {
  public:
    UserTimers() = default;
    ~UserTimers();
    UserTimers(const UserTimers&) = delete;
    UserTimers& operator=(const UserTimers&) = delete;

    // The programs needed, found on PATH; none where the session has no user service manager.
    struct Tools {
        std::string systemdRun;
        std::string systemctl;
        std::string busctl;
    };
    static std::optional<Tools> Find();

    static std::vector<std::string> StartCommand(const Tools& tools, const std::string& unit,
                                                 CalendarClock::Moment when,
                                                 const std::string& appName,
                                                 const std::string& title, const std::string& body);
    static std::vector<std::string> StopCommand(const Tools& tools, const std::string& unit);

    // False when the command could not even be started.
    bool Start(const Tools& tools, const std::string& unit, CalendarClock::Moment when,
               const std::string& appName, const std::string& title, const std::string& body);
    void Stop(const Tools& tools, const std::string& unit);
    // The units whose start has ended in failure since the last call. Never waits.
    std::vector<std::string> Poll();

  private:
    struct Running {
        pid_t pid;
        std::string unit;
        bool starts;
    };
    bool Spawn(const std::vector<std::string>& command, const std::string& unit, bool starts);

    std::vector<Running> running_;
};

}  // namespace platform
