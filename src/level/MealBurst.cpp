#include "level/MealBurst.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/CameraPunch.h"
#include "level/Fish.h"

namespace gillwick {
namespace {

// A meal's scales take the eaten fish's colours; a fish the table does not know sheds pale
// ones that read on any water.
const std::vector<engine::Color>& PaleScales() {
    static const std::vector<engine::Color> pale{{0.92f, 0.96f, 1.0f, 1.0f},
                                                 {0.75f, 0.88f, 0.98f, 1.0f}};
    return pale;
}

// The growth power-up's sparks: the gold and pale yellow of its button.
const std::vector<engine::Color>& GrowthSparks() {
    static const std::vector<engine::Color> gold{
        {1.0f, 0.86f, 0.3f, 1.0f}, {1.0f, 0.96f, 0.63f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    return gold;
}

// The ring spreads from the fish's length to this many times it.
constexpr float RING_SPREAD = 2.6f;
// A big meal flings its scales this much farther.
constexpr float BIG_SPEED = 1.6f;

}  // namespace

MealBurst::~MealBurst() = default;

int MealBurst::Thinned(int count, bool reduce) {
    return reduce ? std::max(1, count / 2) : count;
}

void MealBurst::Meal(const Fish& eaten, const engine::Vec3& at, bool big) {
    Burst(PaletteOf(eaten), at, big);
    if (big && punch != nullptr && !reduceMotion) {
        punch->Punch();
    }
}

void MealBurst::GrowthPowerUp(const Fish& fish) {
    Burst(GrowthSparks(), fish.transform()->position(), true);
    Growth(fish);
}

void MealBurst::Burst(const std::vector<engine::Color>& palette, const engine::Vec3& at, bool big) {
    if (scales.empty() || scales.size() != bubbles.size()) {
        return;
    }
    engine::ParticleSystem& flakes = *scales[next];
    engine::ParticleSystem& fizz = *bubbles[next];
    next = (next + 1) % scales.size();
    for (engine::ParticleSystem* system : {&flakes, &fizz}) {
        system->Stop();
        system->transform()->SetPosition({at.x, at.y, system->transform()->position().z});
    }
    flakes.palette = palette;
    flakes.bursts = {{0.0f, Thinned(big ? BIG_SCALES : SCALES, reduceMotion)}};
    const float speed = big ? BIG_SPEED : 1.0f;
    flakes.startSpeed = {1.5f * speed, 3.5f * speed};
    fizz.bursts = {{0.0f, Thinned(big ? BIG_BUBBLES : BUBBLES, reduceMotion)}};
    flakes.Play();
    fizz.Play();
}

void MealBurst::Growth(const Fish& fish) {
    if (ring == nullptr) {
        return;
    }
    const engine::Vec3 at = fish.transform()->position();
    engine::Transform& own = *ring->transform();
    own.SetPosition({at.x, at.y, own.position().z});
    StopAllRoutines();
    StartRoutine(RingFlash(fish.transform()->lossyScale().y));
}

engine::Routine MealBurst::RingFlash(float size) {
    ring->SetEnabled(true);
    float elapsed = 0.0f;
    while (elapsed < RING_SECONDS) {
        const float share = elapsed / RING_SECONDS;
        const float eased = 1.0f - (1.0f - share) * (1.0f - share);
        // In sixteenths of its spread, a few sizes that the drawing caches keep.
        const float side = size * engine::Mathf::Lerp(1.0f, RING_SPREAD,
                                                      engine::Mathf::Quantize(eased, 1.0f / 16.0f));
        ring->transform()->SetLocalScale({side, side, 1.0f});
        ring->color = engine::Color::White().WithAlpha(1.0f - share);
        co_await engine::NextFrame{};
        // Interface time: the flash plays out even when the growth freezes play.
        elapsed += engine::Time::unscaledDeltaTime();
    }
    ring->SetEnabled(false);
}

const std::vector<engine::Color>& MealBurst::PaletteOf(const Fish& fish) const {
    const engine::SpriteRenderer* body = fish.objRenderer;
    if (fish.armature != nullptr) {
        if (engine::Transform* part = fish.armature->Find("Body")) {
            body = part->gameObject()->GetComponent<engine::SpriteRenderer>();
        }
    }
    if (body != nullptr) {
        auto found = palettes.find(body->sprite());
        if (found != palettes.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return PaleScales();
}

}  // namespace gillwick
