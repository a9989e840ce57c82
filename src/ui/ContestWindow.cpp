#include "ui/ContestWindow.h"

#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/events/Events.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Toggle.h"
#include "ui/PrivacyPolicy.h"

namespace gillwick {

ContestWindow::~ContestWindow() = default;

void ContestWindow::Start() {
    if (engine::Toggle* shown = toggle.Get()) {
        shown->SetOnWithoutNotify(!ProgressManager::IsAdsConsentFalse());
    }
}

void ContestWindow::closeButton() {
    const bool personalised = toggle && toggle->isOn();
    ProgressManager::SetAdsConsentFalse(!personalised);
    engine::Events::Raise(GameEvents::CLOSE_CONSENT_WINDOW, personalised);
    // The answer and the settled question outlast a crash: kept at once, not at the end of
    // the run.
    engine::Prefs::Save();
}

void ContestWindow::OpenPolicy() {
    PrivacyPolicy::Open();
}

}  // namespace gillwick
