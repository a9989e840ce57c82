/*
 * Shows the price and name of the fish on offer and raises an event for closing the window or for
 * the buy click. No balance is checked and no fish unlocked in these methods.
 */
#include "ui/UnlockFish.h"

#include <string>

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "engine/render/TextMesh.h"
#include "ui/Localize.h"

namespace gillwick {

UnlockFish::~UnlockFish() = default;

void UnlockFish::SetPrice(std::string_view text) {
    if (price) {
        price->text = std::string(text);
    }
}

void UnlockFish::SetName(std::string_view term) {
    if (charName) {
        charName->SetTerm(term);
    }
}

void UnlockFish::OnCloseUnlockFishWindow() {
    engine::Events::Raise(GameEvents::ON_CLOSE_UNLOCK_FISH);
}

void UnlockFish::OnUnlockFishClick() {
    engine::Events::Raise(GameEvents::ON_BUY_FISH_CLICK);
}

}  // namespace gillwick
