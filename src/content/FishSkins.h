#pragma once

#include <span>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace gillwick::content {

// The colours the first fish can wear, in the order its colour picker shows them: each the
// tint its body takes. The tint multiplies the body's own blue, so a swatch shows that product.
// The fish screen and the skin offer dress the fish alike from here.
class FishSkins {
  public:
    struct Skin {
        std::string_view assetID;
        engine::Color tint;
    };

    static constexpr engine::Color BODY_BLUE{0.3f, 0.65f, 0.95f, 1.0f};

    // The first is the fish's own look.
    static std::span<const Skin> All();
    // The skin is the body drawn again, tinted, and it carries the outline the level draws.
    static engine::Material Material(const engine::Material& body, const Skin& skin);
};

}  // namespace gillwick::content
