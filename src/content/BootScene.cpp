/*
 * Fills the boot scene with a camera, a backdrop, the title, a swimming fish, bubbles and music.
 * Each helper creates its own root object and none depends on another's, but they share one
 * layout: the view is 10 units high and centred on the origin, and smaller z is nearer to the
 * camera. The title needs the current Localization and the music the current AssetFolders, so both
 * must be ready before Build runs.
 */
#include "content/BootScene.h"

#include "content/AssetFolders.h"
#include "content/FishArt.h"
#include "content/ShowcaseSwim.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "platform/Localization.h"

namespace gillwick::content {
namespace {

// The menu camera shows 10 units of height at 16:9.
constexpr float VIEW_HEIGHT = 10.0f;
// About 17.78 units; the backdrop fills this width and the bubbles rise across it.
constexpr float VIEW_WIDTH = VIEW_HEIGHT * 16.0f / 9.0f;

void AddCamera() {
    engine::GameObject* object = engine::GameObject::Create("MenuCamera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 0, -10});
    auto& camera = object->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, here 5.
    camera.orthographicSize = VIEW_HEIGHT * 0.5f;
}

void AddBackdrop() {
    engine::GameObject* object = engine::GameObject::Create("Background");
    // Far behind everything else, which lies between z 2 and 5.
    object->transform().SetPosition({0, 0, 50});
    auto& renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite("background/underwater_menu.svg");
    renderer.size = {VIEW_WIDTH, VIEW_HEIGHT};
}

void AddTitle() {
    engine::GameObject* plate = engine::GameObject::Create("TitlePlate");
    plate->transform().SetPosition({0, 2.6f, 5});
    auto& picture = plate->AddComponent<engine::SpriteRenderer>();
    picture.SetSprite("ui/title_plate.svg");
    picture.size = {9.0f, 3.0f};

    // A deep-blue copy a little down and right keeps the white title readable on the plate.
    const std::string titleText = platform::Localization::Current().Get("title");
    engine::GameObject* shadow = engine::GameObject::Create("TitleShadow", &plate->transform());
    // Relative to the title this is 0.08 right and 0.08 down. At depth -0.5 it lies between the
    // plate at 0 and the title at -1; any nearer than the title and it would cover the white
    // letters.
    shadow->transform().SetLocalPosition({0.08f, 0.02f, -0.5f});
    auto& shade = shadow->AddComponent<engine::TextMesh>();
    shade.text = titleText;
    shade.characterSize = 1.4f;
    shade.bold = true;
    shade.color = {0.03f, 0.16f, 0.38f, 1.0f};

    engine::GameObject* title = engine::GameObject::Create("Title", &plate->transform());
    title->transform().SetLocalPosition({0, 0.1f, -1});
    auto& text = title->AddComponent<engine::TextMesh>();
    text.text = titleText;
    text.characterSize = 1.4f;
    text.bold = true;

    engine::GameObject* tagline = engine::GameObject::Create("Tagline");
    tagline->transform().SetPosition({0, 0.6f, 4});
    auto& line = tagline->AddComponent<engine::TextMesh>();
    // The title and tagline are read once, as the scene is built, so a later change of language
    // does not reach them.
    line.text = platform::Localization::Current().Get("tagline");
    line.characterSize = 0.55f;
    line.color = {0.9f, 0.97f, 1.0f, 1.0f};
}

void AddFish() {
    // The look has to exist under this name, since the pointer is used below without a test.
    const FishLook* look = FishLook::Find("mainfish1");
    engine::GameObject* fish = engine::GameObject::Create("ShowcaseFish");
    fish->transform().SetPosition({0, -1.8f, 2});
    FishArt::Build(*fish, *look, 3.2f, 10);
    fish->AddComponent<engine::Animator>().SetController(FishArt::FishController());
    fish->AddComponent<ShowcaseSwim>().halfWidth = 4.5f;
}

void AddBubbles() {
    engine::GameObject* object = engine::GameObject::Create("Bubbles");
    // Bubbles are born at y -5.3, under the lower edge at -5. Even the largest, 0.45 across, is
    // then wholly out of sight, so none pops up in view.
    object->transform().SetPosition({0, -VIEW_HEIGHT * 0.5f - 0.3f, 3});
    auto& bubbles = object->AddComponent<engine::ParticleSystem>();
    bubbles.texture = "fx/bubble.svg";
    bubbles.loop = true;
    bubbles.duration = 4.0f;
    bubbles.emissionRate = 5.0f;
    bubbles.shapeRadius = VIEW_WIDTH * 0.5f;
    bubbles.startLifetime = {5.0f, 8.0f};
    // The slowest, shortest-lived bubble rises 4 units (0.8 for 5 seconds) and fades in mid-water;
    // the fastest and longest-lived could rise 12.8 and leaves over the top.
    bubbles.startSpeed = {0.8f, 1.6f};
    bubbles.startSize = {0.15f, 0.45f};
    bubbles.direction = {0.0f, 1.0f};
    bubbles.spreadDegrees = 8.0f;
    bubbles.endAlpha = 0.3f;
    bubbles.sortingOrder = 20;
    // The behaviour woke as it was added, before its settings: start it by hand.
    bubbles.Play();
}

void AddMusic() {
    engine::GameObject* object = engine::GameObject::Create("Music");
    auto& music = object->AddComponent<engine::AudioSource>();
    music.SetLoop(true);
    // Loads menu_music.wav from the generated sounds folder; the clip has to be set before Play.
    music.clip = engine::AudioClip::Load(AssetFolders::Current().Sound("menu_music"));
    music.Play();
}

}  // namespace

void BootScene::Build(engine::Scene&) {
    AddCamera();
    AddBackdrop();
    AddTitle();
    AddFish();
    AddBubbles();
    AddMusic();
}

}  // namespace gillwick::content
