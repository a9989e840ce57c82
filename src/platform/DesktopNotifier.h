#pragma once

#include <memory>
#include <string>

namespace platform {

// Shows notifications through the session's notification service (freedesktop notifications
// over the D-Bus session bus). A notification is sent without waiting for the answer, which
// Poll picks up in a later frame: no frame ever waits on the bus. A session without a bus or
// without a notification service is logged once; nothing is shown then.
class DesktopNotifier {
  public:
    explicit DesktopNotifier(std::string appName);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void Show(const std::string& title, const std::string& body);
    // Sends what waits to be sent and reads the answers that have come.
    void Poll();

  private:
    struct Bus;

    bool Connect();

    std::string appName_;
    std::unique_ptr<Bus> bus_;
    bool connectFailed_ = false;
};

}  // namespace platform
