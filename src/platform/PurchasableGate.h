#pragma once

#include <string>

#include "platform/Gate.h"

namespace platform {

// Opens when its item is bought. Opening it on request buys the item, paying its price, in the
// same change that opens the gate.
class PurchasableGate : public Gate {
  public:
    PurchasableGate(std::string id, std::string itemId);

    const std::string& itemId() const { return itemId_; }

  private:
    bool ConditionMet(const Progression& store) const override;
    bool Acquire(Progression& store) override;
    std::string_view watchedItem() const override { return itemId_; }

    std::string itemId_;
};

}  // namespace platform
