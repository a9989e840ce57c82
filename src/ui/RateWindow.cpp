#include "ui/RateWindow.h"

#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/events/Events.h"
#include "engine/prefs/Prefs.h"
#include "services/MyAnalytics.h"

namespace gillwick {
namespace {

// The answer is kept at once: a player who answered is never asked again, crash or not.
void MarkRated() {
    ProgressManager::SetRated();
    engine::Prefs::Save();
}

}  // namespace

RateWindow::~RateWindow() = default;

void RateWindow::Start() {
    MyAnalytics::EventRate("show");
}

void RateWindow::CloseWindow() {
    MarkRated();
    engine::Events::Raise(GameEvents::CLOSE_RATE_WINDOW);
}

void RateWindow::CloseRateWindow() {
    MarkRated();
    CloseWindow();
    engine::Events::Raise(GameEvents::NOT_NOW_CLICK);
}

void RateWindow::GoodReview() {
    MarkRated();
    CloseWindow();
    MyAnalytics::EventRate("rate");
    engine::Events::Raise(GameEvents::GO_TO_MARKET);
}

}  // namespace gillwick
