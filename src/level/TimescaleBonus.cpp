/*
 * Credits COUNT time items to the cached currency and shows the power-up pop-up at the mouth found
 * in Start.
 */
#include "level/TimescaleBonus.h"

#include "core/App.h"
#include "economy/Assets.h"

namespace gillwick {

TimescaleBonus::~TimescaleBonus() = default;

void TimescaleBonus::Start() {
    mouthTransform = MainFishMouth();
}

void TimescaleBonus::Apply() {
    App::GiveToCachedCurrency(Assets::TIME_ITEM_ID, COUNT);
    CreateCoinText(mouthTransform, COUNT, BonusType::SPELL, ICON);
}

}  // namespace gillwick
