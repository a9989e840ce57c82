/*
 * Holds two process-wide flags: the quit flag stays up until ResetQuit, while reading the
 * come-forward flag also lowers it.
 */
#include "engine/core/Application.h"

#include <atomic>

namespace engine {
namespace {

// Also set from signal handlers, hence atomic.
std::atomic<bool> quitRequested{false};
std::atomic<bool> comeForwardRequested{false};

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

void Application::AskToComeForward() {
    comeForwardRequested = true;
}
bool Application::TakeComeForwardRequest() {
    // Reading and clearing in one step keeps an ask from being lost between them.
    return comeForwardRequested.exchange(false);
}

}  // namespace engine
