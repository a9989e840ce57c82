/*
 * Builds a tree of worlds in which each node owns its inner worlds, scores, missions and gate.
 * Every change asks IsBuildable first, which refuses once store_ is set.
 */
#include "platform/World.h"

#include <utility>

#include "engine/log/Log.h"

namespace platform {

World::World(std::string id) : id_(std::move(id)) {}

World::~World() = default;

bool World::IsBuildable(std::string_view what) const {
    if (store_ != nullptr) {
        engine::Log::Error("progression: cannot add " + std::string(what) + " to the world '" +
                           id_ + "' once it is in a store");
        return false;
    }
    return true;
}

void World::AddInnerWorld(std::unique_ptr<World> world) {
    // Null is dropped without a log line; a refused world is destroyed on return, since the
    // parameter owns it.
    if (world != nullptr && IsBuildable("an inner world")) {
        world->parent_ = this;
        innerWorlds_.push_back(std::move(world));
    }
}

void World::AddScore(std::unique_ptr<Score> score) {
    if (score != nullptr && IsBuildable("a score")) {
        scores_.push_back(std::move(score));
    }
}

void World::AddMission(std::unique_ptr<Mission> mission) {
    if (mission != nullptr && IsBuildable("a mission")) {
        missions_.push_back(std::move(mission));
    }
}

void World::SetGate(std::unique_ptr<Gate> gate) {
    // Null is let through here and takes the gate away, which leaves the world free to start.
    if (IsBuildable("a gate")) {
        gate_ = std::move(gate);
    }
}

World* World::GetInnerWorldAt(int index) const {
    if (index < 0 || index >= static_cast<int>(innerWorlds_.size())) {
        return nullptr;
    }
    return innerWorlds_[static_cast<std::size_t>(index)].get();
}

}  // namespace platform
