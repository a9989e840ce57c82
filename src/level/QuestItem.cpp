#include "level/QuestItem.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

// Characters of the longest line; UTF-8 continuation bytes do not start a character.
std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    std::size_t line = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, line);
            line = 0;
        } else if ((c & 0xC0u) != 0x80u) {
            ++line;
        }
    }
    return std::max(longest, line);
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
}

void QuestItem::ShowIcon(engine::GameObject* icon, const std::vector<std::string>& frames,
                         int item) {
    if (icon == nullptr || icon->activeSelf()) {
        return;
    }
    const bool known = item >= 0 && static_cast<std::size_t>(item) < frames.size() &&
                       !frames[static_cast<std::size_t>(item)].empty();
    auto* picture = icon->GetComponent<engine::SpriteRenderer>();
    if (!known || picture == nullptr) {
        engine::Log::Error("QuestItem '" + gameObject()->name() + "': icon '" + icon->name() +
                           "' has no picture for item " + std::to_string(item));
        return;
    }
    if (description != nullptr) {
        const engine::Transform& text = *description->transform();
        engine::Vec3 at = icon->transform().position();
        at.x = text.position().x + EstimatedRightEdge() * text.lossyScale().x + ICON_GAP;
        icon->transform().SetPosition(at);
    }
    picture->SetSprite(frames[static_cast<std::size_t>(item)]);
    icon->SetActive(true);
}

float QuestItem::EstimatedRightEdge() const {
    using Anchor = engine::TextMesh::Anchor;
    const float width = static_cast<float>(LongestLine(description->text)) *
                        description->characterSize * CHARACTER_WIDTH;
    switch (description->anchor) {
        case Anchor::UpperLeft:
        case Anchor::MiddleLeft:
        case Anchor::LowerLeft:
            return width;
        case Anchor::UpperCenter:
        case Anchor::MiddleCenter:
        case Anchor::LowerCenter:
            return width * 0.5f;
        case Anchor::UpperRight:
        case Anchor::MiddleRight:
        case Anchor::LowerRight:
            break;
    }
    return 0.0f;
}

}  // namespace gillwick
