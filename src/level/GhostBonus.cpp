/*
 * Credits ghost power-ups to the cached currency when applied and shows the gain at the mouth
 * looked up in Start.
 */
#include "level/GhostBonus.h"

#include "core/App.h"
#include "economy/Assets.h"

namespace gillwick {

GhostBonus::~GhostBonus() = default;

void GhostBonus::Start() {
    mouthTransform = MainFishMouth();
}

void GhostBonus::Apply() {
    App::GiveToCachedCurrency(Assets::GHOST_FISH_ITEM_ID, COUNT);
    CreateCoinText(mouthTransform, COUNT, BonusType::SPELL, ICON);
}

}  // namespace gillwick
