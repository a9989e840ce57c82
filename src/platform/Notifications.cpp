/*
 * Keeps reminders in memory and in the save, and brings them to the desktop through a user timer
 * or a notification from the running game. Load reads the save once, before the lists are first
 * used. Schedule replaces the channel's older reminder, saves the new one and tries to hand it to
 * a timer. Poll takes back reminders whose timer failed, shows the due ones without a timer and
 * forgets whatever is due. An empty timer field marks a reminder as the game's own job.
 */
#include "platform/Notifications.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"
#include "platform/DesktopNotifier.h"
#include "platform/SaveSession.h"
#include "platform/UserTimers.h"

namespace platform {
namespace {

// UNIQUE on channel_id holds the save to one reminder per channel, so the old row has to go before
// a new one is inserted. AUTOINCREMENT does not hand out the id of a deleted row again, which
// keeps timer names built from row ids apart.
constexpr std::string_view CREATE_TABLES =
    "CREATE TABLE notification_channels ("
    "channel_id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL);"
    "CREATE TABLE notification_reminders ("
    "reminder_id INTEGER PRIMARY KEY AUTOINCREMENT, channel_id TEXT NOT NULL UNIQUE, "
    "title TEXT NOT NULL, body TEXT NOT NULL, deliver_at INTEGER NOT NULL, timer TEXT NOT NULL)";

// Null when the session has no save database, so the callers test it before use.
engine::SaveDatabase* Database() {
    return SaveSession::Current().database();
}

}  // namespace

const engine::SaveSchema Notifications::SCHEMA{"notifications", 1, CREATE_TABLES, "the reminders",
                                               true};

Notifications& Notifications::Current() {
    return engine::Runtime::Current().Service<Notifications>();
}

Notifications::Notifications() = default;

Notifications::~Notifications() = default;

void Notifications::Load() {
    if (loaded_) {
        return;
    }
    // Set before any work, so a missing or unusable save is not tried again; the lists then start
    // empty and live in memory.
    loaded_ = true;
    engine::SaveDatabase* database = Database();
    if (database == nullptr) {
        return;
    }
    if (!database->PrepareSchema(SCHEMA)) {
        engine::Log::Warning("reminders: the saved reminders cannot be used in this run");
        return;
    }
    engine::Statement channels =
        database->Prepare("SELECT channel_id, name, description FROM notification_channels");
    while (channels.Step() == engine::Statement::StepResult::Row) {
        channels_.push_back(
            {channels.ColumnText(0), channels.ColumnText(1), channels.ColumnText(2)});
    }
    engine::Statement reminders = database->Prepare(
        "SELECT reminder_id, channel_id, title, body, deliver_at, timer FROM "
        "notification_reminders ORDER BY reminder_id");
    while (reminders.Step() == engine::Statement::StepResult::Row) {
        Stored stored;
        stored.id = reminders.ColumnInt64(0);
        // The fields follow the SELECT from column 1 on, as column 0 is the id. The delivery time
        // is read as whole seconds since the clock's epoch.
        stored.reminder = {reminders.ColumnText(1), reminders.ColumnText(2),
                           reminders.ColumnText(3),
                           CalendarClock::Moment{std::chrono::seconds{reminders.ColumnInt64(4)}},
                           reminders.ColumnText(5)};
        reminders_.push_back(std::move(stored));
    }
}

bool Notifications::IsInitialized() {
    Load();
    return !channels_.empty();
}

// Setting up a known channel again replaces its name and description: in the save through ON
// CONFLICT, in memory by erasing the old entry and appending the new one.
void Notifications::Initialize(const Channel& channel) {
    Load();
    const bool saved = SaveSession::Current().Run([&channel] {
        return SaveSession::Current().Write(
            "INSERT INTO notification_channels (channel_id, name, description) VALUES (?1, ?2, "
            "?3) ON CONFLICT (channel_id) DO UPDATE SET name = ?2, description = ?3",
            [&channel](engine::Statement& insert) {
                return insert.BindText(1, channel.id) && insert.BindText(2, channel.name) &&
                       insert.BindText(3, channel.description);
            });
    });
    // A failed write does not stop the setup: the channel still joins the list below, so Schedule
    // accepts it during this run.
    if (!saved) {
        engine::Log::Warning("reminders: the channel '" + channel.id +
                             "' is not saved; it is set up again next time");
    }
    std::erase_if(channels_, [&channel](const Channel& known) { return known.id == channel.id; });
    channels_.push_back(channel);
}

std::vector<Notifications::Channel> Notifications::channels() {
    Load();
    return channels_;
}

std::vector<Notifications::Reminder> Notifications::pending() {
    Load();
    std::vector<Reminder> reminders;
    for (const Stored& stored : reminders_) {
        reminders.push_back(stored.reminder);
    }
    return reminders;
}

// Creates both helpers together, so the test of desktop_ in Poll covers timers_ as well. Reminders
// scheduled before this call have no timer and are shown by Poll.
void Notifications::ShowOnDesktop(const std::string& appName, const std::string& unitPrefix) {
    appName_ = appName;
    unitPrefix_ = unitPrefix;
    desktop_ = std::make_unique<DesktopNotifier>(appName);
    timers_ = std::make_unique<UserTimers>();
}

void Notifications::Schedule(Reminder reminder) {
    Load();
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const Channel& c) { return c.id == reminder.channelId; });
    if (!known) {
        engine::Log::Error("reminders: the channel '" + reminder.channelId +
                           "' is not set up; the reminder is dropped");
        return;
    }
    // Stays empty before ShowOnDesktop or when Find gives no tools; the reminder then keeps an
    // empty timer and waits for Poll.
    const std::optional<UserTimers::Tools> tools =
        timers_ ? UserTimers::Find() : std::optional<UserTimers::Tools>{};
    auto older = std::find_if(reminders_.begin(), reminders_.end(), [&](const Stored& stored) {
        return stored.reminder.channelId == reminder.channelId;
    });
    // The older timer is stopped while its name is still at hand, because ForgetReminder erases
    // the entry that holds it.
    if (older != reminders_.end() && !older->reminder.timer.empty() && tools) {
        timers_->Stop(*tools, older->reminder.timer);
    }
    ForgetReminder(reminder.channelId);

    // A timer name passed in by the caller is dropped; the field is filled only after Start has
    // succeeded.
    reminder.timer.clear();
    long long id = 0;
    if (!SaveReminder(reminder, id)) {
        engine::Log::Warning("reminders: the reminder is not saved; it is kept for this run only");
    }
    // Saving comes first because the id is part of the timer's name: prefix "game" and id 7 give
    // the unit "game-7".
    if (tools) {
        const std::string unit = unitPrefix_ + "-" + std::to_string(id);
        if (timers_->Start(*tools, unit, reminder.deliverAt, appName_, reminder.title,
                           reminder.body)) {
            reminder.timer = unit;
            // The row was inserted with an empty timer. Writing the name now lets a later run know
            // that the timer shows this reminder, so it is not shown twice.
            SaveSession::Current().Run([&] {
                return SaveSession::Current().Write(
                    "UPDATE notification_reminders SET timer = ?1 WHERE reminder_id = ?2",
                    [&](engine::Statement& update) {
                        return update.BindText(1, unit) && update.BindInt64(2, id);
                    });
            });
        }
    }
    reminders_.push_back({id, std::move(reminder)});
}

