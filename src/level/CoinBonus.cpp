/*
 * Credits the after-level score to the cached gold first and raises the gold event second, so
 * listeners run after the credit; the pop-up comes last.
 */
#include "level/CoinBonus.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/events/Events.h"

namespace gillwick {

CoinBonus::~CoinBonus() = default;

void CoinBonus::Start() {
    mouthTransform = MainFishMouth();
}

void CoinBonus::Apply() {
    App::GiveToCachedCurrency(Assets::GOLD_CURRENCY_ITEM_ID, afterLevelScore);
    engine::Events::Raise(GameEvents::ON_GOLD_INC);
    CreateCoinText(mouthTransform, afterLevelScore, BonusType::GOLD, 0);
}

}  // namespace gillwick
