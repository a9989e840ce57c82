#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the game asks of the machine it runs on: which platform that is, opening a web page, a
// file or a new mail in the player's own programs, and the store's review prompt.
//
// Addresses are handed to an opener program (xdg-open, which goes through the desktop portal
// inside a sandbox) as one argument of an argument vector started without a shell, so no
// space, quote, ";" or "$(...)" in an address can ever be read as a command. Only web, file
// and mail addresses are handed over; one that starts with "-" (which the opener would read
// as an option) or holds control characters is refused and logged. The opener runs in the
// background and never holds up a frame; Poll collects how it ended. A machine without an
// opener is logged once and the game goes on.
class Device {
  public:
    enum class Platform { Desktop, Android, IPhone };

    static constexpr const char* DEFAULT_OPENER = "xdg-open";

    // The instance of the running game.
    static Device& Current();

    Device() = default;
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // A desktop Linux build always answers Desktop; tests stand in for a phone.
    Platform platform() const { return platform_; }
    void SetPlatform(Platform platform) { platform_ = platform; }
    static std::string_view PlatformName(Platform platform);

    // A program name looked up on PATH, or a path to one.
    void SetOpener(std::string program);
    // Off the desktop (a headless run) addresses are only logged and kept in opened().
    void SetOffDesktop(bool offDesktop) { offDesktop_ = offDesktop; }

    // False, with a line in the log, when the address is refused or cannot be handed over.
    bool OpenUrl(const std::string& url);
    // A new mail to the address with the subject, both escaped for a mailto: address.
    bool OpenMail(std::string_view address, std::string_view subject);
    // The store's review prompt. A desktop has none: it opens the game's store page instead.
    bool RequestReview(const std::string& storePage);

    // Why an address may not be handed to the opener, or empty when it may.
    static std::string Refusal(std::string_view url);
    // The file:// address of a local file, every byte but letters, digits, "/" and "-._~"
    // percent-encoded.
    static std::string FileUrl(const std::filesystem::path& file);
    // Escapes text for a mail address: letters, digits and "-._~" stay, a space becomes
    // "%20", every other byte "%XX".
    static std::string EscapeForMail(std::string_view text);

    // Reaps the openers that have ended and logs those that failed. Never waits.
    void Poll();

    // Every address handed over (or, off the desktop, that would have been), oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    struct Running {
        pid_t pid;
        std::string url;
    };

    bool Spawn(const std::string& program, const std::string& url);

    Platform platform_ = Platform::Desktop;
    std::string opener_ = DEFAULT_OPENER;
    bool offDesktop_ = false;
    bool missingLogged_ = false;
    std::vector<Running> running_;
    std::vector<std::string> opened_;
};

}  // namespace platform
