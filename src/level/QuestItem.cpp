/*
 * Fills one row of a mission list and lays it out. Setting the progress, the description or a
 * newly shown icon runs Arrange, which measures where the progress starts, gives the description
 * the width that remains and moves the icon behind the drawn words. The parts can therefore be set
 * in any order, as each change is laid out with whatever is there by then.
 */
#include "level/QuestItem.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

// Never less room than this, in the description's units, however long the progress: a box of
// nothing would mean a box without bounds.
constexpr float LEAST_ROOM = 0.05f;

// Left and right edges of a text as drawn, in world x.
float LeftEdge(const engine::TextMesh& text) {
    // The bounds are in the text's own unscaled units, so a text at x 3 with a minimum of -1 and a
    // scale of 0.5 starts at 2.5.
    return text.transform()->position().x +
           text.LocalBounds().Min().x * text.transform()->lossyScale().x;
}

float RightEdge(const engine::TextMesh& text) {
    return text.transform()->position().x +
           text.LocalBounds().Max().x * text.transform()->lossyScale().x;
}

void ShowIfNot(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

QuestItem::~QuestItem() = default;

void QuestItem::EnableStar(bool enable) {
    ShowIfNot(starYes, enable);
    ShowIfNot(starNo, !enable);
}

void QuestItem::SetIcon(int item) {
    ShowIcon(sprite, spriteFrames, item);
}

void QuestItem::SetGainIcon(int item) {
    ShowIcon(spriteGain, spriteGainFrames, item);
}

void QuestItem::SetCount(std::string_view text) {
    if (count != nullptr) {
        count->text = std::string(text);
    }
    Arrange();
}

void QuestItem::SetDescription(std::string_view term) {
    Localize* words = description != nullptr ? description->GetComponent<Localize>() : nullptr;
    if (words == nullptr) {
        engine::Log::ErrorOnce("QuestItem '" + gameObject()->name() +
                               "': the description has no Localize for the term '" +
                               std::string(term) + "'");
        return;
    }
    words->SetTerm(term);
    Arrange();
}

void QuestItem::ShowIcon(engine::GameObject* icon, const std::vector<std::string>& frames,
                         int item) {
    if (icon == nullptr || icon->activeSelf()) {
        return;
    }
    // A number outside the list and an empty art path both count as unknown, which leaves the icon
    // hidden.
    const bool known = item >= 0 && static_cast<std::size_t>(item) < frames.size() &&
                       !frames[static_cast<std::size_t>(item)].empty();
    auto* picture = icon->GetComponent<engine::SpriteRenderer>();
    if (!known || picture == nullptr) {
        engine::Log::Error("QuestItem '" + gameObject()->name() + "': icon '" + icon->name() +
                           "' has no picture for item " + std::to_string(item));
        return;
    }
    picture->SetSprite(frames[static_cast<std::size_t>(item)]);
    icon->SetActive(true);
    Arrange();
}

engine::GameObject* QuestItem::ShownIcon() const {
    // sprite is asked first, so it is the one arranged should both icons be active.
    for (engine::GameObject* icon : {sprite, spriteGain}) {
        if (icon != nullptr && icon->activeSelf() &&
            icon->GetComponent<engine::SpriteRenderer>() != nullptr) {
            return icon;
        }
    }
    return nullptr;
}

void QuestItem::Arrange() {
    if (description == nullptr) {
        return;
    }
    engine::GameObject* icon = ShownIcon();
    const engine::Bounds iconBox =
        icon != nullptr ? icon->GetComponent<engine::SpriteRenderer>()->bounds() : engine::Bounds{};
    const engine::Transform& text = *description->transform();
    const float scale = text.lossyScale().x;
    if (count != nullptr && scale > 0.0f) {
        // With the progress starting at x 5 the room ends at 4.8, and an icon 0.5 wide with its
        // own gap brings that to 4.1. A description at x 1 with scale 0.5 then gets a box (4.1 -
        // 1) / 0.5 = 6.2 wide.
        float end = LeftEdge(*count) - ICON_GAP;
        if (icon != nullptr) {
            end -= iconBox.Size().x + ICON_GAP;
        }
        description->box.x = std::max((end - text.position().x) / scale, LEAST_ROOM);
    }
    if (icon != nullptr) {
        // The icon's left edge, wherever its pivot, lands a gap after the drawn text.
        engine::Vec3 at = icon->transform().position();
        // iconBox was measured at the icon's present place, so this adds a shift: a text ending at
        // 3 and an icon starting at 2.6 give 0.6 to the right.
        at.x += RightEdge(*description) + ICON_GAP - iconBox.Min().x;
        icon->transform().SetPosition(at);
    }
}

}  // namespace gillwick
