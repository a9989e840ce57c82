#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace gillwick {

class Fish;

// The fish icons along the growth bar: each growth level owns a third of the bar, and the
// kinds that become edible at that level are shown in its segment.
class FishSprites : public engine::Behaviour {
  public:
    // The share of the bar's width one growth level owns. A little under a third, which keeps
    // the last segment's icons off the bar's end.
    static constexpr float SEGMENT_FACTOR = 0.333f;
    // Icons of one segment are spread by half the segment's share per icon, plus this many
    // icon scales per index.
    static constexpr float ICON_SPACING = 1.5f;

    ~FishSprites() override;

    // Icon slots, hidden until an icon is placed on them.
    std::vector<engine::SpriteRenderer*> sprites;
    // The growth bar's track; its width is the span the icons are placed along.
    engine::SpriteRenderer* line = nullptr;
    // The fish-icon collection: the art of each frame, indexed by a fish's spriteId.
    std::vector<std::string> iconFrames;

    // One icon per fish, in list order, in the segment of growth level `level`.
    void SetLevelFishes(const std::vector<Fish*>& fishes, int level);
    // The horizontal world positions of `count` icons in the segment of `level`.
    std::vector<float> GetPositionForLevel(int level, int count) const;
    // The first hidden slot, or null when every slot shows an icon.
    engine::SpriteRenderer* GetSprite() const;
    // Shows icon frame `id` on the slot at horizontal position x, keeping its height and depth.
    void SetSprite(engine::SpriteRenderer* sprite, float x, int id);
};

}  // namespace gillwick
