#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace gillwick {

class LevelScreen;
class LockObjects;
class SnapScrollArea;
class WorldScreenItem;

// The way from the main screen to a level: one window with two views stacked one above the
// other, the snapping row of world cards on top and the level grid of the chosen world below.
// The menu's moving camera, "DynamicCamera", slides between them.
class WorldScreen : public UIBase {
  public:
    static constexpr std::string_view DYNAMIC_CAMERA = "DynamicCamera";
    // The lower view lies this many screen half-heights below the upper one.
    static constexpr float LEVEL_VIEW_DEPTH = 1.6f;

    engine::Weak<SnapScrollArea> scrollableArea;
    // In row order: card i is world i.
    std::vector<engine::Weak<WorldScreenItem>> items;
    engine::Weak<LevelScreen> levelScreen;
    // The upper view's controls, inert while the lower view is shown.
    engine::Weak<LockObjects> worldObjects;
    // The roots of the lower and the upper view.
    engine::Weak<engine::GameObject> level;
    engine::Weak<engine::GameObject> world;
    bool isWorld = true;
    engine::Weak<engine::Camera> dynamicCam;
    engine::Weak<engine::GameObject> nextArrow;
    engine::Weak<engine::GameObject> prevArrow;

    ~WorldScreen() override;

    // Opened from the main screen: the world cards.
    void SetWorld();
    // Opened on the way back from the character screen or a level: straight to the levels of
    // App::currentWorld.
    void SetLevel();
    void OnNextWorld();
    void OnPrevWorld();
    // Focuses the card the strip rests on and shows the arrows that lead somewhere.
    void OnSnap();
    void OnWorldSelect();
    // The back button and the back key: from the levels to the worlds, from the worlds to the
    // main screen.
    void ToMainMenu();
    void UnlockClick();
    // A gate opened: a world may have become playable.
    void UpdateWorldScreen();
    void FillAtStart();
    // The card the strip rests on (or its unlock button) among the worlds; among the levels
    // the last one open, which is the next to play.
    engine::TouchItem* FirstFocus() override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Height of the lower view.
    static float LevelViewY();
    void GoToLevel(int worldIndex);
    void GoToWorld();
    void ShowArrows(bool prev, bool next);
    void ShowLevelView(bool shown);
    // Whether the camera rests on the world cards.
    bool CameraAtCards() const;
    // Slides the camera to this height; a slide still under way gives way to it.
    void SlideCamera(float y);
    // Places the camera at once.
    void PlaceCamera(float y);

    // The world screen that last moved the camera: only it takes the camera back to the top
    // when it goes, so a world screen on its way out cannot undo the view of the next one.
    static engine::Weak<WorldScreen> cameraUser_;
};

}  // namespace gillwick
