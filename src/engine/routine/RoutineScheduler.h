#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, GameTime, RealTime, Predicate, Routine };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    std::uint64_t routine = 0;
};

struct RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::uint64_t parent = 0;
    std::uint64_t child = 0;
    RoutineWait wait;
    int suspendedInFrame = 0;
    bool running = false;
    bool ended = false;
};

// Runs every routine of the engine. Routines resume once per frame after Update, in the order
// they were started; a routine started during that phase first runs up to its first wait and
// is looked at again from the next frame on.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Behaviour& owner);
    // A child started by a parent that awaits it; returns false when the child has already
    // ended after its first run.
    bool StartChild(Routine::Handle child, RoutineEntry& parent);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    // The routine phase of a frame.
    void ResumeDue();
    // Ends every routine without running it further.
    void Clear();

    // Records the wait of the routine that is suspending.
    void SetWait(RoutineEntry& entry, RoutineWait wait);

  private:
    RoutineEntry& Add(Routine::Handle handle, Behaviour& owner, std::uint64_t parent);
    void Resume(RoutineEntry& entry);
    void End(RoutineEntry& entry);
    bool IsDue(const RoutineEntry& entry) const;
    void RemoveEnded();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::unordered_map<std::uint64_t, RoutineEntry*> byId_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
