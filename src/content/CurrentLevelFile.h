#pragma once

#include "content/LevelData.h"

namespace gillwick::content {

// The level file of the scene being played, for the windows a level scene opens over itself:
// the level display takes its power-up and ability timings from it.
class CurrentLevelFile {
  public:
    // The checked file of the active level scene; the defaults of LevelData when the active
    // scene is no level scene or its file does not read (reported).
    static LevelData Read();
};

}  // namespace gillwick::content
