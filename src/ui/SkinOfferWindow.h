#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "economy/CharacterSkin.h"
#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace gillwick {

class GoogleAdsHelper;

// Offers a colour of a fish for an advert: the fish wearing it, a watch button and a close
// button. The advert's reward gives the skin and closes the window.
class SkinOfferWindow : public UIBase {
  public:
    // A fish the window can show: its good, its preview (hidden until it is the offered one),
    // the preview's body renderer, and the colours it can wear.
    struct OfferFish {
        std::string id;
        engine::Weak<engine::GameObject> model;
        engine::SpriteRenderer* body = nullptr;
        std::vector<CharacterSkin> skins;
    };
    // The fish and the colour of the offer; both null when the colour was not found.
    struct NeededFish {
        const OfferFish* fish = nullptr;
        const CharacterSkin* skin = nullptr;
    };

    std::vector<OfferFish> offerFishes;
    NeededFish neededFish;
    engine::Weak<GoogleAdsHelper> helper;

    ~SkinOfferWindow() override;

    // offer: (offer key, skin good). Shows the fish that wears the skin, dressed in it.
    void FillWindow(const GameEvents::TextPair& offer);
    void closeButton();
    void ShowAds();

    void Start() override;
};

}  // namespace gillwick
