/*
 * Settles which fish is being played and reads its upgrade levels from the inventory. Nothing is
 * cached, so each level query works out the fish again.
 */
#include "economy/PlayedCharacter.h"

#include "core/App.h"
#include "platform/Inventory.h"

namespace gillwick {

CharacterItem::Asset PlayedCharacter::Asset() {
    if (const CharacterItem* chosen = App::currentCharacter.Get()) {
        return chosen->asset;
    }
    const platform::Inventory& inventory = platform::Inventory::Current();
    if (inventory.IsInitialized()) {
        // The order decides if several are equipped: the lowest-numbered fish wins.
        for (auto asset : {CharacterItem::Asset::FISH1, CharacterItem::Asset::FISH2,
                           CharacterItem::Asset::FISH3}) {
            if (inventory.IsEquipped(CharacterItem::FishGood(asset))) {
                return asset;
            }
        }
    }
    return CharacterItem::Asset::FISH1;
}

int PlayedCharacter::SpeedLevel() {
    return UpgradeLevel(CharacterItem::SpeedGood(Asset()));
}

int PlayedCharacter::ComboLevel() {
    return UpgradeLevel(CharacterItem::ComboGood(Asset()));
}

int PlayedCharacter::AbilityLevel() {
    return UpgradeLevel(CharacterItem::AbilityGood(Asset()));
}

int PlayedCharacter::UpgradeLevel(std::string_view good) {
    const platform::Inventory& inventory = platform::Inventory::Current();
    // An empty good name gives level 0 without asking the inventory.
    return inventory.IsInitialized() && !good.empty() ? inventory.GetUpgradeLevel(good) : 0;
}

}  // namespace gillwick
