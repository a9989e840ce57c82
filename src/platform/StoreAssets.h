#pragma once

#include <vector>

#include "platform/StoreCategory.h"
#include "platform/StoreItem.h"

namespace platform {

// A catalogue handed to the inventory when it is initialised: every item it is to hold.
class StoreAssets {
  public:
    virtual ~StoreAssets() = default;

    virtual int GetVersion() const = 0;
    virtual std::vector<StoreItem> GetCurrencies() const = 0;
    // Goods and upgrades.
    virtual std::vector<StoreItem> GetGoods() const = 0;
    virtual std::vector<StoreCategory> GetCategories() const = 0;
    // Packs of a currency sold for another; none unless the catalogue has some.
    virtual std::vector<StoreItem> GetCurrencyPacks() const { return {}; }
};

}  // namespace platform
