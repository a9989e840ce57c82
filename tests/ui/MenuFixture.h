#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/AssetFolders.h"
#include "content/MenuScene.h"
#include "content/WindowCatalogue.h"
#include "core/GameFixture.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/TouchRouter.h"
#include "platform/Localization.h"
#include "ui/MenuController.h"
#include "ui/UIBase.h"
#include "ui/WindowCamera.h"

namespace gillwick::test {

// The game as far as the menus: the stores started, the language tables and the window
// catalogue loaded, and a build list of an empty splash, the real menu scene and one level
// scene "1-1" (a window root and the level's "Controller"). Keys and fingers reach the game
// through the frame's input phase.
class MenuFixture : public GameFixture, public engine::FrameHooks {
  protected:
    static constexpr int LEVEL_SCENE = 2;

    MenuFixture() {
        content::AssetFolders::Current() = {
            GILLWICK_TEST_ASSETS_DIR,
            std::filesystem::path(GILLWICK_TEST_BINARY_DIR) / "generated"};
        platform::Localization::Current().LoadFolder(content::AssetFolders::Current().Languages());
        platform::Localization::Current().SetLanguage("en");
        content::WindowCatalogue::Register();
        runtime.scenes().AddToBuild("splash", [](engine::Scene&) {});
        runtime.scenes().AddToBuild("menu", content::MenuScene::Build);
        runtime.scenes().AddToBuild("1-1", [](engine::Scene&) {
            WindowCamera::AddTo(
                *engine::GameObject::Create(std::string(MenuController::UI_OBJECT)));
            engine::GameObject::Create(std::string(MenuController::CONTROLLER_OBJECT));
        });
        runtime.SetFrameHooks(this);
    }
    ~MenuFixture() override { runtime.SetFrameHooks(nullptr); }

    void ReadInput() override {
        engine::Input& input = engine::Input::Current();
        input.BeginFrame();
        for (const auto& feed : feeds) {
            feed(input);
        }
        feeds.clear();
        input.EndFrame();
    }

    // Starts the stores and loads the menu scene as the splash does.
    void OpenMenus() {
        StartGame();
        runtime.scenes().LoadScene(MenuController::MENU_SCENE);
        Step();
    }

    MenuController& Menu() { return *MenuController::instance(); }
    // Whether the level's window camera draws the windows now.
    static bool WindowCameraShown() {
        engine::GameObject* object = engine::GameObject::Find(WindowCamera::OBJECT_NAME);
        auto* stand = object != nullptr ? object->GetComponent<WindowCamera>() : nullptr;
        return stand != nullptr && stand->camera->enabled();
    }
    UIBase* Top() {
        const auto& windows = Menu().windows();
        return windows.empty() ? nullptr : windows.back().Get();
    }
    std::string TopName() {
        UIBase* top = Top();
        return top != nullptr ? top->gameObject()->name() : std::string("(none)");
    }

    // The back key goes down in one frame and comes up in the next.
    void PressBack() {
        feeds.emplace_back(
            [](engine::Input& input) { input.SetKeyState(engine::KeyCode::Escape, true); });
        Step();
        feeds.emplace_back(
            [](engine::Input& input) { input.SetKeyState(engine::KeyCode::Escape, false); });
        Step();
    }

    // A tap (press, and lift in the next frame) on the first object found by that name,
    // through the menu camera.
    void Tap(const std::string& objectName) {
        engine::GameObject* target = engine::GameObject::Find(objectName);
        ASSERT_NE(target, nullptr) << objectName;
        TapAt(target->transform().position());
    }
    // A tap at a world point of the menus, whatever lies there.
    void TapAt(engine::Vec3 world) {
        const engine::Vec2 pixel = engine::Camera::main()->WorldToScreenPoint(world).XY();
        auto& router = runtime.Service<engine::TouchRouter>();
        router.Feed(0, engine::TouchRouter::Phase::Began, pixel);
        Step();
        router.Feed(0, engine::TouchRouter::Phase::Ended, pixel);
        Step();
    }

    std::vector<std::function<void(engine::Input&)>> feeds;
};

}  // namespace gillwick::test
