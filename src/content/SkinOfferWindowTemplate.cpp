/*
 * Builds a dialog that shows one fish and a button to watch an advert. The SkinOfferWindow goes on
 * the root first, because the close and watch handlers hold a reference to it. FirstFish then
 * prepares the model and a material for each skin, and hands them over as one OfferFish.
 */
#include "content/SkinOfferWindowTemplate.h"

#include <string>

#include "content/FishArt.h"
#include "content/FishLook.h"
#include "content/FishSkins.h"
#include "content/LayerTable.h"
#include "content/WindowParts.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/SkinOfferWindow.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float WIDTH = 9.0f;
constexpr float PREVIEW_LENGTH = 3.2f;
constexpr float BUTTON_WIDTH = 3.4f;

// Walks the whole subtree, setting the layer on each object in turn.
void ToInterface(engine::GameObject& object) {
    object.SetLayer(LayerTable::UI);
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        ToInterface(*transform.GetChild(i)->gameObject());
    }
}

// The first fish, the only one with colours, ready to wear any of them.
SkinOfferWindow::OfferFish FirstFish(engine::GameObject& root) {
    engine::GameObject& model = Parts::Child(root, "Fish1", {0.0f, -0.05f, 3 * STEP});
    // Find is dereferenced unchecked, so the look table must keep an entry named "mainfish1".
    const FishArt::Parts parts =
        FishArt::Build(model, *FishLook::Find("mainfish1"), PREVIEW_LENGTH, 0);
    // Has to follow FishArt::Build, or the parts it adds would miss the layer.
    ToInterface(model);
    SkinOfferWindow::OfferFish fish;
    fish.id = std::string(Assets::FISH1_ITEM_ID);
    fish.model = &model;
    fish.body = parts.body;
    for (const FishSkins::Skin& skin : FishSkins::All()) {
        // Each skin's material derives from the body's current one; the body itself is not
        // recoloured here.
        fish.skins.push_back(
            {std::string(skin.assetID), FishSkins::Material(parts.body->material(), skin), {}});
    }
    // Starts hidden; the window holds the pointer needed to show it.
    model.SetActive(false);
    return fish;
}

}  // namespace

void SkinOfferWindowTemplate::Build(engine::GameObject& root) {
    auto& window = root.AddComponent<SkinOfferWindow>();
    window.firstFocus = {"Watch"};
    Parts::Dialog(root, WIDTH, "skin_offer", [&window] { window.closeButton(); });
    Parts::Text(root, "Text", "skin_offer_text", {0.0f, 1.3f, 3 * STEP}, 0.4f,
                {WIDTH * Parts::PANEL_CONTENT_WIDTH, 0.9f, true}, Parts::INK);
    window.offerFishes.push_back(FirstFish(root));
    Parts::WideButton(root, "Watch", {0.0f, -1.75f, 3 * STEP}, BUTTON_WIDTH, "watch",
                      [&window] { window.ShowAds(); });
}

}  // namespace gillwick::content
