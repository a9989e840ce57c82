#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Mission.h"
#include "platform/RecordGate.h"

namespace platform {

// Completes when the record of a score reaches a target. Its gate is a record gate named after
// the mission with "_gate" appended.
class RecordMission : public Mission {
  public:
    RecordMission(std::string id, std::string name,
                  std::vector<std::shared_ptr<ItemReward>> rewards, std::string scoreId,
                  double desiredRecord);

    RecordGate& recordGate() const;
};

}  // namespace platform
