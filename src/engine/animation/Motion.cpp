/*
 * Looks up the part a motion moves by walking child names down from the animator's object, then
 * keeps it in the playback so that later frames skip the walk.
 */
#include "engine/animation/Motion.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

Transform* FindByPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at != nullptr && !path.empty()) {
        // For "Body/Jaw" the first turn finds "Body" and leaves "Jaw". With no slash left, substr
        // takes the whole rest and the emptied path ends the loop.
        std::size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

void Motion::CollectFloatParameters(std::vector<std::string>& /*names*/) const {}

Transform* Motion::FindPart(const MotionFrame& frame, const std::string& path,
                            MotionPlayback& playback) {
    if (GameObject* cached = playback.part.Get()) {
        return &cached->transform();
    }
    Transform* found = FindByPath(frame.root, path);
    if (found == nullptr) {
        // Every fish of a pool shares the fault, so one line says it for all of them.
        Log::ErrorOnce("Animation of '" + frame.root.gameObject()->name() + "' found no part '" +
                       path + "'; that part is left unanimated");
        return nullptr;
    }
    // Only a hit is stored, so a missing part is looked for again on the next call.
    playback.part = found->gameObject();
    return found;
}

}  // namespace engine
