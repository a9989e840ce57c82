#pragma once

namespace engine {

// The game's say over its own process: asking it to end after the current frame.
class Application {
  public:
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuit();
};

}  // namespace engine
