#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace gillwick {

// The camera of a scene's window root that draws the windows, and lets fingers reach them,
// whenever nothing else shows the interface layer. In a level the display brings a camera of
// its own; once the display has closed (a won level, a restart, the way back to the menus) the
// result, loading and later windows would otherwise open unseen and untouchable.
class WindowCamera : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "WindowCamera";
    // Nearer than the windows, which the stack moves toward the camera 20 units at a time.
    static constexpr float DISTANCE = 10.0f;
    static constexpr float DEPTH = 10.0f;

    // Puts a switched-off camera under the window root, showing the interface layer.
    static WindowCamera& AddTo(engine::GameObject& windowRoot);

    engine::Camera* camera = nullptr;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    bool AnotherShowsTheWindows() const;
    void Show(bool shown);
};

}  // namespace gillwick
