/*
 * Turns a list of fish into x positions and then fills hidden icon slots one by one. The enabled
 * flag of a slot's renderer is the record that it is taken, so SetSprite has to enable what
 * GetSprite found before the next search.
 */
#include "level/FishSprites.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Fish.h"

namespace gillwick {
FishSprites::~FishSprites() = default;

void FishSprites::SetLevelFishes(const std::vector<Fish*>& fishes, int level) {
    if (fishes.empty()) {
        return;
    }
    std::vector<float> positions = GetPositionForLevel(level, static_cast<int>(fishes.size()));
    for (std::size_t i = 0; i < fishes.size(); ++i) {
        engine::SpriteRenderer* slot = GetSprite();
        if (slot == nullptr) {
            engine::Log::Warning(
                "FishSprites '" + gameObject()->name() + "': all " +
                std::to_string(sprites.size()) + " icon slots are taken; no icon for '" +
                fishes[i]->gameObject()->name() + "' at growth level " + std::to_string(level));
            return;
        }
        // A bad spriteId leaves the slot hidden, so the next fish gets that same slot, at its own
        // position.
        SetSprite(slot, positions[i], fishes[i]->spriteId);
    }
}

std::vector<float> FishSprites::GetPositionForLevel(int level, int count) const {
    std::vector<float> positions;
    if (count <= 0) {
        return positions;
    }
    if (line == nullptr) {
        engine::Log::ErrorOnce("FishSprites '" + gameObject()->name() +
                               "': line is not set, so the icons have no bar to sit on");
        // One entry per icon is still needed, since SetLevelFishes indexes the result by fish.
        positions.assign(static_cast<std::size_t>(count), 0.0f);
        return positions;
    }
    engine::Bounds bar = line->bounds();
    float minX = bar.Min().x;
    float segment = bar.Size().x * SEGMENT_FACTOR;
    float iconScale = sprites.empty() || sprites.front() == nullptr
                          ? 0.0f
                          : sprites.front()->transform()->localScale().x;
    // With a bar from 0 to 3 the segment is 0.999 wide. For level 1, two icons and an icon scale
    // of 0.1, the first sits at about 0.999 + 0.250 = 1.249 and the second at about 0.999 + 0.500
    // + 0.150 = 1.649.
    for (int i = 0; i < count; ++i) {
        positions.push_back(minX + segment * static_cast<float>(level) +
                            segment / static_cast<float>(count) * 0.5f * static_cast<float>(i + 1) +
                            iconScale * static_cast<float>(i) * ICON_SPACING);
    }
    return positions;
}

engine::SpriteRenderer* FishSprites::GetSprite() const {
    for (engine::SpriteRenderer* slot : sprites) {
        if (slot != nullptr && !slot->enabled()) {
            return slot;
        }
    }
    return nullptr;
}

void FishSprites::SetSprite(engine::SpriteRenderer* sprite, float x, int id) {
    if (sprite == nullptr) {
        return;
    }
    if (id < 0 || id >= static_cast<int>(iconFrames.size())) {
        engine::Log::Error("FishSprites '" + gameObject()->name() + "': spriteId " +
                           std::to_string(id) + " is not a frame of iconFrames (it holds " +
                           std::to_string(iconFrames.size()) + ")");
        return;
    }
    sprite->SetSprite(iconFrames[static_cast<std::size_t>(id)]);
    engine::Transform* slot = sprite->transform();
    engine::Vec3 at = slot->position();
    slot->SetPosition({x, at.y, at.z});
    sprite->SetEnabled(true);
}

}  // namespace gillwick
