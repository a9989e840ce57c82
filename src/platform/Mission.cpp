/*
 * Builds a mission, taking over its texts, rewards and gate.
 */
#include "platform/Mission.h"

#include <utility>

namespace platform {

Mission::Mission(std::string id, std::string name, std::vector<std::shared_ptr<ItemReward>> rewards,
                 std::unique_ptr<Gate> gate)
    : id_(std::move(id)),
      name_(std::move(name)),
      rewards_(std::move(rewards)),
      gate_(std::move(gate)) {
    // Progression dereferences each reward without a null check.
    std::erase(rewards_, nullptr);
}

Mission::~Mission() = default;

}  // namespace platform
