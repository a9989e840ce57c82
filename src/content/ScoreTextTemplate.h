#pragma once

namespace gillwick::content {

// "Prefabs/ScoreText": one floating score text with its three icons (coin, gem, power-up),
// hidden until a play shows one.
class ScoreTextTemplate {
  public:
    static void Register();
};

}  // namespace gillwick::content
