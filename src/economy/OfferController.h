#pragma once

#include <string_view>
#include <utility>

#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/core/Behaviour.h"

namespace gillwick {

// Decides after a won level whether the player is offered a colour of the first fish for an
// advert: after the third, fifth, seventh, ninth and eleventh level of the first world, once
// per install whatever the answer, and never a colour already owned.
class OfferController : public engine::Behaviour {
  public:
    // Offer key (world index "_" level index) and the skin offered, in order.
    static constexpr std::pair<std::string_view, std::string_view> COLOR_OFFERS[] = {
        {"0_2", Assets::SKIN_FISH1_2_ITEM_ID},
        {"0_4", Assets::SKIN_FISH1_3_ITEM_ID},
        {"0_6", Assets::SKIN_FISH1_4_ITEM_ID},
        {"0_8", Assets::SKIN_FISH1_5_ITEM_ID},
        {"0_10", Assets::SKIN_FISH1_6_ITEM_ID}};

    ~OfferController() override;

    // world and level: the won level's zero-based indexes as decimal text.
    void TryToShowOfferOnComplete(std::string_view world, std::string_view level);
    // Marks the offer made, then asks for its window with (offer key, skin).
    void DoShowOffer(const GameEvents::TextPair& offer);
};

}  // namespace gillwick
