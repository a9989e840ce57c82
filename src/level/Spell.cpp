/*
 * Holds the button behaviour that the power-ups share: covering and uncovering, the balance text,
 * the use report and the lookup of the player's fish. The cover picture, canUse and the touch item
 * change together, so a covered button also takes no press. SetState chooses between the two looks
 * by count, while Use covers the button whatever the count and leaves it so until a later
 * SetState.
 */
#include "level/Spell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RadialSprite.h"
#include "engine/ui/TouchItem.h"
#include "level/GameController.h"
#include "platform/AnalyticsValue.h"
#include "services/MyAnalytics.h"

namespace gillwick {
namespace {

// The picture the cover sweeps.
engine::SpriteRenderer* CoverPicture(const engine::RadialSprite& cover) {
    if (engine::SpriteRenderer* picture = cover.sprite.Get()) {
        return picture;
    }
    return cover.GetComponent<engine::SpriteRenderer>();
}

void ShowCover(engine::RadialSprite* cover, bool shown) {
    if (cover == nullptr) {
        return;
    }
    // SpellController's recharge loop runs only while the visible amount is above 0, so the cover
    // has to start full.
    if (shown) {
        cover->SetVisibleAmount(1.0f);
    }
    if (engine::SpriteRenderer* picture = CoverPicture(*cover)) {
        picture->SetEnabled(shown);
    }
}

void SetClickable(engine::TouchItem* item, bool clickable) {
    if (item != nullptr) {
        item->SetEnabled(clickable);
    }
}

}  // namespace

Spell::~Spell() = default;

void Spell::SetState() {
    if (count > 0) {
        EnableSpell();
    } else {
        DisableSpell();
    }
}

void Spell::Use() {
    ShowCover(radialSprite, true);
    canUse = false;
    SetClickable(uiItem, false);
}

// The cover stays on when the effect ends, since the recharge sweep still needs it.
void Spell::Stop() {}

void Spell::EnableSpell() {
    ShowCover(radialSprite, false);
    canUse = true;
    SetClickable(uiItem, true);
}

void Spell::DisableSpell() {
    ShowCover(radialSprite, true);
    canUse = false;
    SetClickable(uiItem, false);
}

void Spell::SetCount(std::string_view text) {
    if (countText != nullptr) {
        countText->text = std::string(text);
    }
}

// canUse starts out true and count at 0, so the count test refuses presses before a balance has
// been read.
bool Spell::CanUse() const {
    return canUse && count > 0;
}

void Spell::ReportUse(std::string_view analyticsName) {
    // Counted before the report, so the first press sends 1.
    ++useCount;
    MyAnalytics::EventLevels(
        {{std::string(MyAnalytics::ITEMS),
          platform::AnalyticsParameters{{std::string(analyticsName), useCount}}}});
}

MainFish* Spell::FindMainFish() const {
    engine::GameObject* level = engine::GameObject::Find(LEVEL_OBJECT);
    auto* controller = level != nullptr ? level->GetComponent<GameController>() : nullptr;
    if (controller == nullptr || controller->mainFish == nullptr) {
        engine::Log::Error("Spell '" + gameObject()->name() + "': no player's fish on '" +
                           std::string(LEVEL_OBJECT) + "'");
        return nullptr;
    }
    return controller->mainFish;
}

}  // namespace gillwick
