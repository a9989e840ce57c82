/*
 * Switches one shop tab between its chosen and unchosen state and starts the adverts that pay
 * coins or gems. Shop drives the switching by pairing DisableObjects with HideItems(false) for the
 * chosen tab, and EnableObjects with HideItems(true) for the rest.
 */
#include "ui/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TouchCollider.h"
#include "services/GoogleAdsHelper.h"

namespace gillwick {

ShopItem::~ShopItem() = default;

void ShopItem::Start() {
    helper = GoogleAdsHelper::Find();
}

GoogleAdsHelper* ShopItem::Helper() {
    // The weak reference can be empty because Start found no helper or the helper has since gone,
    // so the search is repeated here. If that fails too, the result is null, which callers must
    // check.
    if (!helper) {
        helper = GoogleAdsHelper::Find();
    }
    if (!helper) {
        engine::Log::Error("ShopItem: there is no advert helper on the object '" +
                           std::string(GoogleAdsHelper::OBJECT_NAME) + "'");
    }
    return helper.Get();
}

void ShopItem::DisableObjects() {
    if (bc != nullptr && bc->enabled()) {
        bc->SetEnabled(false);
    }
    if (rend != nullptr) {
        rend->SetEnabled(false);
    }
}

void ShopItem::EnableObjects() {
    if (bc != nullptr && !bc->enabled()) {
        bc->SetEnabled(true);
    }
    if (rend != nullptr) {
        rend->SetEnabled(true);
    }
}

void ShopItem::HideItems(bool st) {
    for (engine::GameObject* object : objects) {
        if (object != nullptr && object->activeSelf() == st) {
            object->SetActive(!st);
        }
    }
}

void ShopItem::ClickWatchForCoins() {
    if (GoogleAdsHelper* ads = Helper()) {
        ads->StartCoinAds();
    }
}

void ShopItem::ClickWatchForDiamonds() {
    if (GoogleAdsHelper* ads = Helper()) {
        ads->StartGemAds();
    }
}

}  // namespace gillwick
