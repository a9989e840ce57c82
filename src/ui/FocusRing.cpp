/*
 * Draws a breathing ring of four corner brackets around the focused control. Awake creates the
 * brackets hidden; LateUpdate then asks the focus navigator for the control each frame and sizes,
 * places and shows them, or hides them all when there is nothing to frame.
 */
#include "ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchItem.h"

namespace gillwick {
namespace {

// One breath in this many seconds: slow enough to read as calm, not as blinking.
constexpr float BREATH_SECONDS = 1.6f;
constexpr float TWO_PI = 6.2831853f;

}  // namespace

FocusRing::~FocusRing() = default;

void FocusRing::Awake() {
    // Top left, top right, bottom left, bottom right: the art is the top-left corner, the
    // others are its mirror images.
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        engine::GameObject* corner =
            engine::GameObject::Create("FocusCorner" + std::to_string(i + 1), transform());
        auto& sprite = corner->AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(CORNER_ART);
        // Index 0 is unflipped, 1 flips across, 2 flips down and 3 does both. LateUpdate places
        // the corners by the same tests, so the two must agree.
        sprite.flipX = i % 2 == 1;
        sprite.flipY = i >= 2;
        corner->SetActive(false);
        corners_[i] = &sprite;
    }
}

void FocusRing::Hide() {
    for (const auto& corner : corners_) {
        if (corner && corner->gameObject()->activeSelf()) {
            corner->gameObject()->SetActive(false);
        }
    }
}

void FocusRing::LateUpdate() {
    auto& focus = engine::Runtime::Current().Service<engine::FocusNavigator>();
    engine::TouchItem* control = focus.ringShown() ? focus.Focused() : nullptr;
    std::optional<engine::FocusNavigator::Rect> box =
        control != nullptr ? engine::FocusNavigator::WorldRect(*control) : std::nullopt;
    // Empty when the ring is off, when nothing has the focus or when the control has no rectangle.
    if (!box) {
        Hide();
        return;
    }
    const engine::Vec2 size = box->max - box->min;
    // On a small control the share of its shorter side wins, so the brackets shrink with it.
    const float corner = std::min(CORNER_SIZE, CORNER_SHARE * std::min(size.x, size.y));
    // The sine is shifted to run from 0 to BREATH, so the ring never moves inside MARGIN: half at
    // time 0, full at 0.4 seconds, none at 1.2. Unscaled time keeps it breathing while play is
    // frozen.
    const float breath =
        BREATH * 0.5f * (1.0f + std::sin(engine::Time::unscaledTime() * TWO_PI / BREATH_SECONDS));
    const float out = MARGIN + breath;
    const float z = control->transform()->position().z - IN_FRONT;
    // Read every frame, since the focus may move to a control on another layer.
    const int layer = control->gameObject()->layer();
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        engine::SpriteRenderer* sprite = corners_[i].Get();
        if (sprite == nullptr) {
            continue;
        }
        const bool right = i % 2 == 1;
        const bool bottom = i >= 2;
        // The sprite's centre sits half a bracket inside the ring's corner.
        const float x = right ? box->max.x + out - corner * 0.5f : box->min.x - out + corner * 0.5f;
        // With a top edge at 4, out 0.5 and a bracket of 1, the centre is at 4 and the bracket's
        // upper edge at 4.5.
        const float y =
            bottom ? box->min.y - out + corner * 0.5f : box->max.y + out - corner * 0.5f;
        engine::GameObject& object = *sprite->gameObject();
        object.SetLayer(layer);
        object.transform().SetPosition({x, y, z});
        sprite->size = {corner, corner};
        // Shown only after it is placed, so it does not appear at its old spot.
        if (!object.activeSelf()) {
            object.SetActive(true);
        }
    }
}

}  // namespace gillwick
