#pragma once

#include "engine/math/Vec3.h"
#include "level/BonusType.h"
#include "level/MyObject.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace gillwick {

class GameController;
class ScoreController;

// A bonus object: it rises from below the stage to its height and reports "OnBonusFinish"
// there, unless the player's fish collects it on the way. What collecting it pays is the kind's
// Apply(); a kind with a timed effect takes it back in Cancel().
class Bonus : public MyObject {
  public:
    // Within this height of its end point a rising bonus counts as arrived.
    static constexpr float ARRIVAL_DISTANCE = 1.0f;

    ~Bonus() override;

    // Percent chance of appearing at one roll while pooled.
    float probability = 0.0f;
    // Seconds its effect lasts; 0 for an instant one.
    int time = 0;
    // May be collected; false from its collection until it is pooled again.
    bool canEat = true;
    // Rising.
    bool go = false;
    // World units per second.
    float baseSpeed = 1.1f;
    float speed = 1.1f;
    // The height it rises to.
    float newPosition = 0.0f;
    GameController* gc = nullptr;
    engine::Transform* myTransform = nullptr;
    // Its scale as made, given back each time it is pooled.
    engine::Vec3 lastScale{1.0f, 1.0f, 1.0f};
    // May appear; false while its own effect runs.
    bool ready = true;
    engine::SpriteRenderer* sprite = nullptr;
    // Not 0 while a slow-down holds: the speed a newly risen bonus gets.
    float slowSpeed = 0.0f;
    // The pop-up texts, on "ScorePool".
    ScoreController* sc = nullptr;

    void Awake() override;
    virtual void ToRespPosition(const engine::Vec3& position);
    virtual void ToFinishPosition(float height);
    virtual void Apply() = 0;
    virtual void Cancel();
    void Update() override;
    // Pops "+value" up over target with the icon of type (for SPELL, power-up icon sprite).
    virtual void CreateCoinText(engine::Transform* target, int value, BonusType type, int sprite);

  protected:
    Bonus() = default;

    // The player's fish's mouth, through the level controller; null (reported) without one.
    engine::Transform* MainFishMouth() const;

  private:
    // The height reached last frame.
    float newY = 0.0f;
};

}  // namespace gillwick
