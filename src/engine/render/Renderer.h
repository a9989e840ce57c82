#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

class RenderDevice;
struct ViewTransform;

// Anything a camera draws. Drawn back to front: objects farther from the camera (larger z)
// first; at the same z, lower sortingOrder first; then in the order they were enabled.
class Renderer : public Behaviour {
public:
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Emits this renderer's draw calls for one camera.
    virtual void Draw(RenderDevice& device, const ViewTransform& view) const = 0;

    std::uint64_t enableSerial() const { return enableSerial_; }

private:
    friend class RenderWorld;
    std::uint64_t enableSerial_ = 0;
    std::size_t registeredIndex_ = 0;
};

}  // namespace engine
