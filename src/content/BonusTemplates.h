#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace gillwick {
class Bonus;
}

namespace gillwick::content {

// The templates of the nine bonus kinds, "Prefabs/Bonus/<Kind>" by class name, and the music
// bonus's note icon, "Prefabs/Bonus/MusicEffectGO" (an instance is named after its template,
// so it is the scene object the music bonus looks for):
//   <Kind>          bonus class, TypeDefinition Bonus, BoxCollider2D on the bonus layer
//   └─ Sprite       the bonus's picture
//   MusicEffectGO
//   └─ Note         MusicTransp and the note picture, hidden until a music bonus plays
// The level scene sets each bonus's gc, chance, time, speed and (for a coin) its value.
class BonusTemplates {
  public:
    static constexpr std::string_view FOLDER = "Prefabs/Bonus/";
    static constexpr std::string_view MUSIC_EFFECT = "Prefabs/Bonus/MusicEffectGO";
    // Width and height of a bonus on the stage, in world units.
    static constexpr float SIZE = 0.7f;

    struct Kind {
        std::string_view name;
        // Its picture under assets/art.
        std::string_view art;
        Bonus& (*addBonus)(engine::GameObject& root);
    };

    static const std::vector<Kind>& Kinds();
    // Null for a name that is not a bonus kind.
    static const Kind* Find(std::string_view kind);
    // "Prefabs/Bonus/StarBonus".
    static std::string PathOf(std::string_view kind);
    static void RegisterAll();
};

}  // namespace gillwick::content
