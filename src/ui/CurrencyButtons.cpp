/*
 * Writes the coin and gem balances in short form, once at Start and again at each currency event
 * heard while enabled. Listen, CoinBalance and GemBalance are virtual, so a subclass can change
 * the event and the source together while OnValueChange stays the same. The shop methods only
 * raise events.
 */
#include "ui/CurrencyButtons.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "engine/render/TextMesh.h"

namespace gillwick {

CurrencyButtons::~CurrencyButtons() = default;

void CurrencyButtons::OnEnable() {
    Listen(true);
}

void CurrencyButtons::OnDisable() {
    Listen(false);
}

void CurrencyButtons::Start() {
    // The texts must not wait for the first change of a balance, so they are filled here.
    OnValueChange();
}

void CurrencyButtons::Listen(bool on) {
    if (on) {
        engine::Events::Add(GameEvents::ON_CURRENCY_CHANGE, this, &CurrencyButtons::OnValueChange);
    } else {
        engine::Events::Remove(GameEvents::ON_CURRENCY_CHANGE, this,
                               &CurrencyButtons::OnValueChange);
    }
}

int CurrencyButtons::CoinBalance() const {
    return App::goldBalance;
}

int CurrencyButtons::GemBalance() const {
    return App::diamondBalance;
}

void CurrencyButtons::OnValueChange() {
    if (coin != nullptr) {
        coin->text = GetFormattedText(std::to_string(CoinBalance()));
    }
    if (gem != nullptr) {
        gem->text = GetFormattedText(std::to_string(GemBalance()));
    }
}

void CurrencyButtons::OnShopCoin() {
    engine::Events::Raise(GameEvents::ON_SHOP_COIN);
}

void CurrencyButtons::OnShopGem() {
    engine::Events::Raise(GameEvents::ON_SHOP_GEM);
}

void CurrencyButtons::OnShopFree() {
    engine::Events::Raise(GameEvents::ON_SHOP_FREE);
}

std::string CurrencyButtons::GetFormattedText(std::string_view value) {
    // 250000 reads 250k and 999999 reads 999k, while the five digits of 99999 fall through and
    // stay whole.
    if (value.size() == 6) {
        return std::string(value.substr(0, 3)) + "k";
    }
    // The millions are every digit above the last six: 12345678 is 12m, not 1m.
    if (value.size() >= 7) {
        return std::string(value.substr(0, value.size() - 6)) + "m";
    }
    return std::string(value);
}

}  // namespace gillwick
