#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec2.h"

namespace engine {
class SceneManager;
}

namespace gillwick {
class GameController;
class MainFish;
}  // namespace gillwick

namespace gillwick::bot {

// Plays a level the way a player would, through the same controls: each frame it pushes the
// gamepad's stick (which moves the on-screen joystick) or, in the tilt scheme, tilts the
// phone's accelerometer. It swims for the nearest fish the level controller lets it eat or
// bonus it may collect, skipping meals that a hunter guards, and turns away from every fish
// that could eat it and every danger on the stage, sliding along the walls rather than into a
// corner. When a meal is within the suction field's reach it holds the ability key, and it taps
// a power-up button with a finger whenever one is ready. In a tutorial it does what the lesson
// asks: it reads a tip window for a moment and presses its button, and it hunts the fish the
// red arrows point at first.
class Autopilot : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT = "Autopilot";
    // Hunters closer than this (world units between the fish's edges) are fled.
    static constexpr float FLEE_DISTANCE = 3.0f;
    // A meal this close to a hunter is left alone.
    static constexpr float GUARDED_DISTANCE = 2.0f;
    // Closer than this to a wall, fleeing slides along it.
    static constexpr float WALL_MARGIN = 1.5f;
    // The tilt that gives full speed is 15 degrees; the autopilot leans a little further.
    static constexpr float TILT_DEGREES = 20.0f;
    // Seconds between two taps on the power-up buttons, so that one power-up plays out before
    // the next.
    static constexpr float TAP_INTERVAL = 4.0f;
    // Seconds a tip window stays up before the autopilot presses its button.
    static constexpr float READING_SECONDS = 1.5f;

    // The one call the game makes for --bot: from then on every level scene that loads gets
    // an autopilot.
    static void Install(engine::SceneManager& scenes);

    // The direction the autopilot steers in now, length 0 or 1.
    engine::Vec2 steering() const { return steering_; }

    void Update() override;
    void OnDisable() override;

  private:
    // Something on the stage worth chasing or fleeing.
    struct Sighting {
        engine::Vec2 at;
        // How far it reaches from its centre.
        float reach = 0.0f;
        // Between its edge and the player's fish's edge.
        float gap = 0.0f;
    };
    struct Surroundings {
        std::vector<Sighting> meals;
        std::vector<Sighting> hunters;
        // Meals the tutorial points at.
        std::vector<Sighting> marked;
    };

    GameController* Controller();
    Surroundings LookAround(GameController& game, MainFish& player) const;
    engine::Vec2 Flee(const MainFish& player, const std::vector<Sighting>& hunters) const;
    std::optional<engine::Vec2> Chase(const MainFish& player,
                                      const Surroundings& surroundings) const;
    engine::Vec2 AlongWalls(const GameController& game, const MainFish& player,
                            engine::Vec2 direction) const;
    engine::Vec2 Decide(GameController& game, MainFish& player, const Surroundings& surroundings);
    // Holds the ability key while a meal is within the suction field's reach.
    void PressAbility(MainFish& player, const Surroundings& surroundings);
    void HoldAbilityKey(bool held);
    // Lifts the finger of the last tap, or taps a ready power-up button.
    void TapPowerUp();
    // While a tip window is up: reads it, then presses its button. False when none is up.
    bool AnswerTip();
    // The nearest meal of the list that no hunter guards, or null.
    static const Sighting* NearestUnguarded(const std::vector<Sighting>& meals,
                                            const std::vector<Sighting>& hunters);
    // Hands the direction to the controls of the scheme in force.
    void Steer(engine::Vec2 direction);

    engine::Weak<GameController> game_;
    engine::Vec2 steering_;
    // The way it swims while nothing is in sight, so that it roams instead of waiting.
    engine::Vec2 roam_{1.0f, 0.3f};
    bool abilityHeld_ = false;
    // Frames the ability key has been held: the press reaches the fish a frame after it is
    // queued.
    int abilityFrames_ = 0;
    bool fingerDown_ = false;
    float sinceTap_ = TAP_INTERVAL;
    float reading_ = 0.0f;
};

}  // namespace gillwick::bot
