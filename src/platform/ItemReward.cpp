/*
 * Fills in a reward's fixed data, taking over the strings; the count of times given starts at 0.
 */
#include "platform/ItemReward.h"

#include <utility>

namespace platform {

ItemReward::ItemReward(std::string id, std::string name, std::string itemId, int amount,
                       bool repeatable)
    : id_(std::move(id)),
      name_(std::move(name)),
      itemId_(std::move(itemId)),
      amount_(amount),
      repeatable_(repeatable) {}

}  // namespace platform
