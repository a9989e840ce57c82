/*
 * Runs coroutines from one wait to the next and keeps an entry for each. Starting a routine runs
 * it up to its first wait; its awaits store that wait through SetWait, and ResumeDue resumes the
 * entries whose wait is over. Ending takes two steps: End marks the entry and destroys the
 * coroutine, but the entry stays in the list until RemoveEnded runs after the phase. References
 * and indexes therefore hold while routines start, stop and resume one another.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Headless frames step exactly 1/60 s, which binary floating point cannot hold; without this
// slack a 0.15 s wait would sometimes take one frame more.
constexpr double TIME_SLACK = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// Entries live on the heap, so the pointers kept in the promise and in byId_ survive when the
// vector grows. The owner's count raised here is lowered once, by End or by Clear.
RoutineEntry& RoutineScheduler::Add(Routine::Handle handle, Behaviour& owner,
                                    std::uint64_t parent) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->handle = handle;
    entry->owner = &owner;
    entry->parent = parent;
    handle.promise().entry = entry.get();
    ++owner.runningRoutines_;
    RoutineEntry& added = *entry;
    byId_[added.id] = entry.get();
    entries_.push_back(std::move(entry));
    return added;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour& owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    RoutineEntry& entry = Add(handle, owner, 0);
    // The handle may name a routine that has already ended in its first run; IsRunning then
    // answers false.
    RoutineHandle started(entry.id);
    Resume(entry);
    return started;
}

bool RoutineScheduler::StartChild(Routine::Handle child, RoutineEntry& parent) {
    if (!child) {
        return false;
    }
    RoutineEntry& entry = Add(child, *parent.owner, parent.id);
    parent.child = entry.id;
    std::uint64_t childId = entry.id;
    Resume(entry);
    // While the child makes its first run the parent is still marked running, so Resume does not
    // wake it from there. Returning false instead lets the parent go on in the same step.
    if (!IsRunning(RoutineHandle(childId))) {
        parent.child = 0;
        return false;
    }
    SetWait(parent, {RoutineWait::Kind::Routine, 0.0, {}, childId});
    return true;
}

void RoutineScheduler::SetWait(RoutineEntry& entry, RoutineWait wait) {
    entry.wait = std::move(wait);
    // IsDue compares this frame number, so that a wait other than one for a routine is over in a
    // later frame at the earliest.
    entry.suspendedInFrame = Runtime::Current().time().frameCount;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    // Cleared before the step, because the awaits inside the step store the next wait.
    entry.wait = {};
    entry.running = true;
    ++resumeDepth_;
    entry.handle.resume();
    --resumeDepth_;
    entry.running = false;
    bool finished = entry.handle.done();
    // The ended flag can be set during the step, when the routine stopped itself. End could only
    // mark it then, so it is called again here to destroy the suspended coroutine.
    if (finished || entry.ended) {
        std::uint64_t parentId = entry.parent;
        std::uint64_t id = entry.id;
        End(entry);
        // A stopped routine does not wake its parent from here; IsDue later finds that the awaited
        // routine no longer runs.
        if (!finished) {
            return;
        }
        // Ids start at 1, so the parent id 0 of a routine without a parent is not found.
        auto parent = byId_.find(parentId);
        if (parent != byId_.end()) {
            RoutineEntry& waiting = *parent->second;
            if (!waiting.ended && !waiting.running &&
                waiting.wait.kind == RoutineWait::Kind::Routine && waiting.wait.routine == id) {
                waiting.child = 0;
                // The parent goes on right away, and if it ends too, its own parent follows in the
                // same way.
                Resume(waiting);
            }
        }
    }
}

void RoutineScheduler::End(RoutineEntry& entry) {
    // End can run twice for a routine stopped in the middle of its step; the flag keeps the
    // owner's count from dropping twice.
    if (!entry.ended) {
        entry.ended = true;
        --entry.owner->runningRoutines_;
    }
    // A routine that stops itself (for example by deactivating its own object) is only freed
    // once it has suspended.
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto found = byId_.find(handle.id());
    if (found == byId_.end() || found->second->ended) {
        return;
    }
    RoutineEntry& entry = *found->second;
    // An awaited child is stopped first, and its own children before it. An id left over from an
    // ended child does no harm, since ids are not reused and Stop ignores ended ones.
    if (entry.child != 0) {
        Stop(RoutineHandle(entry.child));
    }
    End(entry);
}

void RoutineScheduler::StopOwnedBy(Behaviour& owner) {
    if (owner.runningRoutines_ == 0) {
        return;
    }
    // Children carry their parent's owner, so this scan meets them without following the child
    // ids. It stops early once the owner's count is 0.
    for (std::size_t i = 0; i < entries_.size() && owner.runningRoutines_ > 0; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.owner == &owner && !entry.ended) {
            End(entry);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto found = byId_.find(handle.id());
    return found != byId_.end() && !found->second->ended;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

bool RoutineScheduler::IsDue(const RoutineEntry& entry) const {
    if (entry.ended || entry.running) {
        return false;
    }
    const TimeState& time = Runtime::Current().time();
    // This wait skips the frame check: if the awaited routine ended earlier in this phase, the
    // waiting one can still resume in it.
    if (entry.wait.kind == RoutineWait::Kind::Routine) {
        return !IsRunning(RoutineHandle(entry.wait.routine));
    }
    if (time.frameCount <= entry.suspendedInFrame) {
        return false;
    }
    switch (entry.wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::GameTime:
            // With the slack, a wait until 10.15 is over from 10.149999 on.
            return time.time + TIME_SLACK >= entry.wait.until;
        case RoutineWait::Kind::RealTime:
            return time.realtimeSinceStartup + TIME_SLACK >= entry.wait.until;
        case RoutineWait::Kind::Predicate:
            // An empty predicate is never due, as calling an empty std::function would throw.
            return entry.wait.predicate && entry.wait.predicate();
        case RoutineWait::Kind::Routine:
            break;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // The count is taken up front, so routines started during the phase are not visited until the
    // next one. Indexes are used because appending can move the vector's storage.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (IsDue(entry)) {
            Resume(entry);
        }
    }
    RemoveEnded();
}

void RoutineScheduler::RemoveEnded() {
    // Inside a step, the Resume calls further up still hold references to their entries, so
    // nothing may be freed yet.
    if (resumeDepth_ > 0) {
        return;
    }
    auto last = std::remove_if(entries_.begin(), entries_.end(), [this](const auto& entry) {
        if (!entry->ended || entry->handle) {
            return false;
        }
        byId_.erase(entry->id);
        return true;
    });
    entries_.erase(last, entries_.end());
}

// No parent is woken here. The count of each owner with a running routine is still written, so
// such owners must be alive at this point.
void RoutineScheduler::Clear() {
    for (auto& entry : entries_) {
        if (!entry->ended) {
            entry->ended = true;
            --entry->owner->runningRoutines_;
        }
        if (entry->handle) {
            entry->handle.destroy();
            entry->handle = nullptr;
        }
    }
    entries_.clear();
    byId_.clear();
}

}  // namespace engine
