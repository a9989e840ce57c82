/*
 * Puts the given terms and price text into the window's labels and passes the player's choice on
 * as an event. Closing and buying are only announced here, so both depend on whoever listens for
 * the events.
 */
#include "ui/StatWindow.h"

#include <string>

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "engine/render/TextMesh.h"
#include "ui/Localize.h"

namespace gillwick {

StatWindow::~StatWindow() = default;

void StatWindow::SetTitle(std::string_view term) {
    if (title) {
        title->SetTerm(term);
    }
}

void StatWindow::SetDescription(std::string_view term) {
    if (description) {
        description->SetTerm(term);
    }
}

void StatWindow::SetPrice(std::string_view text) {
    if (price) {
        price->text = std::string(text);
    }
}

void StatWindow::CloseStatsWindow() {
    engine::Events::Raise(GameEvents::ON_CLOSE_STATS_WINDOW);
}

void StatWindow::OnBuyStat() {
    engine::Events::Raise(GameEvents::ON_BUY_STAT);
}

}  // namespace gillwick
