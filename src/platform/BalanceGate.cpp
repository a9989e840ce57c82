/*
 * Reads the inventory's balance at each check and ignores the progression store; a balance equal
 * to the desired one is enough.
 */
#include "platform/BalanceGate.h"

#include <utility>

#include "platform/Inventory.h"

namespace platform {

BalanceGate::BalanceGate(std::string id, std::string itemId, int desiredBalance)
    : Gate(std::move(id)), itemId_(std::move(itemId)), desiredBalance_(desiredBalance) {}

bool BalanceGate::ConditionMet(const Progression& /*store*/) const {
    return Inventory::Current().GetBalance(itemId_) >= desiredBalance_;
}

}  // namespace platform
