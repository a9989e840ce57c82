#pragma once

namespace engine {
class GameObject;
}

namespace gillwick {
class AbilityController;
class GameController;
}  // namespace gillwick

namespace gillwick::content {

// The character ability's suction field for the level scene, resting out of play until the
// ability rides it on the player's mouth:
//   AbilityRest         where the field waits while the ability is off
//   └─ AbilityController   the field: a trigger box ahead of the mouth on the player's mouth
//      │                   layer, so it meets what the mouth meets
//      └─ Suction          bubbles streaming into the mouth, emitting only while held
class AbilityFieldTemplate {
  public:
    // The field reaches this far ahead of the mouth, and this far up and down in all.
    static constexpr float REACH = 2.6f;
    static constexpr float HEIGHT = 2.0f;

    static AbilityController& Build(engine::GameObject& parent, GameController& game);
};

}  // namespace gillwick::content
