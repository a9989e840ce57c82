#pragma once

#include <string>

#include "engine/core/Weak.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

namespace gillwick {

// One colour the first fish can wear: the good that owns it, the material that paints the
// preview and the level fish, and the colour button that picks it.
struct CharacterSkin {
    std::string assetID;
    engine::Material material;
    engine::Weak<engine::GameObject> go;
};

}  // namespace gillwick
