#pragma once

#include <vector>

#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "level/Bonus.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class MovableObject;

// Releases four schools of small edible fish from where it was collected, while the note icon
// pulses there and the note tune plays (the bonus controller runs the schools). It cannot come
// back until its schools are home.
class MusicBonus : public Bonus {
  public:
    ~MusicBonus() override;

    std::vector<MovableObject*> fishes;
    // Where it was collected.
    engine::Vec3 colPos;
    // The scene object "MusicEffectGO"; its first child is the note icon.
    engine::GameObject* MusicEffectGO = nullptr;

    void Start() override;
    void Apply() override;
    // The note icon pulses at the collection place for as long as the schools are released.
    engine::Routine CreateMusicIcon();
    void StopMusicEffect();

  private:
    // The note icon keeps pulsing while set.
    bool create = false;
};

}  // namespace gillwick
