#pragma once

#include <string>

namespace platform {

class Progression;

// Gives an amount of an inventory item when a mission completes; a reward that is not
// repeatable is given at most once, ever.
class ItemReward {
  public:
    ItemReward(std::string id, std::string name, std::string itemId, int amount, bool repeatable);
    ItemReward(const ItemReward&) = delete;
    ItemReward& operator=(const ItemReward&) = delete;

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& itemId() const { return itemId_; }
    int amount() const { return amount_; }
    bool repeatable() const { return repeatable_; }
    int timesGiven() const { return timesGiven_; }

  private:
    friend class Progression;

    std::string id_;
    std::string name_;
    std::string itemId_;
    int amount_;
    bool repeatable_;
    int timesGiven_ = 0;
};

}  // namespace platform
