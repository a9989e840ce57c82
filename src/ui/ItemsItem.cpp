/*
 * Holds one power-up row: maps its asset to an inventory id and writes the numbers it is given
 * into its texts. It works out neither price nor count itself.
 */
#include "ui/ItemsItem.h"

#include <string>

#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace gillwick {

ItemsItem::~ItemsItem() = default;

std::string_view ItemsItem::GetAsset() const {
    switch (asset) {
        case Asset::BIG:
            return Assets::BIG_ITEM_ID;
        case Asset::GHOST:
            return Assets::GHOST_FISH_ITEM_ID;
        case Asset::TIME:
            return Assets::TIME_ITEM_ID;
        case Asset::BUFF:
            return Assets::BUFF_ITEM_ID;
    }
    // Reached only by a value outside the enum, such as a wrong number in loaded data.
    return {};
}

void ItemsItem::SetPrice(int n) {
    if (price != nullptr) {
        price->text = std::to_string(n);
    }
}

void ItemsItem::SetCount(int n) {
    if (count != nullptr) {
        count->text = std::to_string(n);
    }
}

void ItemsItem::Start() {
    if (button != nullptr) {
        button->SetActive(true);
    }
    if (buttonAds != nullptr) {
        buttonAds->SetActive(false);
    }
}

}  // namespace gillwick
