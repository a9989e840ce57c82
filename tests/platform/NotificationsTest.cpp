/*
 * Follows reminders from scheduling to delivery: kept in the save, shown through the desktop's
 * notification service, or handed to the user's systemd as timers. The base fixture replaces the
 * clock and the log sink, so a test moves time by assigning now and then polls as the frame loop
 * does. One derived fixture adds a session bus, the other puts scripts in place of the systemd
 * programs on PATH and compares the arguments they were given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/GameFixture.h"
#include "engine/log/Log.h"
#include "platform/CalendarClock.h"
#include "platform/Notifications.h"
#include "platform/UserTimers.h"
#include "support/SessionBus.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Moment = CalendarClock::Moment;
using testing_support::ScopedEnvironment;

const Notifications::Channel CHANNEL{"channel_id", "Default Game Channel", "Generic notifications"};

// A day of March 2024 at a full hour in UTC: At(4, 10) is 2024-03-04 10:00:00.
Moment At(int day, int hour) {
    return std::chrono::sys_days{std::chrono::year{2024} / 3 / day} + std::chrono::hours{hour};
}

Notifications::Reminder Reminder(std::string title, Moment at) {
    return {CHANNEL.id, std::move(title), "Come back and take it", at, {}};
}

// Reminders on a save of their own, under a clock the test turns. The session has no user
// service manager (XDG_RUNTIME_DIR points at an empty folder) unless a test makes one.
class NotificationsTest : public gillwick::test::GameFixture {
  protected:
    NotificationsTest() : runtimeDir_("XDG_RUNTIME_DIR", (folder / "run").string()) {
        fs::create_directories(folder / "run");
        // Errors go to one list and lines of any other level to warnings, so a check that warnings
        // is empty covers more than warnings alone.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            (level == engine::Log::Level::Error ? errors : warnings).emplace_back(text);
        });
        // The source reads now at each call, so assigning to it is enough to move the clock for
        // the code under test.
        CalendarClock::Current().SetSource([this] { return now; });
    }

    Notifications& Reminders() { return Notifications::Current(); }

    // Polls like the frame loop does until done() holds, for at most five seconds.
    template <class Done>
    bool PollUntil(Done done) {
        // The limit runs on the real steady clock, because now stands still unless a test changes
        // it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Reminders().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more after the loop, so a result that arrives with the last poll still
        // counts.
        return done();
    }
    // Polls a while longer: long enough for a second answer that must not come.
    void PollAWhile() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            Reminders().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Moment now = At(3, 10);
    std::vector<std::string> warnings;

  private:
    ScopedEnvironment runtimeDir_;
};

TEST_F(NotificationsTest, ChannelsAndTheNewestReminderOutlastTheRun) {
    ASSERT_FALSE(Reminders().IsInitialized());
    Reminders().Initialize(CHANNEL);
    Reminders().Schedule(Reminder("first", At(4, 10)));
    Reminders().Schedule(Reminder("second", At(4, 11)));
    ASSERT_EQ(Reminders().pending().size(), 1u) << "the newer replaces the older";

    // Closing and reopening the save makes the new object below depend on what was stored, not on
    // what the first one holds in memory.
    CloseSave();
    OpenSave();
    Notifications next;

    // Initialize was never called on this object, so the channel can only have come from the save.
    EXPECT_TRUE(next.IsInitialized());
    ASSERT_EQ(next.channels().size(), 1u);
    EXPECT_EQ(next.channels()[0].name, CHANNEL.name);
    EXPECT_EQ(next.channels()[0].description, CHANNEL.description);
    const auto pending = next.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "second");
    EXPECT_EQ(pending[0].body, "Come back and take it");
    EXPECT_EQ(pending[0].deliverAt, At(4, 11));
}

TEST_F(NotificationsTest, AReminderOfAChannelNotSetUpIsRefused) {
    // No Initialize has run, so the channel this reminder names is unknown.
    Reminders().Schedule(Reminder("lost", At(4, 10)));
    EXPECT_TRUE(Reminders().pending().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("channel_id"), std::string::npos) << errors[0];
}

class DesktopNotificationsTest : public NotificationsTest {
  protected:
    void SetUp() override {
        if (!bus.running()) {
            // A skip in SetUp also keeps the test body from running, so these tests are reported
            // as skipped, not failed, on a machine without the daemon.
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/deps.sh installs it)";
        }
        Reminders().Initialize(CHANNEL);
        Reminders().ShowOnDesktop("Gillwick", "gillwick-reminder-test");
    }

    testing_support::SessionBus bus;
};

TEST_F(DesktopNotificationsTest, ADueReminderIsShownWithItsTitleAndBodyOnce) {
    testing_support::NotificationService desktop;
    ASSERT_TRUE(desktop.ok());
    Reminders().Schedule(Reminder("Вас ждёт награда дня", At(4, 10)));

    now = At(4, 9);
    Reminders().Poll();
    ASSERT_EQ(Reminders().pending().size(), 1u) << "not due an hour early";

    // Exactly the delivery time, which already counts as due.
    now = At(4, 10);
    ASSERT_TRUE(PollUntil([&] { return !desktop.shown().empty(); }));
    const auto shown = desktop.shown();
    EXPECT_EQ(shown[0].app, "Gillwick");
    EXPECT_EQ(shown[0].summary, "Вас ждёт награда дня");
    EXPECT_EQ(shown[0].body, "Come back and take it");
    EXPECT_TRUE(Reminders().pending().empty());

    // Keeps polling after the first showing, since a repeat would only turn up in a later poll.
    PollAWhile();
    EXPECT_EQ(desktop.shown().size(), 1u);
}

TEST_F(DesktopNotificationsTest, WithoutANotificationServiceItIsSaidOnceAndTheGameGoesOn) {
    // An hour overdue once now is moved to 12:00. The bus is running, but no test service was
    // created on it to take the message.
    Reminders().Schedule(Reminder("nobody sees this", At(3, 11)));
    now = At(3, 12);
    const auto said = [this] {
        return std::count_if(warnings.begin(), warnings.end(), [](const std::string& line) {
            return line.find("no notification service") != std::string::npos;
        });
    };
    ASSERT_TRUE(PollUntil([&] { return said() > 0; }));
    // Due at once. It must be given up like the first, without a second warning.
    Reminders().Schedule(Reminder("nor this", At(3, 12)));
    PollAWhile();

    EXPECT_EQ(said(), 1);
    EXPECT_TRUE(Reminders().pending().empty());
}

// Stand-ins for the user service manager's programs: each notes its arguments, one a line.
class UserTimersTest : public NotificationsTest {
  protected:
    // The folder goes in front of the old PATH, so the scripts are found before any real systemd
    // programs while sh and printf stay reachable.
    UserTimersTest() : path_("PATH", (folder / "bin").string() + ":" + std::getenv("PATH")) {
        fs::create_directories(folder / "run" / "systemd");
        // With this file under XDG_RUNTIME_DIR the session looks as if it had a user service
        // manager, which the base fixture leaves out.
        std::ofstream(folder / "run" / "systemd" / "private");
        Tool("systemd-run", 0);
        Tool("systemctl", 0);
        Tool("busctl", 0);
        Reminders().Initialize(CHANNEL);
        // The second argument is the stem of the timer names; the first timer becomes
        // "gillwick-reminder-test-1".
        Reminders().ShowOnDesktop("Gillwick", "gillwick-reminder-test");
    }

    void Tool(const std::string& name, int exitCode) {
        const fs::path file = folder / "bin" / name;
        fs::create_directories(file.parent_path());
        // Arguments are appended, so several runs of one tool add up in the same file. Writing a
        // tool again replaces its script, which is how a test changes the exit code.
        std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << Calls(name).string()
                            << "'\nexit " << exitCode << "\n";
        chmod(file.c_str(), 0755);
    }
    fs::path Calls(const std::string& name) const { return folder / (name + ".calls"); }
    // A tool that has not run has no file, which gives an empty list.
    std::vector<std::string> Arguments(const std::string& name) const {
        std::ifstream in(Calls(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // The shell creates the file before printf fills it, so true means the tool has started, not
    // that its arguments are complete.
    bool Ran(const std::string& name) const { return fs::exists(Calls(name)); }

  private:
    ScopedEnvironment path_;
};

TEST_F(UserTimersTest, AReminderIsHandedToTheUserServiceManagerAsATimer) {
    const auto tools = UserTimers::Find();
    ASSERT_TRUE(tools.has_value());
    // The title starts like an option and holds shell characters, so it arrives unchanged only if
    // it is passed as one plain argument.
    Reminders().Schedule(Reminder("-rm -rf $HOME; `reboot`", At(4, 10)));
    ASSERT_TRUE(PollUntil([&] { return Ran("systemd-run"); }));
    // Waits for the arguments themselves, as the file may still be empty when Ran first holds.
    PollUntil([&] { return Arguments("systemd-run").size() > 20; });

    std::vector<std::string> expected =
        UserTimers::StartCommand(*tools, "gillwick-reminder-test-1", At(4, 10), "Gillwick",
                                 "-rm -rf $HOME; `reboot`", "Come back and take it");
    // The first entry is the program, which the script's "$@" does not include.
    expected.erase(expected.begin());
    EXPECT_EQ(Arguments("systemd-run"), expected) << "one argument each, never a shell line";
    EXPECT_NE(std::find(expected.begin(), expected.end(), "--on-calendar=2024-03-04 10:00:00 UTC"),
              expected.end());
    ASSERT_EQ(Reminders().pending().size(), 1u);
    EXPECT_EQ(Reminders().pending()[0].timer, "gillwick-reminder-test-1");

    // A newer reminder: the older timer is stopped and the new one started under its own name.
    Reminders().Schedule(Reminder("later", At(4, 12)));
    ASSERT_TRUE(PollUntil([&] { return Ran("systemctl"); }));
    // The stop command has five arguments, the last being the unit name with its ".timer" ending.
    PollUntil([&] { return Arguments("systemctl").size() >= 5; });
    EXPECT_EQ(Arguments("systemctl"), (std::vector<std::string>{"--user", "--quiet", "stop", "--",
                                                                "gillwick-reminder-test-1.timer"}));
    EXPECT_EQ(Reminders().pending().at(0).timer, "gillwick-reminder-test-2");

    // The timer shows it at its time; the game only forgets it, even with no desktop at all.
    ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // Had the game tried to show the reminder itself, the lack of a bus would have left a warning;
    // the empty list below shows that it did not.
    now = At(4, 12);
    Reminders().Poll();
    EXPECT_TRUE(Reminders().pending().empty());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(UserTimersTest, ATimerTheManagerRefusesIsKeptByTheGame) {
    // Replaces the script from the constructor with one that records its call and then fails.
    Tool("systemd-run", 1);
    Reminders().Schedule(Reminder("kept", At(4, 10)));
    // The timer name is cleared once the failed exit is noticed, while the reminder stays pending.
    // Had it been dropped instead, at(0) would throw and fail the test.
    ASSERT_TRUE(PollUntil([&] { return Reminders().pending().at(0).timer.empty(); }));
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace platform
