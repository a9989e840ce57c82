/*
 * Hands the title and description terms to their labels, skipping a label that is not set, and
 * asks to be closed through an event.
 */
#include "ui/ErrorWindow.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "ui/Localize.h"

namespace gillwick {

ErrorWindow::~ErrorWindow() = default;

void ErrorWindow::SetTittle(std::string_view term) {
    if (title != nullptr) {
        title->SetTerm(term);
    }
}

void ErrorWindow::SetDescription(std::string_view term) {
    if (descr != nullptr) {
        descr->SetTerm(term);
    }
}

void ErrorWindow::Close() {
    engine::Events::Raise(GameEvents::CLOSE_ERROR_WINDOW);
}

}  // namespace gillwick
