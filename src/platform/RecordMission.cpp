/*
 * Builds the mission together with its record gate and gives typed access to it.
 */
#include "platform/RecordMission.h"

#include <utility>

namespace platform {

// id is copied to the base, not moved, because the gate's name reads it too.
RecordMission::RecordMission(std::string id, std::string name,
                             std::vector<std::shared_ptr<ItemReward>> rewards, std::string scoreId,
                             double desiredRecord)
    : Mission(id, std::move(name), std::move(rewards),
              std::make_unique<RecordGate>(id + "_gate", std::move(scoreId), desiredRecord)) {}

// The constructor hands the base a RecordGate, which the unchecked cast relies on.
RecordGate& RecordMission::recordGate() const {
    return static_cast<RecordGate&>(*gate());
}

}  // namespace platform
