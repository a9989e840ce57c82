/*
 * Creates the menu camera, the backdrop picture, and a fish with rising bubbles as separate named
 * objects that are layered by depth. The camera stands at z -10, the bubbles at 2, the fish at 3
 * and the picture at 50. The functions share nothing but these depths and the view size from
 * WindowParts, and only AddCamera hands back what it made, so that the caller can adjust it.
 */
#include "content/MenuStage.h"

#include "content/FishArt.h"
#include "content/FishLook.h"
#include "content/ShowcaseSwim.h"
#include "content/WindowParts.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TouchRouter.h"

namespace gillwick::content {
namespace {

// Far behind the windows (z 0 and nearer) and the life in front of the backdrop.
constexpr float BACKDROP_Z = 50.0f;
constexpr float FISH_Z = 3.0f;
constexpr float BUBBLES_Z = 2.0f;
constexpr float CAMERA_Z = -10.0f;

}  // namespace

engine::Camera& MenuStage::AddCamera() {
    engine::GameObject* object = engine::GameObject::Create("MenuCamera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0.0f, 0.0f, CAMERA_Z});
    auto& camera = object->AddComponent<engine::Camera>();
    // An orthographic size runs from the centre to the top edge, so the 10-unit view needs 5.
    camera.orthographicSize = WindowParts::VIEW_HEIGHT * 0.5f;
    // A caller that gives the windows another camera has to take this one out of the router again,
    // as the menu scene does.
    engine::Runtime::Current().Service<engine::TouchRouter>().AddCamera(camera);
    return camera;
}

void MenuStage::AddBackdrop() {
    engine::GameObject* object = engine::GameObject::Create("Background");
    object->transform().SetPosition({0.0f, 0.0f, BACKDROP_Z});
    auto& renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite("background/underwater_menu.svg");
    renderer.size = {WindowParts::VIEW_WIDTH, WindowParts::VIEW_HEIGHT};
}

void MenuStage::AddLife() {
    engine::GameObject* fish = engine::GameObject::Create("ShowcaseFish");
    // Inactive until the body, animator and swim are all on, so they wake together with halfWidth
    // already set.
    fish->SetActive(false);
    fish->transform().SetPosition({0.0f, -3.3f, FISH_Z});
    // The name must be one FishLook knows, since the result is dereferenced at once.
    FishArt::Build(*fish, *FishLook::Find("mainfish1"), 2.2f, 10);
    fish->AddComponent<engine::Animator>().SetController(FishArt::FishController());
    fish->AddComponent<ShowcaseSwim>().halfWidth = 6.0f;
    fish->SetActive(true);

    engine::GameObject* object = engine::GameObject::Create("Bubbles");
    object->transform().SetPosition({0.0f, -WindowParts::VIEW_HEIGHT * 0.5f - 0.3f, BUBBLES_Z});
    auto& bubbles = object->AddComponent<engine::ParticleSystem>();
    bubbles.texture = "fx/bubble.svg";
    bubbles.loop = true;
    bubbles.duration = 4.0f;
    bubbles.emissionRate = 4.0f;
    bubbles.shapeRadius = WindowParts::VIEW_WIDTH * 0.5f;
    bubbles.startLifetime = {5.0f, 8.0f};
    // The slowest, shortest-lived bubble rises 0.8 * 5 = 4 units and fades out below the middle;
    // the fastest, longest-lived could cover 1.6 * 8 = 12.8, more than the view's height.
    bubbles.startSpeed = {0.8f, 1.6f};
    bubbles.startSize = {0.15f, 0.45f};
    bubbles.direction = {0.0f, 1.0f};
    bubbles.spreadDegrees = 8.0f;
    bubbles.endAlpha = 0.3f;
    bubbles.sortingOrder = 20;
    // The particle system woke as it was added, before its settings: start it by hand.
    bubbles.Play();
}

}  // namespace gillwick::content
