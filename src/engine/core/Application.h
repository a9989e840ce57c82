#pragma once

namespace engine {

// The game's say over its own process: asking it to end after the current frame, and asking
// its window to come to the front (another start of the game does, through a signal). Both
// are safe to call from a signal handler.
class Application {
  public:
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuit();

    static void AskToComeForward();
    // True once for each ask, read by the platform that has a window to show.
    static bool TakeComeForwardRequest();
};

}  // namespace engine
