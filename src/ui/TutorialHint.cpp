/*
 * Chooses the hint's place anew on enabling and at each late update, so that it follows both the
 * camera and the fish. Place tries the spots in order and asks Covers about each.
 */
#include "ui/TutorialHint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

namespace gillwick {
namespace {

// Room kept between a hint and the fish, so that the two never touch.
constexpr float MARGIN = 0.3f;

}  // namespace

TutorialHint::~TutorialHint() = default;

bool TutorialHint::Covers(engine::Vec2 centre) const {
    if (!keepClear) {
        return false;
    }
    engine::Vec2 fishCentre = keepClear->transform().position().XY();
    // Half a unit each way stands in for the body of a fish without a collider.
    engine::Vec2 fishHalf{0.5f, 0.5f};
    if (const auto* body = keepClear->GetComponent<engine::Collider2D>()) {
        engine::Vec3 extents = body->bounds().extents;
        fishCentre = body->bounds().center.XY();
        fishHalf = {extents.x, extents.y};
    }
    // The boxes meet only if the centres are close on both axes. For a hint 4 wide and a fish of
    // half width 0.5, close in x means under 2 + 0.5 + 0.3 = 2.8 units.
    return std::fabs(centre.x - fishCentre.x) < size.x * 0.5f + fishHalf.x + MARGIN &&
           std::fabs(centre.y - fishCentre.y) < size.y * 0.5f + fishHalf.y + MARGIN;
}

void TutorialHint::Place() {
    const engine::Camera* view = engine::Camera::main();
    if (view == nullptr || spots.empty()) {
        return;
    }
    engine::Vec2 chosen;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        chosen = engine::CameraAnchor::ViewPoint(*view, spots[i].anchor) + spots[i].offset;
        // If no spot is clear, the loop runs out and the last one stays chosen.
        if (!Covers(chosen)) {
            break;
        }
    }
    engine::Transform& own = *transform();
    own.SetPosition({chosen.x, chosen.y, own.position().z});
}

}  // namespace gillwick
