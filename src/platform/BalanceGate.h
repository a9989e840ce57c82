#pragma once

#include <string>

#include "platform/Gate.h"

namespace platform {

// Opens as soon as the inventory holds at least the desired balance of an item.
class BalanceGate : public Gate {
  public:
    BalanceGate(std::string id, std::string itemId, int desiredBalance);

    const std::string& itemId() const { return itemId_; }
    int desiredBalance() const { return desiredBalance_; }

  private:
    bool ConditionMet(const Progression& store) const override;
    std::string_view watchedItem() const override { return itemId_; }

    std::string itemId_;
    int desiredBalance_;
};

}  // namespace platform
