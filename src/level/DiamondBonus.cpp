/*
 * Adds the gem to the cached currency, raises the event for it and shows the pop-up at the mouth,
 * which Start must have looked up.
 */
#include "level/DiamondBonus.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/events/Events.h"

namespace gillwick {

DiamondBonus::~DiamondBonus() = default;

void DiamondBonus::Start() {
    mouthTransform = MainFishMouth();
}

void DiamondBonus::Apply() {
    App::GiveToCachedCurrency(Assets::DIAMOND_CURRENCY_ITEM_ID, GEMS);
    engine::Events::Raise(GameEvents::ON_DIAMOND_INC);
    CreateCoinText(mouthTransform, GEMS, BonusType::DIAMOND, 0);
}

}  // namespace gillwick
