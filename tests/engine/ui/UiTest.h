#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/TouchRouter.h"
#include "support/EngineTest.h"

namespace testing_support {

// An interface camera at the origin (10 world units high on the 1280 x 720 game area) and
// fingers given in world units, as the input layer would feed them in pixels.
class UiTest : public EngineTest {
  protected:
    using Phase = engine::TouchRouter::Phase;

    UiTest()
        : router(runtime.Service<engine::TouchRouter>()), camera(MakeCamera("UICamera", 0.0f)) {}

    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::SetSize(engine::Screen::DESIGN_WIDTH, engine::Screen::DESIGN_HEIGHT);
    }

    engine::Camera& MakeCamera(const std::string& name, float depth) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto& made = object->AddComponent<engine::Camera>();
        made.depth = depth;
        router.AddCamera(made);
        return made;
    }

    // A control with a box of the given size, its object at (x, y, z).
    template <class Item = engine::TouchItem>
    Item& MakeItem(const std::string& name, engine::Vec3 position, engine::Vec2 size = {1.0f, 1.0f},
                   engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->transform().SetLocalPosition(position);
        object->AddComponent<engine::TouchCollider>().size = size;
        return object->AddComponent<Item>();
    }

    engine::Vec2 Pixel(engine::Vec2 world) const {
        return camera.WorldToScreenPoint(engine::Vec3(world)).XY();
    }
    void Finger(Phase phase, engine::Vec2 world, int id = 0) {
        router.Feed(id, phase, Pixel(world));
    }

    engine::TouchRouter& router;
    engine::Camera& camera;
};

}  // namespace testing_support
