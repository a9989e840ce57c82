#pragma once

#include "engine/events/EventName.h"

namespace platform {

class Gate;
class Level;
class Mission;
class World;

// What the progression store reports. Events of a change go out once it is saved.
struct ProgressionEvents {
    static constexpr engine::EventName<Gate> GATE_OPENED{"progression.GateOpened"};
    // The first time a world (a level included) is completed.
    static constexpr engine::EventName<World> WORLD_COMPLETED{"progression.WorldCompleted"};
    // A play starts from 0 (not when a paused play resumes).
    static constexpr engine::EventName<Level> LEVEL_STARTED{"progression.LevelStarted"};
    static constexpr engine::EventName<Level> LEVEL_ENDED{"progression.LevelEnded"};
    static constexpr engine::EventName<Mission> MISSION_COMPLETED{"progression.MissionCompleted"};
};

}  // namespace platform
