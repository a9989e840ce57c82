#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace gillwick::app {

// Keeps a second copy of the game off a data folder that one already plays on, so that two
// processes never write one save: an advisory lock (flock) on a file in the folder, taken
// before anything else is written there and held until the process ends; the system lets go
// of it when the process dies, so a crash never leaves the folder locked. The holder writes its
// process id into the file, so that a copy turned away can ask it to come to the front.
class InstanceLock {
  public:
    enum class State {
        // This process plays on the folder.
        Held,
        // Another process does.
        HeldByAnother,
        // No lock file can be made there, typically because the folder is read-only.
        NotPossible,
    };

    // Tries once, at once; never waits for the holder.
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    // The holder's process id when HeldByAnother, once the holder has written it.
    std::optional<pid_t> holder() const { return holder_; }
    // Why the lock is NotPossible, naming the file.
    const std::string& error() const { return error_; }

    // Sends the holder SIGUSR1, the game's "come to the front", when the holder is a copy of
    // this same program (a process of another name could die of that signal). True when sent.
    bool AskHolderToComeForward() const;

  private:
    void WriteOwnId();
    void ReadHolderId();

    std::filesystem::path file_;
    int descriptor_ = -1;
    State state_ = State::NotPossible;
    std::optional<pid_t> holder_;
    std::string error_;
};

}  // namespace gillwick::app
