#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>

namespace gillwick::app {
namespace {

// A process id is at most 7 digits on Linux; the file holds one and a line break.
constexpr std::size_t MAX_ID_TEXT = 32;
// How long a copy turned away waits for the holder's id: 20 times 10 ms.
constexpr int ID_READ_ATTEMPTS = 20;
constexpr std::chrono::milliseconds ID_READ_PAUSE{10};

std::string ProcessName(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& file) : file_(file) {
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        error_ = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        WriteOwnId();
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::HeldByAnother;
        ReadHolderId();
        return;
    }
    error_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
}

InstanceLock::~InstanceLock() {
    // The file stays: removing it could let a third copy lock a new file while a second still
    // holds the old one.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void InstanceLock::WriteOwnId() {
    std::string text = std::to_string(::getpid()) + "\n";
    // Written over the old id before the rest is cut, so that a reader never finds the file
    // empty once it has held an id; should this fail, the lock holds all the same and only
    // coming to the front on a second start is lost.
    if (::pwrite(descriptor_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size())) {
        [[maybe_unused]] int cut = ::ftruncate(descriptor_, static_cast<off_t>(text.size()));
    }
}

void InstanceLock::ReadHolderId() {
    // A holder that has only just taken the lock writes its id a moment later.
    for (int attempt = 0; attempt < ID_READ_ATTEMPTS && !holder_; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(ID_READ_PAUSE);
        }
        char text[MAX_ID_TEXT];
        ssize_t length = ::pread(descriptor_, text, sizeof text, 0);
        if (length <= 0) {
            continue;
        }
        pid_t id = 0;
        auto [end, failure] = std::from_chars(text, text + length, id);
        if (failure == std::errc{} && id > 0 && end < text + length && *end == '\n') {
            holder_ = id;
        }
    }
}

bool InstanceLock::AskHolderToComeForward() const {
    if (state_ != State::HeldByAnother || !holder_) {
        return false;
    }
    std::string holderName = ProcessName(std::to_string(*holder_));
    if (holderName.empty() || holderName != ProcessName("self")) {
        return false;
    }
    return ::kill(*holder_, SIGUSR1) == 0;
}

}  // namespace gillwick::app
