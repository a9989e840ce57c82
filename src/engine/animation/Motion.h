#pragma once

#include <string>
#include <vector>

#include "engine/core/Weak.h"

namespace engine {

class AnimatorParameters;
class GameObject;
class Transform;

// What a motion sees of the frame it is applied in.
struct MotionFrame {
    // The animator's object; parts are found below it.
    Transform& root;
    const AnimatorParameters& parameters;
    // Seconds into the state at the state's own pace (state speed, its speed parameter and
    // the animator's speed all folded in); held at the end of a play-once state.
    float time = 0.0f;
    // How far `time` moved this frame.
    float deltaTime = 0.0f;
};

// One animator's working data for the motion of its current state. Motions are shared by
// every animator of a controller, so whatever differs per fish lives here; it starts afresh
// each time the state is entered.
struct MotionPlayback {
    Weak<GameObject> part;
    // Oscillation cycles completed so far; summed frame by frame so that a change of pace
    // carries on from the same phase instead of jumping.
    double cycles = 0.0;
    // One per motion of a composite.
    std::vector<MotionPlayback> parts;
};

// Procedural movement of an object's separately drawn parts (body, tail, jaw), played by an
// animator state. A motion writes local transforms of parts found by name path below the
// animator's object.
class Motion {
  public:
    virtual ~Motion() = default;

    virtual void Apply(const MotionFrame& frame, MotionPlayback& playback) const = 0;
    // Adds the float parameters this motion reads, so that a controller can check them.
    virtual void CollectFloatParameters(std::vector<std::string>& names) const;

  protected:
    // The part at a '/'-separated path of child names below the root ("" is the root itself).
    // Found once per state entry and again whenever the found part is destroyed; a part that
    // is missing is reported once and the motion leaves it alone.
    static Transform* FindPart(const MotionFrame& frame, const std::string& path,
                               MotionPlayback& playback);
};

}  // namespace engine
