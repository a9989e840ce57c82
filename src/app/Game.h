#pragma once

#include "app/AssetLayout.h"
#include "app/LaunchOptions.h"

namespace gillwick::app {

// One run of the game: finds its files, reads the settings, opens the save, boots the engine
// into the splash scene and runs the frame loop until the run is over, then saves and writes
// the report.
class Game {
  public:
    // The layout tells where this binary's assets are: the build folder's or an install's.
    Game(LaunchOptions options, AssetLayout layout);

    // The process's exit code: 0 for a normal end, 1 without a display, 2 for broken content
    // or files the game cannot work without, 3 when another copy plays on the data folder.
    int Run();

  private:
    LaunchOptions options_;
    AssetLayout layout_;
};

}  // namespace gillwick::app
