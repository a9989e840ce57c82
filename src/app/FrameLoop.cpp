#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Application.h"

namespace gillwick::app {
namespace {

// Without vsync the loop sleeps to about 60 frames a second instead of spinning.
constexpr double PACED_FRAME = 1.0 / 60.0;

}  // namespace

void FrameLoop::StopAfterSeconds(double seconds) {
    if (headless_) {
        // Counted in whole fixed frames so that 3 s is exactly 180 frames; a time shorter than
        // a frame still runs one, as a window would.
        frameLimit_ = std::max<std::int64_t>(1, std::llround(seconds / HEADLESS_FRAME));
    } else {
        secondLimit_ = seconds;
    }
}

bool FrameLoop::ShouldStop() const {
    if (engine::Application::IsQuitRequested() || (done_ && done_())) {
        return true;
    }
    if (frameLimit_ && framesRun_ >= *frameLimit_) {
        return true;
    }
    return secondLimit_ && runtime_.time().realtimeSinceStartup >= *secondLimit_;
}

void FrameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!ShouldStop()) {
        if (before_) {
            before_(runtime_.time().realtimeSinceStartup);
        }
        if (headless_) {
            runtime_.Frame(HEADLESS_FRAME);
        } else {
            Clock::time_point now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            runtime_.Frame(elapsed);
            if (!pacedByPlatform_) {
                Clock::time_point due = now + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(PACED_FRAME));
                std::this_thread::sleep_until(due);
            }
        }
        ++framesRun_;
        if (after_) {
            after_();
        }
    }
}

std::optional<std::int64_t> FrameLoop::framesLeft() const {
    if (!frameLimit_) {
        return std::nullopt;
    }
    return *frameLimit_ - framesRun_;
}

}  // namespace gillwick::app
