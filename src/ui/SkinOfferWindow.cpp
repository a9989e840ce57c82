/*
 * Matches an offered skin to a fish, dresses that fish's preview and starts the advert for the
 * skin. FillWindow must run before ShowAds, which reads the match from neededFish.
 */
#include "ui/SkinOfferWindow.h"

#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "services/GoogleAdsHelper.h"

namespace gillwick {

SkinOfferWindow::~SkinOfferWindow() = default;

void SkinOfferWindow::Start() {
    helper = GoogleAdsHelper::Find();
}

// The window dresses its own previews: the fish screen, whose fish the offer names, has gone
// with the level that was won.
void SkinOfferWindow::FillWindow(const GameEvents::TextPair& offer) {
    // Clearing the old match first means an unknown skin leaves both pointers null, and ShowAds
    // then does nothing. The pointers set below point into offerFishes and its skins, so those
    // vectors must not change while a match is held.
    neededFish = {};
    for (const OfferFish& fish : offerFishes) {
        for (const CharacterSkin& skin : fish.skins) {
            if (skin.assetID == offer.second) {
                neededFish = {&fish, &skin};
                break;
            }
        }
        // The inner break leaves only the skins loop; this one stops the search at the first fish
        // that matches.
        if (neededFish.fish != nullptr) {
            break;
        }
    }
    if (neededFish.fish == nullptr) {
        engine::Log::Error("SkinOfferWindow: no fish wears the offered skin '" + offer.second +
                           "'; the offer shows no fish");
        return;
    }
    if (engine::SpriteRenderer* body = neededFish.fish->body) {
        const engine::Material first =
            body->materials.empty() ? engine::Material{} : body->materials.front();
        // Slot 0 keeps its material and slot 1 takes the skin, so {A, B, C} becomes {A, skin}. An
        // empty list gets a default material first, which keeps the skin in slot 1.
        body->materials = {first, neededFish.skin->material};
    }
    if (neededFish.fish->model) {
        neededFish.fish->model->SetActive(true);
    }
}

void SkinOfferWindow::closeButton() {
    engine::Events::Raise(GameEvents::CLOSE_SKIN_OFFER_WINDOW);
}

void SkinOfferWindow::ShowAds() {
    if (neededFish.skin == nullptr) {
        return;
    }
    if (!helper) {
        helper = GoogleAdsHelper::Find();
    }
    if (helper) {
        helper->StartSkinAds(neededFish.skin->assetID);
    }
}

}  // namespace gillwick
