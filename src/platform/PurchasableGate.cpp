#include "platform/PurchasableGate.h"

#include <utility>

#include "platform/Inventory.h"

namespace platform {

PurchasableGate::PurchasableGate(std::string id, std::string itemId)
    : Gate(std::move(id)), itemId_(std::move(itemId)) {}

// Owning the item counts as bought, so a purchase the gate missed (the game was killed between
// the two) still opens it at the next start.
bool PurchasableGate::ConditionMet(const Progression& /*store*/) const {
    return Inventory::Current().GetBalance(itemId_) > 0;
}

bool PurchasableGate::Acquire(Progression& store) {
    return ConditionMet(store) || Inventory::Current().Buy(itemId_, id());
}

}  // namespace platform
