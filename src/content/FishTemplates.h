#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/TypeDefinition.h"

namespace engine {
class GameObject;
}

namespace gillwick {
class Fish;
}

namespace gillwick::content {

// The templates of every fish of the game: the player's three characters and one per enemy
// kind, registered under their resource paths. A fish is its pictures (FishArt) on an
// "Armature", the fish component of its exact class, its kind tag, a body collider on the
// object, a mouth child at the picture's lips, and its bubble, stun and growth effects.
//
//   root (fish class, TypeDefinition, BoxCollider2D body, Animator)
//   ├─ Armature (Tail, Body, Jaw; enemies also a hidden Frozen overlay)
//   ├─ Mouth (BoxCollider2D, Mouth)
//   └─ Bubbles, Stun, Growth (particle systems)
//
// The player's fish adds a translucent "Ghost" body with an animator of its own and a speed
// effect. Enemies are made one unit long; the level scales each kind to its rule's length.
class FishTemplates {
  public:
    static constexpr std::string_view MAIN_FISH1 = "Prefabs/MainFish1";
    static constexpr std::string_view MAIN_FISH2 = "Prefabs/MainFish2";
    static constexpr std::string_view MAIN_FISH3 = "Prefabs/MainFish3";
    static constexpr std::string_view ENEMY_FOLDER = "Prefabs/Fish/";
    // The player's fish starts about one unit long, and so is every enemy template.
    static constexpr float MAIN_FISH_LENGTH = 1.0f;
    static constexpr float ENEMY_LENGTH = 1.0f;

    // One kind of enemy fish.
    struct Kind {
        std::string_view name;
        // The kind's own pictures (a FishLook name).
        std::string_view look;
        TypeDefinition::ObjectTypes type;
        Fish& (*addFish)(engine::GameObject& root);
    };

    static const std::vector<Kind>& Kinds();
    // Null for a name that is not a kind.
    static const Kind* Find(std::string_view kind);
    // "Prefabs/Fish/FishGold", or with another look "Prefabs/Fish/FishGold/predator".
    static std::string PathOf(std::string_view kind, std::string_view look = {});

    // Registers the three characters and every kind with its own look, leaving templates that
    // are registered already as they are.
    static void RegisterAll();
    // Registers the kind drawn with another look, when that is not registered yet, and gives
    // its path (the kind's own path for an empty look or the kind's own one).
    static std::string RegisterLook(std::string_view kind, std::string_view look);

    // The frame of the fish-icon collection (GameUITemplate::FishIconFrames) that shows a
    // look; a fish's spriteId is the frame of the look it is drawn with. 0 for a look the
    // collection lacks.
    static int IconOf(std::string_view look);
};

}  // namespace gillwick::content
