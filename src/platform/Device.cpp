/*
 * Opens web, file and mail addresses in a separate opener program. OpenUrl first asks Refusal,
 * then either records the address in a headless run or finds the opener and starts it through
 * Spawn. Spawn does not wait: it adds the process to `running_`, and Poll later collects the exit
 * status and logs failures. Poll therefore has to be called regularly, or ended openers stay
 * uncollected. `missingLogged_` limits the warnings about an opener that cannot be found or
 * started to one until SetOpener clears it.
 */
#include "platform/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/ProgramPath.h"

// POSIX leaves this declaration to the program; it is passed on so the opener runs with the game's
// environment.
extern char** environ;

namespace platform {
namespace {

// Longer addresses are no page the game links to; they would only be a flood in the log.
constexpr std::size_t MAX_ADDRESS = 4096;
// Addresses are quoted in the log up to here.
constexpr std::size_t MAX_QUOTED = 120;

// These have to be in lower case, since StartsWithScheme lowers only the address's side.
constexpr std::array<std::string_view, 4> SCHEMES = {"http://", "https://", "file://", "mailto:"};

std::string Quoted(std::string_view url) {
    std::string text(url.substr(0, MAX_QUOTED));
    // Control characters are replaced so that a refused address cannot break or disturb the log
    // line.
    for (char& c : text) {
        if (std::iscntrl(static_cast<unsigned char>(c))) {
            c = '?';
        }
    }
    return "\"" + text + (url.size() > MAX_QUOTED ? "...\"" : "\"");
}

bool StartsWithScheme(std::string_view url, std::string_view scheme) {
    // The length check comes first because std::equal would otherwise read past the end of a
    // shorter address.
    return url.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Letters, digits, "-._~" and the characters of `keep` stay; every other byte is "%XX".
std::string PercentEncoded(std::string_view text, std::string_view keep) {
    constexpr const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes of 0x80 and
        // above too. A space, 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit || c == '-' || c == '.' || c == '_' || c == '~' ||
            keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4u];
            out += HEX[byte & 0xFu];
        }
    }
    return out;
}

}  // namespace

Device& Device::Current() {
    return engine::Runtime::Current().Service<Device>();
}

Device::~Device() {
    // The openers finish on their own; only their exit status is not collected any more.
    for (const Running& opener : running_) {
        // WNOHANG collects an opener that has already ended and keeps the destructor from waiting
        // for one still running.
        waitpid(opener.pid, nullptr, WNOHANG);
    }
}

std::string_view Device::PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Android:
            return "Android";
        case Platform::IPhone:
            return "iPhone";
        case Platform::Desktop:
            break;
    }
    return "desktop";
}

void Device::SetOpener(std::string program) {
    opener_ = std::move(program);
    // A new opener gets its own warning if it cannot be found or started.
    missingLogged_ = false;
}

// Gives the reason as the end of a log sentence, or an empty string when the address may be
// opened. The check for an empty address has to stay ahead of front(), which needs at least one
// character.
std::string Device::Refusal(std::string_view url) {
    if (url.empty()) {
        return "it is empty";
    }
    if (url.size() > MAX_ADDRESS) {
        return "it is longer than " + std::to_string(MAX_ADDRESS) + " characters";
    }
    if (url.front() == '-') {
        return "it starts with \"-\", which the opener would take for an option";
    }
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); })) {
        return "it holds control characters";
    }
    if (std::none_of(SCHEMES.begin(), SCHEMES.end(),
                     [url](std::string_view scheme) { return StartsWithScheme(url, scheme); })) {
        return "it is not an http://, https://, file:// or mailto: address";
    }
    return {};
}

std::string Device::EscapeForMail(std::string_view text) {
    return PercentEncoded(text, "");
}

std::string Device::FileUrl(const std::filesystem::path& file) {
    return "file://" + PercentEncoded(file.string(), "/");
}

// True means that the opener was started, or that the run is headless; whether the opener
// succeeded is known only later, in Poll.
bool Device::OpenUrl(const std::string& url) {
    if (std::string why = Refusal(url); !why.empty()) {
        engine::Log::Warning("not opening the address " + Quoted(url) + ": " + why);
        return false;
    }
    // This comes after the refusal check, so a headless run turns down the same addresses as a
    // real one.
    if (offDesktop_) {
        engine::Log::Info("would open " + Quoted(url) + " (nothing is opened in a headless run)");
        opened_.push_back(url);
        return true;
    }
    const std::string program = ProgramPath::Find(opener_);
    if (program.empty()) {
        if (!missingLogged_) {
            engine::Log::Warning("cannot open web pages or mail: no program \"" + opener_ +
                                 "\" to open them with (install xdg-utils); the game goes on");
            missingLogged_ = true;
        }
        return false;
    }
    if (!Spawn(program, url)) {
        return false;
    }
    opened_.push_back(url);
    return true;
}

bool Device::OpenMail(std::string_view address, std::string_view subject) {
    // Encoding turns "&", "?" and "=" in the subject into "%XX", so they cannot start another mail
    // field. The "@" of the address becomes "%40".
    return OpenUrl("mailto:" + EscapeForMail(address) + "?subject=" + EscapeForMail(subject));
}

bool Device::RequestReview(const std::string& storePage) {
    return OpenUrl(storePage);
}

bool Device::Spawn(const std::string& program, const std::string& url) {
    // The array ends with null, as posix_spawn expects. No shell is involved, so the address
    // reaches the opener as one argument whatever characters it holds. The casts only fit the
    // parameter type; the strings are not written to.
    std::array<char*, 3> arguments = {const_cast<char*>(program.c_str()),
                                      const_cast<char*>(url.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's and the browser's chatter stays out of the game's terminal and log.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, which is why the message below is built from
    // `result` and not from errno.
    const int result =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        if (!missingLogged_) {
            engine::Log::Warning("cannot run " + program + " to open web pages or mail: " +
                                 std::error_code(result, std::generic_category()).message() +
                                 "; the game goes on");
            missingLogged_ = true;
        }
        return false;
    }
    // The address is kept with the process id so that Poll can name it in a warning.
    running_.push_back({pid, url});
    return true;
}

void Device::Poll() {
    std::erase_if(running_, [this](const Running& opener) {
        int status = 0;
        const pid_t ended = waitpid(opener.pid, &status, WNOHANG);
        // 0 means the opener is still running, so its entry stays for the next Poll.
        if (ended == 0) {
            return false;
        }
        // `status` is filled in only when waitpid returns this process id. On an error it returns
        // -1, and the entry is then dropped without a warning.
        if (ended == opener.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            const std::string how = WIFEXITED(status)
                                        ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                        : "was stopped";
            engine::Log::Warning(opener_ + " could not open " + Quoted(opener.url) + ": it " + how);
        }
        return true;
    });
}

}  // namespace platform
