#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class RenderDevice;

// Every enabled camera and renderer of the running game, and the drawing of a frame.
class RenderWorld {
public:
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    std::size_t rendererCount() const { return renderers_.size(); }

    // Draws every camera's view, lowest depth first.
    void Render(RenderDevice& device);

private:
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
