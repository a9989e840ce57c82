/*
 * Takes its gates over and judges by whether they are already open, without testing their own
 * conditions.
 */
#include "platform/GatesListOr.h"

#include <algorithm>
#include <utility>

namespace platform {

GatesListOr::GatesListOr(std::string id, std::vector<std::unique_ptr<Gate>> gates)
    : Gate(std::move(id)), gates_(std::move(gates)) {
    // With null entries gone, the methods below can dereference each gate; an empty list never
    // meets its condition.
    std::erase(gates_, nullptr);
}

std::vector<Gate*> GatesListOr::members() const {
    std::vector<Gate*> members;
    for (const auto& gate : gates_) {
        members.push_back(gate.get());
    }
    return members;
}

bool GatesListOr::ConditionMet(const Progression& /*store*/) const {
    return std::any_of(gates_.begin(), gates_.end(),
                       [](const auto& gate) { return gate->IsOpen(); });
}

}  // namespace platform
