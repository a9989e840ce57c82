/*
 * Checks how the shop opens, switches tabs, marks itself as seen, sells a coin pack and takes the
 * place of the window that says money is short. Tests raise the events that the game's buttons
 * would raise, or tap tabs and buttons by name, then read the tabs' state and the inventory's
 * balances. Balances carry over from one step to the next within a test, so purchases are checked
 * against amounts read at its start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TouchCollider.h"
#include "platform/Inventory.h"
#include "ui/MenuFixture.h"
#include "ui/Shop.h"
#include "ui/ShopItem.h"

namespace gillwick::test {
namespace {

namespace E = GameEvents;
using Currency = Shop::Currency;

class ShopTest : public MenuFixture {
  protected:
    void SetUp() override {
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
    }
    // This finds a shop that is already open and does not open one, so raise one of the shop
    // events first.
    Shop* OpenShop() { return Menu().GetMenu<Shop>(); }
    // The tabs whose rows show, and whether each tab's button takes taps and shows its
    // not-chosen look.
    struct TabState {
        Currency currency;
        bool rowsShown;
        bool tappable;
        bool otherLookShown;
    };
    static std::vector<TabState> Tabs(const Shop& shop) {
        std::vector<TabState> tabs;
        for (const auto& tab : shop.items) {
            // The first object stands for all rows of its tab, so each tab needs at least one.
            tabs.push_back({tab->currency, tab->objects.front()->activeSelf(), tab->bc->enabled(),
                            tab->rend->enabled()});
        }
        return tabs;
    }
    // Checks every tab, not just the chosen one: its rows show and its button is off, while for
    // the others it is the other way round.
    static void ExpectChosen(const Shop& shop, Currency chosen) {
        for (const TabState& tab : Tabs(shop)) {
            const bool isChosen = tab.currency == chosen;
            SCOPED_TRACE(static_cast<int>(tab.currency));
            EXPECT_EQ(tab.rowsShown, isChosen);
            EXPECT_EQ(tab.tappable, !isChosen);
            EXPECT_EQ(tab.otherLookShown, !isChosen);
        }
    }
    static platform::Inventory& Inventory() { return platform::Inventory::Current(); }
};

TEST_F(ShopTest, EachWayInOpensTheShopOnItsTabAndOnlyThatTabShowsItsRows) {
    struct Case {
        const char* name;
        const engine::EventName<>* event;
        Currency tab;
    };
    const Case cases[] = {{"coin balance", &E::ON_SHOP_COIN, Currency::GOLD},
                          {"gem balance", &E::ON_SHOP_GEM, Currency::GEM},
                          {"free gift", &E::ON_SHOP_FREE, Currency::FREE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Events::Raise(*c.event);
        // The shop is looked up without a step, so opening has to happen within the raise itself.
        // The closing is checked a step later.
        Shop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        ExpectChosen(*shop, c.tab);
        engine::Events::Raise(E::ON_CLOSE_SHOP);
        Step();
        EXPECT_EQ(TopName(), "MainScreen");
    }
}

TEST_F(ShopTest, TappingAnotherTabShowsItsRowsInstead) {
    engine::Events::Raise(E::ON_SHOP_COIN);
    Step();
    Tap("FreeTab");
    ExpectChosen(*OpenShop(), Currency::FREE);
    Tap("GemsTab");
    ExpectChosen(*OpenShop(), Currency::GEM);
    // The gem tab's way to free gems.
    Tap("GoToFree");
    ExpectChosen(*OpenShop(), Currency::FREE);
}

TEST_F(ShopTest, TheFirstOpeningMarksTheShopSeenAndLaterOnesLeaveTheMark) {
    ASSERT_EQ(Inventory().GetBalance(Assets::SEE_SHOP_ITEM_ID), 0);
    // The mark is a balance, so a second opening that gave it again would read 2.
    for (int opening = 0; opening < 2; ++opening) {
        engine::Events::Raise(E::ON_SHOP_GEM);
        Step();
        EXPECT_EQ(Inventory().GetBalance(Assets::SEE_SHOP_ITEM_ID), 1);
        engine::Events::Raise(E::ON_CLOSE_SHOP);
        Step();
    }
}

TEST_F(ShopTest, ACoinPackIsPaidInGemsAndWithoutThemTheGemTabShowsHowToEarnThem) {
    const int coins = Inventory().GetBalance(Assets::GOLD_CURRENCY_ITEM_ID);
    const int gems = Inventory().GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID);
    // The pack costs 5 gems, so this makes sure that the first tap on Buy cannot pay for it.
    ASSERT_LT(gems, 5);
    engine::Events::Raise(E::ON_SHOP_COIN);
    Step();

    Tap("Buy");
    EXPECT_EQ(Inventory().GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), coins);
    EXPECT_EQ(Inventory().GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID), gems);
    ExpectChosen(*OpenShop(), Currency::GEM);

    // Exactly the price is given, so the gems end where they began while the coins rise by 600.
    // The failed purchase had moved the shop to the gem tab, hence the tap back to the coins.
    ASSERT_TRUE(Inventory().Give(Assets::DIAMOND_CURRENCY_ITEM_ID, 5));
    Tap("CoinsTab");
    Tap("Buy");
    EXPECT_EQ(Inventory().GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), coins + 600);
    EXPECT_EQ(Inventory().GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID), gems);
    const platform::MemoryAnalyticsSink::Event bought{"shop", {{"buy", "coins_pack_small"}}};
    // The whole event is compared and must be the last one, so nothing may be reported after the
    // purchase.
    EXPECT_EQ(Reported().back(), bought);
}

TEST_F(ShopTest, TheNeedMoneyWindowMakesWayForTheShopAndClosingTheShopReturnsBelowIt) {
    struct Case {
        const char* name;
        const engine::EventName<>* event;
        Currency tab;
    };
    const Case cases[] = {{"top up", &E::TOP_UP_CURRENCY, Currency::GEM},
                          {"more gifts", &E::TOP_UP_FOR_FREE, Currency::FREE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Events::Raise(E::NEED_MONEY_WINDOW_WITHOUT_DESTROY);
        Step();
        ASSERT_EQ(TopName(), "NeedMoney");
        engine::Events::Raise(*c.event);
        // Two windows are the main screen and the shop. A third would mean that the need-money
        // window was still there, and closing the shop would return to it.
        ASSERT_EQ(Menu().windows().size(), 2u);
        ASSERT_NE(OpenShop(), nullptr);
        ExpectChosen(*OpenShop(), c.tab);
        engine::Events::Raise(E::ON_CLOSE_SHOP);
        Step();
        EXPECT_EQ(TopName(), "MainScreen");
    }
}

}  // namespace
}  // namespace gillwick::test
