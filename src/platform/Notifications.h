#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SaveSchema.h"
#include "platform/CalendarClock.h"

namespace platform {

class DesktopNotifier;
class UserTimers;

// The game's local notifications: channels and scheduled reminders, kept in the save database
// so that they outlast the run. One reminder per channel: a newer one replaces the one not
// delivered yet, so a player who opens the menus ten times a day still gets one reminder.
//
// Delivered on the desktop once ShowOnDesktop has been called: at schedule time a reminder is
// handed to the session's user service manager as a timer, which shows it even when the game
// is closed; where there is none, the game keeps it and shows it through the session's
// notification service if it is running at that time (Poll, once a frame). Without a
// notification service that is logged once and the game goes on.
class Notifications {
  public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
    };
    struct Reminder {
        std::string channelId;
        std::string title;
        std::string body;
        CalendarClock::Moment deliverAt;
        // The user timer that shows it; empty while the game keeps it itself.
        std::string timer;
    };

    // The tables of the reminders in the save.
    static const engine::SaveSchema SCHEMA;

    // The instance of the running game.
    static Notifications& Current();

    Notifications();
    ~Notifications();
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    // Whether a channel has been set up, in this run or an earlier one.
    bool IsInitialized();
    void Initialize(const Channel& channel);
    std::vector<Channel> channels();

    // A reminder of a channel that is not set up is refused (logged).
    void Schedule(Reminder reminder);
    // The reminders not delivered yet, by channel.
    std::vector<Reminder> pending();

    // From now on reminders reach the desktop, under this application name; timers handed to
    // the user service manager are named after unitPrefix, which tells one save from another.
    void ShowOnDesktop(const std::string& appName, const std::string& unitPrefix);
    // Delivers what is due and follows up on the desktop's answers. Never waits.
    void Poll();

  private:
    void Load();
    bool SaveReminder(Reminder& reminder, long long& id);
    void ForgetReminder(const std::string& channelId);
    void KeepInGame(const std::string& timer);

    bool loaded_ = false;
    std::vector<Channel> channels_;
    struct Stored {
        long long id = 0;
        Reminder reminder;
    };
    std::vector<Stored> reminders_;
    long long nextMemoryId_ = 1;
    std::string appName_;
    std::string unitPrefix_;
    std::unique_ptr<DesktopNotifier> desktop_;
    std::unique_ptr<UserTimers> timers_;
};

}  // namespace platform
