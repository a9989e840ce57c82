#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace gillwick {

class Fish;

// The thought cloud over the player's fish: it shows, one after another, the fish kinds that
// have just become edible, each faded in, held for two seconds and faded out, and goes away
// after the last one.
class Cloud : public engine::Behaviour {
  public:
    // How long one kind stays on show between its fades, in seconds of game time.
    static constexpr float SHOW_SECONDS = 2.0f;
    // Alpha change per second of a fade: a fade takes a third of a second.
    static constexpr float FADE_PER_SECOND = 3.0f;

    ~Cloud() override;

    // The bubble.
    engine::SpriteRenderer* cloud = nullptr;
    // The fish icon inside the bubble.
    engine::SpriteRenderer* sprite = nullptr;
    // The cloud copies this transform's local position every frame.
    engine::Transform* target = nullptr;
    // Art paths of the fish-icon collection, by frame number (a fish's spriteId).
    std::vector<std::string> iconFrames;

    void Start() override;
    void LateUpdate() override;

    // Shows the kinds in list order; an empty list leaves the cloud as it is.
    void ShowClouds(const std::vector<Fish*>& fishes);
    // Shows or hides the cloud at once; hiding ends every running sequence.
    void SetEnabled(bool s);
    void SetSprite(int id);
    engine::Routine SetVisibleCor();
    engine::Routine SetInvisibleCor();

  private:
    engine::Routine ShowSequence(std::vector<int> spriteIds);
    engine::Routine FadeTo(float alpha);
    void ApplyColor();

    // The colour applied to both sprites.
    engine::Color color;
};

}  // namespace gillwick
