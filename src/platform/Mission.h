/*
 * Holds a mission's texts, rewards and gate; Progression, as a friend, marks it completed and
 * gives the rewards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Gate.h"
#include "platform/ItemReward.h"

namespace platform {

class Progression;

// Completes, once and for good, when its gate opens, and then gives its rewards.
class Mission {
  public:
    Mission(std::string id, std::string name, std::vector<std::shared_ptr<ItemReward>> rewards,
            std::unique_ptr<Gate> gate);
    virtual ~Mission();
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<ItemReward>>& rewards() const { return rewards_; }
    // Still owned by the mission; null when it was built without a gate, and then it never
    // completes.
    Gate* gate() const { return gate_.get(); }
    bool IsCompleted() const { return completed_; }

  private:
    friend class Progression;

    std::string id_;
    std::string name_;
    std::vector<std::shared_ptr<ItemReward>> rewards_;
    std::unique_ptr<Gate> gate_;
    // Progression changes this together with the saved row and sets it back on a rollback.
    bool completed_ = false;
};

}  // namespace platform
