/*
 * Decides whether the gate may open by comparing a score's record with the target.
 */
#include "platform/RecordGate.h"

#include <utility>

#include "platform/Progression.h"
#include "platform/Score.h"

namespace platform {

RecordGate::RecordGate(std::string id, std::string scoreId, double desiredRecord)
    : Gate(std::move(id)), scoreId_(std::move(scoreId)), desiredRecord_(desiredRecord) {}

bool RecordGate::ConditionMet(const Progression& store) const {
    const Score* score = store.FindScore(scoreId_);
    // An unknown score keeps the gate shut; a record of 100 meets a target of 100.
    return score != nullptr && score->GetRecord() >= desiredRecord_;
}

}  // namespace platform
