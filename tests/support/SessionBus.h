#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

// Sets an environment variable (or clears it) for as long as it lives, then puts it back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)) {
        // The old value is copied into a string, because the pointer from getenv may not survive
        // the setenv that follows. An unset variable leaves old_ empty, which the destructor turns
        // back into unset, not into an empty value.
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        Set(value);
    }
    // Two of these on the same variable have to be destroyed in reverse order, or the older value
    // is lost.
    ~ScopedEnvironment() { Set(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

// A D-Bus session bus of the test's own (dbus-daemon on a socket in a fresh folder), made the
// session bus of this process while it lives, so that nothing reaches a real desktop.
class SessionBus {
  public:
    SessionBus()
        : socket_(ShortFolder() / "bus"),
          address_("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket_.string()) {
        const std::string listen = "--address=unix:path=" + socket_.string();
        // The argument pointers built below point into these strings, so the vector must stay
        // unchanged until the daemon is spawned.
        std::vector<std::string> command{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                         listen};
        std::vector<char*> arguments;
        for (std::string& argument : command) {
            arguments.push_back(argument.data());
        }
        // The argument list has to end with a null pointer.
        arguments.push_back(nullptr);
        if (posix_spawnp(&pid_, "dbus-daemon", nullptr, nullptr, arguments.data(), environ) != 0) {
            // The address stays set even now, so clients look for a socket nobody serves and do
            // not reach the desktop's own bus.
            pid_ = 0;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The daemon creates its socket some time after the spawn. This polls every 10 ms for up
        // to five seconds and then goes on either way.
        while (!std::filesystem::exists(socket_) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SessionBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Reaps the child and holds back the removal of its folder until it has exited.
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(socket_.parent_path(), ignored);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The socket check also covers a daemon that was spawned but ended before it could listen.
    bool running() const { return pid_ > 0 && std::filesystem::exists(socket_); }

  private:
    // A socket's path has room for about a hundred characters: the test's own folder is too
    // deep for it.
    static std::filesystem::path ShortFolder() {
        std::string pattern = "/tmp/gillwick-bus-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        return made != nullptr ? std::filesystem::path(made) : std::filesystem::path("/tmp");
    }

    // Declared before address_, whose initialiser reads it.
    std::filesystem::path socket_;
    ScopedEnvironment address_;
    // Zero means no daemon. The destructor must not pass it to kill, which would then signal the
    // test's own process group.
    pid_t pid_ = 0;
};

// A desktop's notification service on the session bus: it notes every notification it is
// asked to show. Serves on a thread of its own until it is destroyed.
class NotificationService {
  public:
    struct Shown {
        std::string app;
        std::string summary;
        std::string body;
    };

    NotificationService() {
        std::future<bool> started = ready_.get_future();
        thread_ = std::thread([this] { Serve(); });
        // Waits until the service has its name on the bus or has failed, so a test can send a
        // notification straight away.
        ok_ = started.get();
    }
    ~NotificationService() {
        // The thread uses the other members, so it has to be joined before they are destroyed. It
        // sees the flag after its current wait of at most 20 ms.
        stop_ = true;
        thread_.join();
    }
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    bool ok() const { return ok_; }
    std::vector<Shown> shown() const {
        // Returns a copy made under the lock, since the serving thread may append at any time.
        std::lock_guard lock(mutex_);
        return shown_;
    }

  private:
    static int Notify(sd_bus_message* call, void* self, sd_bus_error*) {
        const char* app = nullptr;
        std::uint32_t replaces = 0;
        const char* icon = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        // Reads the first five arguments and leaves the actions, hints and timeout of the declared
        // signature unread. The strings belong to the message, so Shown keeps copies.
        if (sd_bus_message_read(call, "susss", &app, &replaces, &icon, &summary, &body) < 0) {
            return -EINVAL;
        }
        auto& service = *static_cast<NotificationService*>(self);
        {
            std::lock_guard lock(service.mutex_);
            service.shown_.push_back({app, summary, body});
        }
        // Every notification is answered with the same id, 1.
        return sd_bus_reply_method_return(call, "u", std::uint32_t{1});
    }

    void Serve() {
        static const sd_bus_vtable VTABLE[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &NotificationService::Notify,
                          SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_VTABLE_END};
        sd_bus* bus = nullptr;
        sd_bus_slot* slot = nullptr;
        // Stops at the first step that fails. Pointers not yet filled stay null, which the two
        // release calls at the end accept.
        const bool ok =
            sd_bus_open_user(&bus) >= 0 &&
            sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", VTABLE, this) >= 0 &&
            sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) >= 0;
        // Set on failure too, because the constructor is blocked on it.
        ready_.set_value(ok);
        while (ok && !stop_) {
            // Handles everything already queued before waiting again.
            while (sd_bus_process(bus, nullptr) > 0) {
            }
            // The time is in microseconds: 20 ms, which bounds how long the destructor waits for
            // the loop to notice stop_.
            sd_bus_wait(bus, 20 * 1000);
        }
        sd_bus_slot_unref(slot);
        sd_bus_flush_close_unref(bus);
    }

    mutable std::mutex mutex_;
    std::vector<Shown> shown_;
    std::atomic<bool> stop_{false};
    std::promise<bool> ready_;
    bool ok_ = false;
    std::thread thread_;
};

}  // namespace testing_support
