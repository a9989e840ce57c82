#include "engine/core/Application.h"

#include <atomic>

namespace engine {
namespace {

// Also set from the signal handler, hence atomic.
std::atomic<bool> quitRequested{false};

}  // namespace

void Application::Quit() {
    quitRequested = true;
}
bool Application::IsQuitRequested() {
    return quitRequested;
}
void Application::ResetQuit() {
    quitRequested = false;
}

}  // namespace engine
