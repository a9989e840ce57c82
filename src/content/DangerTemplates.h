#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AnimatorController;
}

namespace gillwick::content {

// The templates of the three dangers, "Prefabs/Danger/Shark", "Prefabs/Danger/Medusa" and
// "Prefabs/Danger/Bomb", and the shark's warning sign, "Prefabs/Danger/AlertGO" (an instance is
// named after its template, so it is the scene object sharks look for):
//   Shark    Shark, TypeDefinition Danger, body BoxCollider2D on the danger layer, Animator
//   ├─ Armature (Tail, Body, Jaw)
//   ├─ Mouth    BoxCollider2D and a shark's Mouth, on the inactive layer until it enters
//   └─ Stun, Growth
//   Medusa   Medusa, TypeDefinition Danger, BoxCollider2D, Animator pulsing "Speed"/"Wait"
//   ├─ Armature (Tentacles, Bell)
//   └─ Bubbles
//   Bomb     Bomb, TypeDefinition Danger, BoxCollider2D
//   ├─ Body, Spark
//   ├─ Fuse     the burning fuse's sparks, at the fuse end
//   └─ Explosion
//   AlertGO
//   └─ Sign     the warning picture
// Pooled dangers touch nothing; each kind takes the danger layer when it enters. The level
// scene sets speeds, the jellyfish's freezeTime and the after-level score.
class DangerTemplates {
  public:
    static constexpr std::string_view SHARK = "Prefabs/Danger/Shark";
    static constexpr std::string_view MEDUSA = "Prefabs/Danger/Medusa";
    static constexpr std::string_view BOMB = "Prefabs/Danger/Bomb";
    static constexpr std::string_view ALERT = "Prefabs/Danger/AlertGO";
    // Sizes on the stage in world units: the shark nose to tail, the jellyfish and the bomb
    // across.
    static constexpr float SHARK_LENGTH = 3.2f;
    static constexpr float MEDUSA_WIDTH = 1.0f;
    static constexpr float BOMB_SIZE = 0.9f;
    static constexpr float SIGN_WIDTH = 1.0f;

    // "Prefabs/Danger/Shark" for "Shark"; the kinds are the danger classes.
    static std::string PathOf(std::string_view kind);
    static void RegisterAll();

    // The shark's swim and bite: layer 0 wags the tail and holds still on the bool "freeze";
    // layer 1 opens the jaw in "Action.Eat" on the bool "eat" and rests in "Action.Off".
    static std::shared_ptr<const engine::AnimatorController> SharkController();
    // The jellyfish's pulse on layer 0: a push in "Speed", a coast in "Wait", over and over.
    static std::shared_ptr<const engine::AnimatorController> MedusaController();
};

}  // namespace gillwick::content
