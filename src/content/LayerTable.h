#pragma once

#include <string>
#include <string_view>

namespace engine {
class LayerMatrix;
}

namespace gillwick::content {

// The game's physics layers and who may touch whom. Fish bodies and mouths move between
// the per-level layers as the level's rules place their kind; everything else keeps the
// layer its template gives it. The touch rules only decide which contacts happen at all;
// the eat rule of the level controller decides what a contact means.
class LayerTable {
  public:
    static constexpr int DEFAULT = 0;
    // The stage's backdrop: drawn by the level camera, touches nothing.
    static constexpr int ENV = 1;
    static constexpr int UI = 5;
    // The house advert: drawn and touched through its own camera only, so it covers every
    // window without any window camera seeing it.
    static constexpr int ADVERT = 6;
    static constexpr int BONUS = 8;
    static constexpr int DANGER = 9;
    // Where a fish's mouth and body sit before the level's rules place them; the player's
    // fish keeps this body layer. Kinds the rules never place (debuff fish) get the layers of
    // their rule level from their template.
    static constexpr int FISH_MOUTH = 10;
    static constexpr int FISH_BODY = 11;
    static constexpr int MAIN_FISH_BODY = FISH_BODY;
    static constexpr int MAIN_FISH_MOUTH = 13;
    static constexpr int SHARK_MOUTH = 14;
    static constexpr int INACTIVE_MOUTH = 16;
    // Rule levels -1..3 put bodies on 2 * level + 20 and mouths one above.
    static constexpr int LOWEST_LEVEL = -1;
    static constexpr int HIGHEST_LEVEL = 3;
    static constexpr int BodyLayer(int level) { return 2 * level + 20; }
    static constexpr int MouthLayer(int level) { return 2 * level + 21; }

    static std::string_view Name(int layer);
    // Sets the matrix to exactly these rules: nothing touches unless listed here.
    static void Apply(engine::LayerMatrix& matrix);
    // One line per layer with a name: the layers it touches.
    static std::string Describe(const engine::LayerMatrix& matrix);
};

}  // namespace gillwick::content
