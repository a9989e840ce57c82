/*
 * Keeps a behaviour's own enabled flag and hands what follows from it, the enable callbacks and
 * the routines, to the current Runtime.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // On an inactive object only the flag changes; Runtime::OnActivated reads it once the object
    // becomes active.
    if (gameObject() != nullptr && gameObject()->activeInHierarchy()) {
        Runtime::Current().RefreshEnabled(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's activity counts here, so a disabled behaviour on an active object can
    // still start routines.
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        Log::Error("Routine could not be started because the object '" +
                   (gameObject() != nullptr ? gameObject()->name() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    return Runtime::Current().routines().Start(std::move(routine), *this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Runtime::Current().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().routines().StopOwnedBy(*this);
}

}  // namespace engine
