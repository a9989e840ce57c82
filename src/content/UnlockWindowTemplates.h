#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The two small windows that open the second world from its card, both dialogs over a veil.
//   UnlockWindow        UnlockScreen: Ribbon, Close, Needed ("Stars still needed:"), Star,
//                       StarsMissing (the count), BuyNow (on to the buy window)
//   BuyUnlockWindow     UnlockNowScreen: Ribbon, Close, Offer, Gem, Price, Buy
class UnlockWindowTemplates {
  public:
    static void BuildUnlockWindow(engine::GameObject& root);
    static void BuildBuyUnlockWindow(engine::GameObject& root);
};

}  // namespace gillwick::content
