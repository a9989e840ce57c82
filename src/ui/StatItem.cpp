/*
 * Writes values into one stat row's button, price text and pips, passing over a piece that is not
 * set or is gone.
 */
#include "ui/StatItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/Localize.h"

namespace gillwick {

StatItem::~StatItem() = default;

void StatItem::EnableButton(bool st) {
    if (statButton && statButton->activeSelf() != st) {
        statButton->SetActive(st);
    }
}

void StatItem::SetPrice(int n) {
    if (price) {
        price->text = std::to_string(n);
    }
}

void StatItem::SetCurrentSkills(int count) {
    for (int i = static_cast<int>(sprites.size()) - 1; i >= 0; --i) {
        engine::SpriteRenderer* pip = sprites[static_cast<std::size_t>(i)].Get();
        if (pip == nullptr) {
            continue;
        }
        const std::string& shown = pip->sprite();
        // With five pips and a count of 2, indices 4, 3 and 2 turn empty, 1 and 0 filled; a count
        // of 0 or less empties them all.
        if (shown == FILLED_PIP || shown == EMPTY_PIP) {
            pip->SetSprite(std::string(i < count ? FILLED_PIP : EMPTY_PIP));
        }
    }
}

}  // namespace gillwick
