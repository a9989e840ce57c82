/*
 * Credits COINS gold to the cached currency, raises the gold event only after that, and shows the
 * pop-up at the mouth that Start looked up.
 */
#include "level/StarBonus.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/events/Events.h"

namespace gillwick {

StarBonus::~StarBonus() = default;

void StarBonus::Start() {
    mouthTransform = MainFishMouth();
}

void StarBonus::Apply() {
    App::GiveToCachedCurrency(Assets::GOLD_CURRENCY_ITEM_ID, COINS);
    engine::Events::Raise(GameEvents::ON_GOLD_INC);
    CreateCoinText(mouthTransform, COINS, BonusType::GOLD, 0);
}

}  // namespace gillwick
