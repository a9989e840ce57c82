#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Gate.h"
#include "platform/Mission.h"
#include "platform/Score.h"

namespace platform {

class Progression;

// A node of the progression tree: inner worlds in order, scores, missions, and an optional
// gate in front of it. A world with inner worlds completes when all of them have; completion
// persists. The tree is built first and then handed to the store, which fixes it.
class World {
  public:
    explicit World(std::string id);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& id() const { return id_; }

    // Building; refused (and logged) once the world is in a store.
    void AddInnerWorld(std::unique_ptr<World> world);
    void AddScore(std::unique_ptr<Score> score);
    void AddMission(std::unique_ptr<Mission> mission);
    void SetGate(std::unique_ptr<Gate> gate);

    // Null when index is outside the inner worlds.
    World* GetInnerWorldAt(int index) const;
    const std::vector<std::unique_ptr<World>>& innerWorlds() const { return innerWorlds_; }
    const std::vector<std::unique_ptr<Score>>& scores() const { return scores_; }
    const std::vector<std::unique_ptr<Mission>>& missions() const { return missions_; }
    Gate* gate() const { return gate_.get(); }
    World* parent() const { return parent_; }

    // A world without a gate can always start; one behind a gate once it is open.
    bool CanStart() const { return gate_ == nullptr || gate_->IsOpen(); }
    bool IsCompleted() const { return completed_; }

  protected:
    Progression* store() const { return store_; }

  private:
    friend class Progression;

    bool IsBuildable(std::string_view what) const;

    std::string id_;
    std::vector<std::unique_ptr<World>> innerWorlds_;
    std::vector<std::unique_ptr<Score>> scores_;
    std::vector<std::unique_ptr<Mission>> missions_;
    std::unique_ptr<Gate> gate_;
    World* parent_ = nullptr;
    bool completed_ = false;
    Progression* store_ = nullptr;
};

}  // namespace platform
