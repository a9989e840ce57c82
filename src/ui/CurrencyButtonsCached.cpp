/*
 * Swaps the event and the source of the base's balances for the cached ones, leaving the refresh
 * and the formatting to the base. The two must change together, or the texts would refresh at the
 * wrong moments.
 */
#include "ui/CurrencyButtonsCached.h"

#include "core/App.h"
#include "core/CachedCurrency.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/events/Events.h"

namespace gillwick {
namespace {

// A balance not loaded from the inventory yet shows as 0.
int Cached(std::string_view id) {
    const CachedCurrency* cached = App::GetCachedCurrencyById(id);
    // NOT_LOADED is a marker and not an amount, so it must not reach the text.
    if (cached == nullptr || cached->value == CachedCurrency::NOT_LOADED) {
        return 0;
    }
    return cached->value;
}

}  // namespace

CurrencyButtonsCached::~CurrencyButtonsCached() = default;

void CurrencyButtonsCached::Listen(bool on) {
    // OnValueChange belongs to the base, so the object is registered and removed as the base too.
    CurrencyButtons* self = this;
    if (on) {
        engine::Events::Add(GameEvents::ON_CACHED_CURRENCY_CHANGE, self,
                            &CurrencyButtons::OnValueChange);
    } else {
        engine::Events::Remove(GameEvents::ON_CACHED_CURRENCY_CHANGE, self,
                               &CurrencyButtons::OnValueChange);
    }
}

int CurrencyButtonsCached::CoinBalance() const {
    return Cached(Assets::GOLD_CURRENCY_ITEM_ID);
}

int CurrencyButtonsCached::GemBalance() const {
    return Cached(Assets::DIAMOND_CURRENCY_ITEM_ID);
}

}  // namespace gillwick
