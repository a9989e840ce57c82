#pragma once

#include "engine/core/FrameHooks.h"

namespace engine {

class Runtime;

// The frame hooks of a run without a window: input still goes through its frame (so the
// autopilot's and the tests' synthetic input reaches gestures, the joystick and the
// interface), and nothing is drawn.
class HeadlessPlatform : public FrameHooks {
  public:
    explicit HeadlessPlatform(Runtime& runtime);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    void ReadInput() override;

  private:
    Runtime& runtime_;
};

}  // namespace engine
