#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class TextMesh;
}

namespace gillwick {

// The coin and gem balances in a screen's corner, read from the inventory's mirror; tapping
// one opens the shop on its tab.
class CurrencyButtons : public engine::Behaviour {
  public:
    ~CurrencyButtons() override;

    engine::TextMesh* coin = nullptr;
    engine::TextMesh* gem = nullptr;

    void OnValueChange();
    void OnShopCoin();
    void OnShopGem();
    void OnShopFree();

    // The short form of a decimal number: six digits keep three and a "k", seven or more keep
    // the millions and an "m"; the digits are cut, never rounded.
    static std::string GetFormattedText(std::string_view value);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual void Listen(bool on);
    virtual int CoinBalance() const;
    virtual int GemBalance() const;
};

}  // namespace gillwick
