#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider2D;

// A component with a life cycle. The engine calls, in this order and under these rules:
// Awake once when the object is first active; OnEnable whenever the behaviour becomes enabled
// on an active object (and OnDisable when either stops being true); Start once before the
// first Update; FixedUpdate every physics step; Update and LateUpdate every frame; OnDestroy
// when it is destroyed after having been awake.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an active object.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this behaviour: it runs at once up to its first wait. It stops
    // when this object is deactivated or destroyed, or on StopRoutine/StopAllRoutines;
    // disabling the behaviour alone does not stop it. Starting on an inactive object logs an
    // error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { skippedHooks_ |= SKIP_FIXED_UPDATE; }
    virtual void Update() { skippedHooks_ |= SKIP_UPDATE; }
    virtual void LateUpdate() { skippedHooks_ |= SKIP_LATE_UPDATE; }
    // After the frame is drawn (headless too, where nothing is): a look laid on in LateUpdate
    // for the picture alone is taken off here, before anything of the next frame reads it.
    virtual void OnPostRender() { skippedHooks_ |= SKIP_POST_RENDER; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

  private:
    friend class Runtime;
    friend class GameObject;
    friend class RoutineScheduler;

    // The per-frame hooks a behaviour does not override are dropped from the frame loop the
    // first time the base version runs.
    static constexpr std::uint8_t SKIP_FIXED_UPDATE = 1;
    static constexpr std::uint8_t SKIP_UPDATE = 2;
    static constexpr std::uint8_t SKIP_LATE_UPDATE = 4;
    static constexpr std::uint8_t SKIP_POST_RENDER = 8;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // OnEnable has run and OnDisable has not
    std::uint8_t skippedHooks_ = 0;
    std::size_t listIndex_ = 0;
    int runningRoutines_ = 0;
};

}  // namespace engine
