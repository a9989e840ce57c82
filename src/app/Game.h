#pragma once

#include <functional>
#include <utility>

#include "app/LaunchOptions.h"

namespace engine {
class Runtime;
}

namespace gillwick::app {

// One run of the game: finds its files, reads the settings, opens the save, boots the engine
// into the splash scene and runs the frame loop until the run is over, then saves and writes
// the report.
class Game {
  public:
    explicit Game(LaunchOptions options);

    // The process's exit code: 0 for a normal end, 2 for broken content or files the game
    // cannot work without.
    int Run();

    // Called once the frame loop has stopped, with the engine still running the scene the run
    // reached, before the run saves and shuts down: the drawing benchmark draws that scene.
    void AtEnd(std::function<void(engine::Runtime&)> visit) { atEnd_ = std::move(visit); }

  private:
    LaunchOptions options_;
    std::function<void(engine::Runtime&)> atEnd_;
};

}  // namespace gillwick::app
