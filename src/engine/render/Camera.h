#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "engine/render/Color.h"
#include "engine/render/PixelRect.h"
#include "engine/render/ViewTransform.h"

namespace engine {

// An orthographic camera looking down the z axis. Cameras draw in order of depth (lower
// first), each into its viewport, showing the layers of its culling mask.
class Camera : public Behaviour {
public:
    enum class ClearFlags { SolidColor, Nothing };
    struct Viewport {
        float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // 0..1 of the game area
    };

    // Half the height of the view in world units.
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    Viewport rect;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.05f, 0.2f, 0.35f, 1.0f};

    // The enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();

    PixelRect pixelRect() const;
    float aspect() const;
    ViewTransform View() const;
    // Screen points are pixels of the game area, origin bottom left; z is kept as given.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    bool Shows(int layer) const { return (cullingMask >> layer) & 1u; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
