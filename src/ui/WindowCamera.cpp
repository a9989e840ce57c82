#include "ui/WindowCamera.h"

#include "content/LayerTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/TouchRouter.h"

namespace gillwick {
namespace {

// The windows are laid out for a view ten units high.
constexpr float VIEW_HALF_HEIGHT = 5.0f;

// Destroying an object marks only the object itself; its children go with it.
bool GoingAway(const engine::GameObject& object) {
    for (const engine::Transform* up = &object.transform(); up != nullptr; up = up->parent()) {
        if (up->gameObject()->IsBeingDestroyed()) {
            return true;
        }
    }
    return false;
}

}  // namespace

WindowCamera& WindowCamera::AddTo(engine::GameObject& windowRoot) {
    engine::GameObject* object =
        engine::GameObject::Create(std::string(OBJECT_NAME), &windowRoot.transform());
    object->transform().SetLocalPosition({0.0f, 0.0f, -DISTANCE});
    auto& camera = object->AddComponent<engine::Camera>();
    camera.orthographicSize = VIEW_HALF_HEIGHT;
    camera.depth = DEPTH;
    camera.cullingMask = 1u << content::LayerTable::UI;
    camera.clearFlags = engine::Camera::ClearFlags::Nothing;
    camera.SetEnabled(false);
    auto& stand = object->AddComponent<WindowCamera>();
    stand.camera = &camera;
    return stand;
}

bool WindowCamera::AnotherShowsTheWindows() const {
    for (const engine::Camera* other :
         engine::Runtime::Current().Service<engine::RenderWorld>().cameras()) {
        // A camera on its way out (the display's, in the frame the display closed) no longer
        // counts.
        if (other != camera && other->enabled() && other->gameObject()->activeInHierarchy() &&
            !GoingAway(*other->gameObject()) && other->Shows(content::LayerTable::UI)) {
            return true;
        }
    }
    return false;
}

void WindowCamera::LateUpdate() {
    if (camera != nullptr) {
        Show(!AnotherShowsTheWindows());
    }
}

void WindowCamera::OnDisable() {
    Show(false);
}

void WindowCamera::Show(bool shown) {
    if (camera == nullptr || camera->enabled() == shown) {
        return;
    }
    camera->SetEnabled(shown);
    auto& router = engine::Runtime::Current().Service<engine::TouchRouter>();
    if (shown) {
        router.AddCamera(*camera);
    } else {
        router.RemoveCamera(*camera);
    }
}

}  // namespace gillwick
