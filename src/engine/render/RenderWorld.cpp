/*
 * Registers renderers and cameras by plain pointer and draws the frame from them. Cameras are
 * visited by rising depth, and each gathers the renderers on layers it shows, sorts them and lets
 * them draw into its viewport. The renderer list itself has no meaningful order, because draw
 * order is worked out afresh for every camera, which is what lets removal shuffle the list. Render
 * follows the stored pointers, so a renderer or camera must be removed before it is destroyed.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderWorld::Add(Renderer& renderer) {
    renderer.enableSerial_ = nextSerial_++;
    renderer.registeredIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void RenderWorld::Remove(Renderer& renderer) {
    std::size_t index = renderer.registeredIndex_;
    // The index may be stale or still 0 for a renderer that is not listed, so the slot must hold
    // this very renderer; a second removal does nothing.
    if (index >= renderers_.size() || renderers_[index] != &renderer) {
        return;
    }
    // The last renderer fills the gap, so nothing else shifts: removing index 1 of 4 moves the one
    // at 3 into 1. Its stored index must follow, or its own removal would later find the wrong
    // slot.
    renderers_[index] = renderers_.back();
    renderers_[index]->registeredIndex_ = index;
    renderers_.pop_back();
}

void RenderWorld::Add(Camera& camera) {
    cameras_.push_back(&camera);
}

void RenderWorld::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void RenderWorld::Render(RenderDevice& device) {
    // A sorted copy leaves cameras() in order of registration, and the stable sort keeps that
    // order among equal depths.
    std::vector<Camera*> ordered = cameras_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The sort keys are read once per renderer, so comparisons need not go back to the transform.
    struct Keyed {
        float z;
        int order;
        std::uint64_t serial;
        const Renderer* renderer;
    };
    std::vector<Keyed> keyed;
    device.BeginFrame();
    for (Camera* camera : ordered) {
        ViewTransform view = camera->View();
        device.SetClip(view.viewport);
        if (camera->clearFlags == Camera::ClearFlags::SolidColor) {
            device.Clear(view.viewport, camera->backgroundColor);
        }
        keyed.clear();
        for (const Renderer* renderer : renderers_) {
            const GameObject* object = renderer->gameObject();
            if (camera->Shows(object->layer()) && !object->IsBeingDestroyed()) {
                keyed.push_back({renderer->transform()->position().z, renderer->sortingOrder,
                                 renderer->enableSerial(), renderer});
            }
        }
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.z != b.z) {
                return a.z > b.z;
            }
            if (a.order != b.order) {
                return a.order < b.order;
            }
            // Each Add hands out a new serial, so ties end here and the unstable std::sort still
            // gives the same order every frame.
            return a.serial < b.serial;
        });
        for (const Keyed& entry : keyed) {
            entry.renderer->Draw(device, view);
        }
    }
    // The clip is still the last camera's viewport here; later drawing gets the full area back.
    device.SetClip(device.area());
    device.EndFrame();
}

}  // namespace engine
