#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The look of the desktop's house advert ("Prefabs/Ads/HouseAdvert"): the second world shown
// off, the deep's backdrop with its mushroom fish swimming and its glowing fish, a countdown
// (Countdown) and a close control (Close). It brings its own camera and lies far from every
// other view on a layer of its own, so it covers all the windows without any other camera
// seeing it, and fingers reach nothing beneath it.
class HouseAdvertTemplate {
  public:
    static void Register();
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
