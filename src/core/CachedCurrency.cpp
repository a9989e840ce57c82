/*
 * Builds a cached balance from an item id, which it moves in, and a starting value.
 */
#include "core/CachedCurrency.h"

#include <utility>

namespace gillwick {

CachedCurrency::CachedCurrency(std::string newId, int newValue)
    : id(std::move(newId)), value(newValue) {}

}  // namespace gillwick
