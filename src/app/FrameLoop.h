#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Runtime.h"

namespace gillwick::app {

// Drives the engine's frames: fixed 1/60 s steps as fast as possible in headless runs (a run
// is then a pure function of its seed and inputs), the real clock paced to the display
// otherwise. Stops after the requested frames or seconds of the frame clock, or when the game
// asks to quit.
class FrameLoop {
  public:
    static constexpr double HEADLESS_FRAME = 1.0 / 60.0;

    FrameLoop(engine::Runtime& runtime, bool headless) : runtime_(runtime), headless_(headless) {}

    void StopAfterFrames(std::int64_t frames) { frameLimit_ = frames; }
    // Seconds above 0 and up to LaunchOptions::MAX_SECONDS.
    void StopAfterSeconds(double seconds);
    // Also stops as soon as this answers true (checked between frames).
    void StopWhen(std::function<bool()> done) { done_ = std::move(done); }
    // Runs before every frame with the frame clock's time (the scripted input).
    void BeforeEachFrame(std::function<void(double)> hook) { before_ = std::move(hook); }
    // Runs after every frame.
    void AfterEachFrame(std::function<void()> hook) { after_ = std::move(hook); }
    // When the platform paces frames itself (vsync), the loop does not sleep.
    void SetPacedByPlatform(bool paced) { pacedByPlatform_ = paced; }

    void Run();
    std::int64_t framesRun() const { return framesRun_; }
    // Frames still to run before the frame limit; none without one.
    std::optional<std::int64_t> framesLeft() const;

  private:
    bool ShouldStop() const;

    engine::Runtime& runtime_;
    bool headless_;
    bool pacedByPlatform_ = false;
    std::optional<std::int64_t> frameLimit_;
    std::optional<double> secondLimit_;
    std::function<bool()> done_;
    std::function<void(double)> before_;
    std::function<void()> after_;
    std::int64_t framesRun_ = 0;
};

}  // namespace gillwick::app
