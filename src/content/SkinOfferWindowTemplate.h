#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// "Prefabs/Menu/ColorOfferWindow": the first fish wearing the colour on offer, Watch (the
// colour for an advert) and Close.
class SkinOfferWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
