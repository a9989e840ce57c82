/*
 * Runs the countdown of an advert and reports its outcome to the service at most once: Start wires
 * the close control and the focus overlay, Update watches the back key and the clock, and all ways
 * out meet in End.
 */
#include "platform/HouseAdvert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchItem.h"
#include "platform/RewardedAds.h"

namespace platform {
namespace {

double Now() {
    return engine::Runtime::Current().time().realtimeSinceStartup;
}

}  // namespace

HouseAdvert::~HouseAdvert() = default;

void HouseAdvert::Close() {
    End(false);
}

void HouseAdvert::Start() {
    if (close) {
        close->onClick = [this](engine::TouchItem&) { Close(); };
    }
    // Over every window: keys and pads reach its close control and nothing beneath it.
    engine::Runtime::Current().Service<engine::FocusNavigator>().SetOverlay(
        gameObject(), [weak = close] { return weak.Get(); });
    ShowSecondsLeft();
}

void HouseAdvert::Update() {
    if (ended_) {
        return;
    }
    // Tested before the clock, so going back in the last frame still counts as skipped.
    if (engine::Input::GetBackReleased()) {
        Close();
        return;
    }
    ShowSecondsLeft();
    if (Now() >= endsAt) {
        End(true);
    }
}

void HouseAdvert::OnDestroy() {
    End(false);
}

void HouseAdvert::End(bool completed) {
    if (ended_) {
        return;
    }
    // Set before Destroy, because OnDestroy calls End(false) and must not report a completed
    // advert again as skipped.
    ended_ = true;
    Destroy(gameObject());
    if (service != nullptr) {
        service->AdvertEnded(completed);
    }
}

void HouseAdvert::ShowSecondsLeft() {
    if (countdown) {
        // Rounded up: 4.2 seconds left shows 5.
        const double left = std::max(0.0, std::ceil(endsAt - Now()));
        countdown->text = std::to_string(static_cast<int>(left));
    }
}

}  // namespace platform
