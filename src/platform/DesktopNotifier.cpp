/*
 * Sends notifications through sd-bus without blocking on the reply. Show connects on first use,
 * queues a Notify call and runs Poll once; answers are handled only inside Poll, so it has to be
 * called regularly. A failed connection or a lost bus sets `connectFailed_`, which stays set, so
 * later calls to Show return early.
 */
#include "platform/DesktopNotifier.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

namespace platform {
namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
// Let the desktop decide how long a notification stays.
constexpr std::int32_t DEFAULT_EXPIRY = -1;

void NoService(const std::string& why) {
    engine::Log::WarningOnce("reminders: the desktop has no notification service (" + why +
                             "); reminders are not shown");
}

// Called by sd_bus_process during Poll when the reply arrives. A successful reply is ignored, and
// returning 0 reports no error to sd-bus.
int Answered(sd_bus_message* reply, void* /*unused*/, sd_bus_error* /*unused*/) {
    if (sd_bus_message_is_method_error(reply, nullptr)) {
        const sd_bus_error* error = sd_bus_message_get_error(reply);
        NoService(error != nullptr && error->name != nullptr ? error->name : "no answer");
    }
    return 0;
}

}  // namespace

struct DesktopNotifier::Bus {
    sd_bus* bus = nullptr;
    // Accepts null, so a Bus whose opening failed can be destroyed too; otherwise it flushes
    // queued messages before closing.
    ~Bus() { sd_bus_flush_close_unref(bus); }
};

DesktopNotifier::DesktopNotifier(std::string appName) : appName_(std::move(appName)) {}

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::Connect() {
    if (bus_) {
        return true;
    }
    if (connectFailed_) {
        return false;
    }
    auto bus = std::make_unique<Bus>();
    const int result = sd_bus_open_user(&bus->bus);
    if (result < 0) {
        connectFailed_ = true;
        NoService(std::string("no session bus: ") + std::strerror(-result));
        return false;
    }
    bus_ = std::move(bus);
    return true;
}

void DesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (!Connect()) {
        return;
    }
    // The arguments follow the signature: app name, id of a notification to replace (0 for none),
    // icon, title, body, actions, hints and expiry. The two plain zeros are the element counts of
    // the empty actions and hints arrays. The null slot leaves the pending call owned by the bus.
    const int result = sd_bus_call_method_async(
        bus_->bus, nullptr, SERVICE, PATH, INTERFACE, "Notify", Answered, nullptr, "susssasa{sv}i",
        appName_.c_str(), std::uint32_t{0}, "", title.c_str(), body.c_str(), 0, 0, DEFAULT_EXPIRY);
    if (result < 0) {
        NoService(std::string("the bus refused the call: ") + std::strerror(-result));
    }
    Poll();
}

void DesktopNotifier::Poll() {
    if (!bus_) {
        return;
    }
    // Each call handles one message or one step of the connection; 0 means nothing is left.
    while (true) {
        const int result = sd_bus_process(bus_->bus, nullptr);
        if (result < 0) {
            NoService(std::string("the session bus went away: ") + std::strerror(-result));
            // Dropping the bus and setting the flag together keeps Connect from opening a new one.
            bus_.reset();
            connectFailed_ = true;
            return;
        }
        if (result == 0) {
            return;
        }
    }
}

}  // namespace platform
