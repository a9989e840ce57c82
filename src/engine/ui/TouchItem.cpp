/*
 * Carries one press of a control from touch down to lift. The router calls BeginPress, MoveTouch
 * as the finger moves, then EndPress, and the item keeps the touch and whether it has travelled
 * past the click slop. The pressed look is a smaller scale set in LateUpdate and taken back in
 * OnPostRender.
 */
#include "engine/ui/TouchItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/TouchRouter.h"

namespace engine {

Camera* TouchItem::TouchCamera(const UITouch& touch) const {
    if (Camera* camera = touch.camera.Get()) {
        return camera;
    }
    return Runtime::Current().Service<TouchRouter>().CameraFor(*gameObject());
}

std::optional<Vec3> TouchItem::TouchLocalPoint(const UITouch& touch) const {
    Camera* camera = TouchCamera(touch);
    if (camera == nullptr) {
        return std::nullopt;
    }
    Vec3 world = camera->ScreenToWorldPoint(Vec3(touch.position));
    // The object's own depth replaces the camera's, so the local point lies level with the
    // object's origin.
    world.z = transform()->position().z;
    return transform()->InverseTransformPoint(world);
}

std::function<void()> TouchItem::pressSound;

void TouchItem::OnDisable() {
    // Gives the scale back at once in case the item is disabled between LateUpdate and
    // OnPostRender.
    OnPostRender();
    if (pressed_) {
        Runtime::Current().Service<TouchRouter>().Forget(*this);
    }
}

void TouchItem::LateUpdate() {
    if (pressFeedback && pressed_ && !unsunkScale_) {
        unsunkScale_ = transform()->localScale();
        transform()->SetLocalScale(*unsunkScale_ * PRESSED_SCALE);
    }
}

void TouchItem::OnPostRender() {
    if (unsunkScale_) {
        transform()->SetLocalScale(*unsunkScale_);
        unsunkScale_.reset();
    }
}

void TouchItem::BeginPress(const UITouch& touch) {
    touch_ = touch;
    pressed_ = true;
    dragged_ = false;
    if (pressFeedback && pressSound) {
        pressSound();
    }
    OnPressed(touch_);
    if (onPress) {
        onPress(*this);
    }
}

void TouchItem::MoveTouch(Vec2 position) {
    touch_.position = position;
    // With a slop of 0.03 and a screen height of 1000, travel beyond 30 marks the press as
    // dragged.
    float slop = clickSlop * static_cast<float>(Screen::height());
    if (!dragged_ && Vec2::Distance(position, touch_.pressPosition) > slop) {
        dragged_ = true;
    }
    OnDragged(touch_);
}

void TouchItem::EndPress(bool canceled, bool click) {
    Weak<TouchItem> self(this);
    // Cleared before the hooks run, so a release that disables the item does not make OnDisable
    // call Forget.
    pressed_ = false;
    touch_.canceled = canceled;
    OnReleased(touch_);
    if (onRelease) {
        onRelease(*this);
    }
    // The release may have switched the item off or taken it away.
    if (click && self && isActiveAndEnabled()) {
        OnClicked();
        if (onClick) {
            onClick(*this);
        }
    }
}

void TouchItem::DropPress() {
    pressed_ = false;
    dragged_ = false;
}

}  // namespace engine
