/*
 * Credits growth power-ups to the cached currency when applied and shows the gain at the mouth
 * looked up in Start.
 */
#include "level/GrowthBonus.h"

#include "core/App.h"
#include "economy/Assets.h"

namespace gillwick {

GrowthBonus::~GrowthBonus() = default;

void GrowthBonus::Start() {
    mouthTransform = MainFishMouth();
}

void GrowthBonus::Apply() {
    App::GiveToCachedCurrency(Assets::BIG_ITEM_ID, COUNT);
    CreateCoinText(mouthTransform, COUNT, BonusType::SPELL, ICON);
}

}  // namespace gillwick
