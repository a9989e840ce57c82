#pragma once

#include <memory>

#include "content/FishLook.h"

namespace engine {
class AnimatorController;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace gillwick::content {

// Builds the visible fish from its three pictures, facing right, `length` world units long:
//   root
//   └─ Armature            (the visible body; the dying routine and growth scale it)
//      ├─ Tail             (turns about the tail pivot)
//      ├─ Body             (the body renderer)
//      └─ Jaw              (opens about the jaw pivot)
class FishArt {
  public:
    struct Parts {
        engine::GameObject* armature = nullptr;
        engine::SpriteRenderer* body = nullptr;
        engine::SpriteRenderer* tail = nullptr;
        engine::SpriteRenderer* jaw = nullptr;
        // Where the lips are, in the root's local space.
        engine::Vec2 mouth;
        engine::Vec2 size;
    };

    static Parts Build(engine::GameObject& root, const FishLook& look, float length,
                       int sortingOrder);
    // A point of the picture frame in the root's local space.
    static engine::Vec2 FramePoint(const FishLook& look, float length, engine::Vec2 point);

    // The swim and eat animations every fish shares: layer 0 wags the tail with the float
    // "swimspeed"; layer 1 "Action" opens the jaw on the bool "eat" through the states
    // "Action.Off", "Action.Eat" and "Action.EatEnd".
    static std::shared_ptr<const engine::AnimatorController> FishController();
};

}  // namespace gillwick::content
