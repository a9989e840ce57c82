/*
 * Lays out the opening screen: the menu camera and backdrop first, then the title with its tagline
 * and spinner, and last the object whose Splash component holds the screen.
 */
#include "content/SplashScene.h"

#include "content/MenuStage.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "ui/Splash.h"

namespace gillwick::content {

void SplashScene::Build(engine::Scene&) {
    MenuStage::AddCamera();
    MenuStage::AddBackdrop();
    engine::GameObject* title = engine::GameObject::Create("Title");
    title->SetActive(false);
    WindowParts::TitlePlate(*title, MenuStage::TITLE);
    WindowParts::Text(*title, "Tagline", "tagline", MenuStage::TAGLINE, 0.55f,
                      {MenuStage::TAGLINE_WIDTH}, MenuStage::TAGLINE_COLOR, WindowParts::SHADOW);
    WindowParts::Spinner(*title, {0.0f, -2.2f, -0.1f}, 1.2f, 360);
    title->SetActive(true);

    engine::GameObject* splash = engine::GameObject::Create("Splash");
    // The object stays inactive until holdSeconds is set, so Splash never runs with another hold
    // time.
    splash->SetActive(false);
    splash->AddComponent<Splash>().holdSeconds = HOLD_SECONDS;
    splash->SetActive(true);
}

}  // namespace gillwick::content