// Sets id in either case: to the new row's id, or, when the insert fails, to the next number of a
// count kept in memory.
bool Notifications::SaveReminder(Reminder& reminder, long long& id) {
    engine::SaveDatabase* database = Database();
    const bool saved = SaveSession::Current().Run([&] {
        const bool written = SaveSession::Current().Write(
            "INSERT INTO notification_reminders (channel_id, title, body, deliver_at, timer) "
            "VALUES (?1, ?2, ?3, ?4, ?5)",
            [&reminder](engine::Statement& insert) {
                return insert.BindText(1, reminder.channelId) &&
                       insert.BindText(2, reminder.title) && insert.BindText(3, reminder.body) &&
                       insert.BindInt64(4, reminder.deliverAt.time_since_epoch().count()) &&
                       insert.BindText(5, reminder.timer);
            });
        // Read right after the insert and inside the same Run, since another insert would change
        // the last row id.
        id = written && database != nullptr ? database->LastInsertRowId() : nextMemoryId_++;
        return written;
    });
    return saved;
}

// Leaves a running user timer alone; stopping it is up to the caller. The argument must not refer
// to a string inside reminders_, because the erase moves those strings while it still compares
// against them.
void Notifications::ForgetReminder(const std::string& channelId) {
    SaveSession::Current().Run([&channelId] {
        return SaveSession::Current().Write(
            "DELETE FROM notification_reminders WHERE channel_id = ?1",
            [&channelId](engine::Statement& remove) { return remove.BindText(1, channelId); });
    });
    std::erase_if(reminders_, [&channelId](const Stored& stored) {
        return stored.reminder.channelId == channelId;
    });
}

// Clears the timer name in memory and in the save, so that this run and later ones treat the
// reminder as one to show themselves.
void Notifications::KeepInGame(const std::string& timer) {
    for (Stored& stored : reminders_) {
        if (stored.reminder.timer != timer) {
            continue;
        }
        engine::Log::WarningOnce(
            "reminders: the user service manager did not take a reminder; the game shows it "
            "if it is running at that time");
        stored.reminder.timer.clear();
        SaveSession::Current().Run([&stored] {
            return SaveSession::Current().Write(
                "UPDATE notification_reminders SET timer = '' WHERE reminder_id = ?1",
                [&stored](engine::Statement& update) { return update.BindInt64(1, stored.id); });
        });
    }
}

void Notifications::Poll() {
    // Without the desktop (a headless run) reminders wait in the save for a run that has one.
    if (!desktop_) {
        return;
    }
    Load();
    // Failed timers are handled before the due check. A reminder that is already due then has an
    // empty timer and is shown in this same call, instead of being forgotten as delivered.
    for (const std::string& unit : timers_->Poll()) {
        KeepInGame(unit);
    }
    desktop_->Poll();
    if (reminders_.empty()) {
        return;
    }
    const std::optional<CalendarClock::Moment> now = CalendarClock::Current().Now();
    // Without a time nothing counts as due, and the reminders stay for a later call.
    if (!now) {
        return;
    }
    // Due reminders are copied out first, because ForgetReminder erases from reminders_ and would
    // break a loop over it.
    std::vector<Reminder> due;
    for (const Stored& stored : reminders_) {
        // A time long past also counts, so a reminder without a timer that came due while the game
        // was closed is shown late, not lost.
        if (stored.reminder.deliverAt <= *now) {
            due.push_back(stored.reminder);
        }
    }
    for (const Reminder& reminder : due) {
        // A reminder with a timer has been shown by the user service manager at its time.
        if (reminder.timer.empty()) {
            desktop_->Show(reminder.title, reminder.body);
        }
        ForgetReminder(reminder.channelId);
    }
}

}  // namespace platform
