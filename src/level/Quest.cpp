/*
 * Stores the given mission and score as pointers, so both must outlive the quest.
 */
#include "level/Quest.h"

#include <utility>

namespace gillwick {

Quest::Quest(platform::RecordMission& mission, platform::Score& score, std::string description)
    : mission(&mission), score(&score), description(std::move(description)) {}

Quest::~Quest() = default;

}  // namespace gillwick
