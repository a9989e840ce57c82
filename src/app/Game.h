#pragma once

#include <functional>
#include <utility>

#include "app/AssetLayout.h"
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
    // The layout tells where this binary's assets are: the build folder's or an install's.
    explicit Game(LaunchOptions options, AssetLayout layout = AssetLayout::BuildTree());

    // The process's exit code: 0 for a normal end, 1 without a display, 2 for broken content
    // or files the game cannot work without, 3 when another copy plays on the data folder.
    int Run();

    // Called once the frame loop has stopped, with the engine still running the scene the run
    // reached, before the run saves and shuts down: the drawing benchmark draws that scene.
    void AtEnd(std::function<void(engine::Runtime&)> visit) { atEnd_ = std::move(visit); }

  private:
    LaunchOptions options_;
    AssetLayout layout_;
    std::function<void(engine::Runtime&)> atEnd_;
};

}  // namespace gillwick::app
