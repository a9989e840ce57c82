/*
 * Looks up the won level's key in COLOR_OFFERS and raises the offer window when the skin is
 * neither owned nor offered before.
 */
#include "economy/OfferController.h"

#include <string>

#include "core/ProgressManager.h"
#include "engine/events/Events.h"
#include "platform/Inventory.h"

namespace gillwick {

OfferController::~OfferController() = default;

void OfferController::TryToShowOfferOnComplete(std::string_view world, std::string_view level) {
    const std::string key = std::string(world) + "_" + std::string(level);
    for (const auto& [offerKey, skin] : COLOR_OFFERS) {
        if (offerKey != key) {
            continue;
        }
        if (platform::Inventory::Current().GetBalance(skin) <= 0 &&
            !ProgressManager::IsSkinOfferShowed(key)) {
            DoShowOffer({key, std::string(skin)});
        }
        // Keys are unique, so the search ends here even when nothing was offered.
        return;
    }
}

void OfferController::DoShowOffer(const GameEvents::TextPair& offer) {
    // Recorded before the event, so the offer counts as made whatever its listeners do.
    ProgressManager::SetSkinOfferTrueFor(offer.first);
    engine::Events::Raise(GameEvents::CREATE_SKIN_OFFER_WINDOW, offer);
}

}  // namespace gillwick
