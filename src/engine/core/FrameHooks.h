#pragma once

namespace engine {

// What a platform backend adds to each frame: reading input before the frame's logic and
// drawing after it.
class FrameHooks {
  public:
    virtual ~FrameHooks() = default;
    virtual void ReadInput() {}
    virtual void Render() {}
};

}  // namespace engine
