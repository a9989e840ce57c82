#include "level/ThreatMarks.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UITime.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "level/Mouth.h"

namespace gillwick {
namespace {

// Above the hunter's head: half its height and a little more.
constexpr float HEAD_ROOM = 0.45f;
constexpr float PULSE_DEPTH = 0.12f;

}  // namespace

ThreatMarks::~ThreatMarks() = default;

bool ThreatMarks::ClosesIn(const Fish& hunter, const MainFish& prey) {
    const engine::Vec3 from = hunter.transform()->position();
    const engine::Vec3 to = prey.transform()->position();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dx * dx + dy * dy > REACH * REACH) {
        return false;
    }
    // Facing the prey, or turning toward it.
    const bool facesRight = (hunter.inRight && !hunter.rotateLeft) || hunter.rotateRight;
    return facesRight ? dx >= 0.0f : dx <= 0.0f;
}

void ThreatMarks::LateUpdate() {
    clock += engine::UITime::deltaTime();
    std::size_t shown = 0;
    MainFish* prey = gc != nullptr ? gc->mainFish : nullptr;
    if (prey != nullptr && prey->canEat && !prey->isGhost) {
        for (MovableObject* swimmer : gc->enemies) {
            auto* hunter = dynamic_cast<Fish*>(swimmer);
            if (shown >= marks.size()) {
                break;
            }
            // A fish whose mouth is kept quiet (the treats) never bites, whatever its level.
            if (hunter == nullptr || hunter->inPool || hunter->dying || hunter->freezed ||
                hunter->stunned || hunter->mouth == nullptr ||
                hunter->mouth->gameObject()->layer() == Fish::INACTIVE_MOUTH_LAYER ||
                !hunter->gameObject()->activeInHierarchy() || !ClosesIn(*hunter, *prey) ||
                !gc->CanEat(hunter, prey)) {
                continue;
            }
            engine::SpriteRenderer& mark = *marks[shown++];
            const engine::Vec3 at = hunter->transform()->position();
            const float above = hunter->transform()->lossyScale().y * HEAD_ROOM + mark.size.y;
            mark.transform()->SetPosition({at.x, at.y + above, mark.transform()->position().z});
            // In steps, so the mark is drawn at a few sizes that the drawing caches keep.
            const float pulse =
                engine::Mathf::Quantize(1.0f + PULSE_DEPTH * std::sin(clock * PULSE), 0.04f);
            mark.transform()->SetLocalScale({pulse, pulse, 1.0f});
            mark.SetEnabled(true);
        }
    }
    for (std::size_t i = shown; i < marks.size(); ++i) {
        marks[i]->SetEnabled(false);
    }
}

}  // namespace gillwick
