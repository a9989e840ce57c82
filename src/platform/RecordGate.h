#pragma once

#include <string>

#include "platform/Gate.h"

namespace platform {

// Opens when the saved record of a score reaches the desired value.
class RecordGate : public Gate {
  public:
    RecordGate(std::string id, std::string scoreId, double desiredRecord);

    const std::string& scoreId() const { return scoreId_; }
    double DesiredRecord() const { return desiredRecord_; }

  private:
    bool ConditionMet(const Progression& store) const override;

    std::string scoreId_;
    double desiredRecord_;
};

}  // namespace platform
