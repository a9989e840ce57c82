/*
 * Runs the shop inventory against a real SQLite save in a temporary folder and checks balances,
 * purchases, equipping and upgrades together with the events they raise. The catalogue is a fixed
 * shop that a test can extend, and the recorder turns events into lines of text so that their
 * order can be compared. A test changes the shared inventory, then loads a second one from the
 * same save to see what reached the disk. Triggers in the database make chosen writes fail, which
 * shows whether a change is dropped as a whole.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/Events.h"
#include "engine/storage/SaveDatabase.h"
#include "platform/Inventory.h"
#include "platform/InventoryEvents.h"
#include "platform/SaveSession.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

using Kind = StoreItem::Kind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The id doubles as the name. An item left without a price is not for sale, which is how "flag"
// gets refused by Buy.
StoreItem Item(Kind kind, std::string id, std::optional<StoreItem::Price> price = std::nullopt) {
    StoreItem item;
    item.kind = kind;
    item.id = id;
    item.name = id;
    item.price = std::move(price);
    return item;
}

// Upgrades form a chain by id: the first level names no previous one and the last names no next.
// The price is always in coins, while the armour itself is priced in gems.
StoreItem Upgrade(std::string id, std::string good, std::string previous, std::string next,
                  int coins) {
    StoreItem item = Item(Kind::Upgrade, std::move(id), StoreItem::Price{"coins", coins});
    item.upgradedGoodId = std::move(good);
    item.previousUpgradeId = std::move(previous);
    item.nextUpgradeId = std::move(next);
    return item;
}

// A shop with one of everything the inventory knows: two currencies, a consumable, a
// lifetime good, two hats of one category, an armour with three upgrade levels, a flag
// that is never sold and a bag of coins sold for gems.
class TestCatalogue : public StoreAssets {
  public:
    int GetVersion() const override { return 7; }
    std::vector<StoreItem> GetCurrencies() const override {
        return {Item(Kind::Currency, "coins"), Item(Kind::Currency, "gems")};
    }
    std::vector<StoreItem> GetGoods() const override {
        // The three armour levels cost 10, 20 and 30 coins, 60 together; the amounts given in the
        // upgrade tests are chosen around these sums.
        std::vector<StoreItem> goods = {
            Item(Kind::SingleUse, "potion", StoreItem::Price{"coins", 5}),
            Item(Kind::Lifetime, "sword", StoreItem::Price{"gems", 10}),
            Item(Kind::Equippable, "red_hat", StoreItem::Price{"coins", 1}),
            Item(Kind::Equippable, "blue_hat", StoreItem::Price{"coins", 1}),
            Item(Kind::Equippable, "armour", StoreItem::Price{"gems", 1}),
            Item(Kind::SingleUse, "flag"),
            Upgrade("armour_1", "armour", "", "armour_2", 10),
            Upgrade("armour_2", "armour", "armour_1", "armour_3", 20),
            Upgrade("armour_3", "armour", "armour_2", "", 30),
        };
        // Extras come after the fixed goods, so a repeated id such as a second "potion" is met
        // once the proper one is already known.
        goods.insert(goods.end(), extraGoods.begin(), extraGoods.end());
        return goods;
    }
    std::vector<StoreCategory> GetCategories() const override {
        // The armour is in no category, so it can be worn together with either hat, while the two
        // hats exclude each other.
        std::vector<StoreCategory> categories = {{"hats", "Hats", {"red_hat", "blue_hat"}}};
        categories.insert(categories.end(), extraCategories.begin(), extraCategories.end());
        return categories;
    }

    std::vector<StoreItem> GetCurrencyPacks() const override {
        std::vector<StoreItem> packs = {Pack("coin_bag", "coins", 50, StoreItem::Price{"gems", 2})};
        packs.insert(packs.end(), extraPacks.begin(), extraPacks.end());
        return packs;
    }

    // Static, so that a test can also build packs with a wrong currency or amount for extraPacks.
    static StoreItem Pack(std::string id, std::string currency, int amount,
                          std::optional<StoreItem::Price> price) {
        StoreItem pack = Item(Kind::CurrencyPack, std::move(id), std::move(price));
        pack.packCurrencyId = std::move(currency);
        pack.packAmount = amount;
        return pack;
    }

    // Empty unless a test fills them. They are read when the getters run, so they have to be set
    // before the Initialize that should see them.
    std::vector<StoreItem> extraGoods;
    std::vector<StoreCategory> extraCategories;
    std::vector<StoreItem> extraPacks;
};

// Every inventory event, as one line of text, in the order raised.
class EventRecorder {
  public:
    // Events are registered globally, not per inventory, so changes made through any Inventory
    // object end up in the same list.
    EventRecorder() {
        engine::Events::Add(InventoryEvents::INITIALIZED, this, &EventRecorder::Initialized);
        engine::Events::Add(InventoryEvents::CURRENCY_BALANCE_CHANGED, this,
                            &EventRecorder::Currency);
        engine::Events::Add(InventoryEvents::GOOD_BALANCE_CHANGED, this, &EventRecorder::Good);
        engine::Events::Add(InventoryEvents::GOOD_UPGRADED, this, &EventRecorder::Upgraded);
        engine::Events::Add(InventoryEvents::ITEM_BOUGHT, this, &EventRecorder::Bought);
        engine::Events::Add(InventoryEvents::PURCHASE_STARTED, this, &EventRecorder::Started);
        engine::Events::Add(InventoryEvents::GOOD_EQUIPPED, this, &EventRecorder::Equipped);
        engine::Events::Add(InventoryEvents::GOOD_UNEQUIPPED, this, &EventRecorder::Unequipped);
    }

    // Tests clear this after their preparation, so a comparison covers just the step being
    // checked.
    std::vector<std::string> lines;

  private:
    void Initialized() { lines.push_back("initialized"); }
    // The number after the id is the balance once the change is done, the last one the signed
    // difference: paying 5 out of 12 coins gives "currency coins 7 -5".
    void Currency(const StoreItem& item, int balance, int added) {
        lines.push_back("currency " + item.id + " " + std::to_string(balance) + " " +
                        std::to_string(added));
    }
    void Good(const StoreItem& item, int balance, int added) {
        lines.push_back("good " + item.id + " " + std::to_string(balance) + " " +
                        std::to_string(added));
    }
    void Upgraded(const StoreItem& good, const StoreItem& upgrade) {
        lines.push_back("upgraded " + good.id + " " + upgrade.id);
    }
    // A purchase without a payload leaves the line ending in a space, as in "bought coin_bag ".
    void Bought(const StoreItem& item, const std::string& payload) {
        lines.push_back("bought " + item.id + " " + payload);
    }
    void Started(const StoreItem& item) { lines.push_back("started " + item.id); }
    void Equipped(const StoreItem& item) { lines.push_back("equipped " + item.id); }
    void Unequipped(const StoreItem& item) { lines.push_back("unequipped " + item.id); }
};

class InventoryTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's save. The
        // folder is cleared first, since an id can come round again and leave an old save in the
        // way.
        folder = std::filesystem::temp_directory_path() /
                 ("gillwick-inventory-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(database.Open(folder / "save.db").Ok());
        // The save is attached before Initialize, because an inventory set up with nothing
        // attached works in memory and writes nothing to disk.
        SaveSession::Current().Attach(&database);
        ASSERT_TRUE(inventory.Initialize(catalogue));
        // Drops what the set-up itself raised, so each test starts with an empty list.
        recorder.lines.clear();
    }

    void TearDown() override {
        // Detached before the database closes, so the session no longer points at a closed one.
        // The files go last, once SQLite has let go of them.
        SaveSession::Current().Attach(nullptr);
        database.Close();
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }

    // What the next start of the game reads from the same save.
    Inventory& Reopened() {
        // Each call loads the save again, so tests call Reopened() once after a change and then
        // read the reopened field directly. Initialize raises an event of its own into the shared
        // recorder, so compare the recorded lines before calling this.
        reopened.Initialize(catalogue);
        return reopened;
    }

    // Makes SQLite refuse every write of the item's balance, the way a full disk or an I/O
    // error would halfway through a change.
    void BreakBalanceWritesOf(const std::string& itemId) {
        // A balance may be written as a new row or over an existing one, so both statements are
        // blocked. The trigger names are fixed, so a second call on the same database would fail
        // on a name already in use.
        for (const char* when : {"INSERT", "UPDATE"}) {
            // ABORT undoes the failing statement alone and leaves the surrounding transaction
            // open, so writes made earlier in the same change vanish only if the code under test
            // rolls them back. The id goes into the SQL text as it is, which suits the plain ids
            // of this catalogue.
            ASSERT_TRUE(database.Execute(std::string("CREATE TRIGGER break_") + when + " BEFORE " +
                                         when + " ON inventory_balances WHEN NEW.item_id = '" +
                                         itemId +
                                         "' BEGIN SELECT RAISE(ABORT, 'disk failure'); END"));
        }
    }

    std::filesystem::path folder;
    engine::SaveDatabase database;
    TestCatalogue catalogue;
    EventRecorder recorder;
    // The shared instance lives on between tests of one process; the Initialize in SetUp loads it
    // from the new, empty save.
    Inventory& inventory = Inventory::Current();
    Inventory reopened;
};

TEST_F(InventoryTest, ABuyTakesThePriceAndGivesTheItemThenReportsBothInOrder) {
    // 12 coins less the potion's price of 5 leave 7, the two numbers in the currency line below.
    ASSERT_TRUE(inventory.Give("coins", 12));
    recorder.lines.clear();

    EXPECT_TRUE(inventory.Buy("potion", "shop"));

    EXPECT_EQ(inventory.GetBalance("coins"), 7);
    EXPECT_EQ(inventory.GetBalance("potion"), 1);
    // The order is part of the contract: the start, the price paid, the good received, and last
    // the purchase with its payload.
    EXPECT_THAT(recorder.lines, ElementsAre("started potion", "currency coins 7 -5",
                                            "good potion 1 1", "bought potion shop"));
    EXPECT_EQ(Reopened().GetBalance("coins"), 7);
    EXPECT_EQ(reopened.GetBalance("potion"), 1);
}

TEST_F(InventoryTest, APackPaysItsPriceAndAddsItsCurrencyInOneChange) {
    // The bag costs 2 of these 5 gems and adds 50 coins, so 3 gems remain.
    ASSERT_TRUE(inventory.Give("gems", 5));
    recorder.lines.clear();

    EXPECT_TRUE(inventory.Buy("coin_bag"));

    EXPECT_EQ(inventory.GetBalance("gems"), 3);
    EXPECT_EQ(inventory.GetBalance("coins"), 50);
    EXPECT_EQ(inventory.GetBalance("coin_bag"), 0) << "a pack keeps no balance";
    EXPECT_THAT(recorder.lines, ElementsAre("started coin_bag", "currency gems 3 -2",
                                            "currency coins 50 50", "bought coin_bag "));
    EXPECT_EQ(Reopened().GetBalance("coins"), 50);
    EXPECT_EQ(reopened.GetBalance("gems"), 3);
}

TEST_F(InventoryTest, APackWhoseCoinsCannotBeSavedKeepsItsPrice) {
    ASSERT_TRUE(inventory.Give("gems", 5));
    // Writes of gems still work, so gems staying at 5 in memory and in the save shows that the
    // price is not kept when the coins cannot be stored.
    BreakBalanceWritesOf("coins");

    EXPECT_FALSE(inventory.Buy("coin_bag"));

    EXPECT_EQ(inventory.GetBalance("gems"), 5);
    EXPECT_EQ(Reopened().GetBalance("gems"), 5);
}

// Each refused operation leaves every balance, the equipped goods and the upgrades as they
// were and raises no change; only the start of a purchase is announced.
TEST_F(InventoryTest, RefusedOperationsChangeNothing) {
    // setUp brings the inventory to the wanted state and must succeed; refused is the operation
    // under test and must return false.
    struct Case {
        const char* what;
        std::function<bool(Inventory&)> setUp;
        std::function<bool(Inventory&)> refused;
    };
    const auto none = [](Inventory&) { return true; };
    // Each case starts with 100 coins, no gems and a red_hat worn. So the sword at 10 gems cannot
    // be paid, taking 101 coins is one too many, and with 95 coins gone the 5 left do not reach
    // the 10 of armour_1.
    const std::vector<Case> cases = {
        {"buy without the price", none, [](Inventory& i) { return i.Buy("sword"); }},
        {"buy an owned lifetime good",
         [](Inventory& i) { return i.Give("sword", 1) && i.Give("gems", 10); },
         [](Inventory& i) { return i.Buy("sword"); }},
        {"buy what is not for sale", none, [](Inventory& i) { return i.Buy("flag"); }},
        {"buy an upgrade out of order", none, [](Inventory& i) { return i.Buy("armour_2"); }},
        {"take more than the balance", none, [](Inventory& i) { return i.Take("coins", 101); }},
        {"take a negative amount", none, [](Inventory& i) { return i.Take("coins", -1); }},
        {"give a negative amount", none, [](Inventory& i) { return i.Give("coins", -1); }},
        {"give an unknown item", none, [](Inventory& i) { return i.Give("dragon", 1); }},
        {"give an upgrade", none, [](Inventory& i) { return i.Give("armour_1", 1); }},
        {"equip a good not owned", none, [](Inventory& i) { return i.Equip("blue_hat"); }},
        {"equip a consumable", [](Inventory& i) { return i.Give("potion", 1); },
         [](Inventory& i) { return i.Equip("potion"); }},
        {"upgrade without the price", [](Inventory& i) { return i.Take("coins", 95); },
         [](Inventory& i) { return i.Upgrade("armour"); }},
        {"upgrade past the last level",
         [](Inventory& i) {
             // The three levels cost 60 of the 100 coins, so a fourth upgrade is refused for want
             // of a level, not of money.
             return i.Upgrade("armour") && i.Upgrade("armour") && i.Upgrade("armour");
         },
         [](Inventory& i) { return i.Upgrade("armour"); }},
        {"upgrade a good without upgrades", none,
         [](Inventory& i) { return i.Upgrade("red_hat"); }},
        {"buy a pack without its price", none, [](Inventory& i) { return i.Buy("coin_bag"); }},
        {"give a pack", none, [](Inventory& i) { return i.Give("coin_bag", 1); }},
    };
    // Puts what must not change into one comparable line. The common start reads "coins=100 gems=0
    // potion=0 sword=0 red_hat=1E blue_hat=0 armour=0 armour@0", where E marks a worn good.
    const auto state = [](Inventory& i) {
        std::string text;
        for (const char* id :
             {"coins", "gems", "potion", "sword", "red_hat", "blue_hat", "armour"}) {
            text += std::string(id) + "=" + std::to_string(i.GetBalance(id)) +
                    (i.IsEquipped(id) ? "E " : " ");
        }
        return text + "armour@" + std::to_string(i.GetUpgradeLevel("armour"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the tables changes only the save. The Initialize that follows is needed to drop
        // the balances of the previous case from memory too.
        ASSERT_TRUE(
            database.Execute("DELETE FROM inventory_balances; DELETE FROM inventory_equipped; "
                             "DELETE FROM inventory_upgrades"));
        inventory.Initialize(catalogue);
        ASSERT_TRUE(inventory.Give("coins", 100) && inventory.Give("red_hat", 1) &&
                    inventory.Equip("red_hat") && c.setUp(inventory));
        // Taken after setUp, so its own changes do not count as changes of the refused operation.
        const std::string before = state(inventory);
        recorder.lines.clear();

        EXPECT_FALSE(c.refused(inventory));

        EXPECT_EQ(state(inventory), before);
        EXPECT_EQ(state(Reopened()), before);
        // Buy announces its start before it is refused, and Reopened() above may add
        // "initialized". Any other line would be the event of a change that should not have
        // happened.
        for (const std::string& line : recorder.lines) {
            EXPECT_TRUE(line.starts_with("started ") || line == "initialized") << line;
        }
    }
}

TEST_F(InventoryTest, ABalanceAtTheLargestStaysThereAndStillPays) {
    ASSERT_TRUE(inventory.Give("coins", 2147483600));
    // The plain sum would be 2147483665, which is 18 above the largest int. The balance stops at
    // 2147483647, and the give still counts as done.
    ASSERT_TRUE(inventory.Give("coins", 65));
    EXPECT_EQ(inventory.GetBalance("coins"), 2147483647);
    EXPECT_EQ(Reopened().GetBalance("coins"), 2147483647);

    // Paying from the capped balance is ordinary subtraction: 2147483647 less 5.
    EXPECT_TRUE(inventory.Buy("potion"));
    EXPECT_EQ(inventory.GetBalance("coins"), 2147483642);
}

TEST_F(InventoryTest, APurchaseThatFailsHalfwayLeavesBalancesOnDiskAndInMemoryUntouched) {
    ASSERT_TRUE(inventory.Give("coins", 12));
    // The coins are enough and can be written, so the purchase fails at the potion and nowhere
    // else.
    BreakBalanceWritesOf("potion");
    recorder.lines.clear();

    EXPECT_FALSE(inventory.Buy("potion"));

    EXPECT_EQ(inventory.GetBalance("coins"), 12);
    EXPECT_EQ(inventory.GetBalance("potion"), 0);
    // Events of the change wait until it is stored; when it fails, the start, raised beforehand,
    // is the single line left.
    EXPECT_THAT(recorder.lines, ElementsAre("started potion"));
    EXPECT_EQ(Reopened().GetBalance("coins"), 12);
    EXPECT_EQ(reopened.GetBalance("potion"), 0);
}

TEST_F(InventoryTest, AnUpgradeThatFailsHalfwayKeepsThePriceAndTheLevel) {
    // Exactly the price of armour_1, so the refusal below comes from the failed write and not from
    // a lack of coins.
    ASSERT_TRUE(inventory.Give("coins", 10));
    // The table of upgrades is still empty, so the first level arrives as an insert and blocking
    // inserts is enough.
    ASSERT_TRUE(
        database.Execute("CREATE TRIGGER break_upgrade BEFORE INSERT ON inventory_upgrades "
                         "BEGIN SELECT RAISE(ABORT, 'disk failure'); END"));

    EXPECT_FALSE(inventory.Upgrade("armour"));

    EXPECT_EQ(inventory.GetBalance("coins"), 10);
    EXPECT_EQ(inventory.GetUpgradeLevel("armour"), 0);
    EXPECT_EQ(Reopened().GetBalance("coins"), 10);
}

TEST_F(InventoryTest, ChangesJoinedIntoOneChangeLandTogetherOrNotAtAll) {
    ASSERT_TRUE(inventory.Give("coins", 10));
    BreakBalanceWritesOf("gems");
    recorder.lines.clear();

    // Take and Give join the change opened by Run instead of storing on their own. The take of 10
    // coins succeeds, the gems then fail, and the coins must come back with them.
    const bool committed = SaveSession::Current().Run(
        [&] { return inventory.Take("coins", 10) && inventory.Give("gems", 1); });

    EXPECT_FALSE(committed);
    EXPECT_EQ(inventory.GetBalance("coins"), 10);
    EXPECT_TRUE(recorder.lines.empty()) << "events of a failed change went out";
    EXPECT_EQ(Reopened().GetBalance("coins"), 10);

    // A part that fails sinks the whole change, even when the caller does not look.
    const bool ignoringFailure = SaveSession::Current().Run([&] {
        // Both results are ignored and the function returns true, so the false from Run can come
        // only from the failure inside the change.
        inventory.Take("coins", 10);
        inventory.Give("gems", 1);
        return true;
    });
    EXPECT_FALSE(ignoringFailure);
    EXPECT_EQ(inventory.GetBalance("coins"), 10);
}

TEST_F(InventoryTest, EquippingAGoodUnequipsTheOtherOfItsCategoryAndLosingItUnequipsIt) {
    ASSERT_TRUE(inventory.Give("red_hat", 1));
    ASSERT_TRUE(inventory.Give("blue_hat", 1));
    ASSERT_TRUE(inventory.Give("armour", 1));
    ASSERT_TRUE(inventory.Equip("red_hat"));
    ASSERT_TRUE(inventory.Equip("armour"));
    recorder.lines.clear();

    EXPECT_TRUE(inventory.Equip("blue_hat"));
    // The old hat comes off before the new one is reported, so a listener never sees two goods of
    // one category worn.
    EXPECT_THAT(recorder.lines, ElementsAre("unequipped red_hat", "equipped blue_hat"));
    EXPECT_FALSE(inventory.IsEquipped("red_hat"));
    EXPECT_TRUE(inventory.IsEquipped("armour")) << "a good of no category stays equipped";

    // The one blue_hat goes and its balance falls to 0; a good that is no longer owned cannot stay
    // equipped.
    EXPECT_TRUE(inventory.Take("blue_hat", 1));
    EXPECT_FALSE(inventory.IsEquipped("blue_hat"));
    EXPECT_TRUE(Reopened().IsEquipped("armour"));
    EXPECT_FALSE(reopened.IsEquipped("blue_hat"));
}

TEST_F(InventoryTest, UpgradesAreBoughtInChainOrderAtTheirPrices) {
    // The armour itself is never given here, so its upgrades do not depend on owning it.
    ASSERT_TRUE(inventory.Give("coins", 65));
    EXPECT_EQ(inventory.GetFirstUpgrade("armour")->id, "armour_1");
    EXPECT_EQ(inventory.GetLastUpgrade("armour")->id, "armour_3");
    // A good without a chain gives a null pointer, so callers have to check before they read the
    // id.
    EXPECT_EQ(inventory.GetFirstUpgrade("red_hat"), nullptr);
    EXPECT_EQ(inventory.GetCurrentUpgrade("armour"), "");

    // 65 less 10 is 55, less 20 is 35, less 30 is 5.
    const int coinsAfter[] = {55, 35, 5};
    for (int level = 1; level <= 3; ++level) {
        recorder.lines.clear();
        ASSERT_TRUE(inventory.Upgrade("armour")) << level;
        const std::string upgrade = "armour_" + std::to_string(level);
        EXPECT_EQ(inventory.GetUpgradeLevel("armour"), level);
        EXPECT_EQ(inventory.GetCurrentUpgrade("armour"), upgrade);
        EXPECT_EQ(inventory.GetBalance("coins"), coinsAfter[level - 1]);
        // Looks for the one line of interest, since the same purchase may report other changes
        // such as the coins paid.
        EXPECT_THAT(recorder.lines, ::testing::Contains("upgraded armour " + upgrade));
    }
    // At level 3 the second level still counts as owned: an upgrade that has been passed keeps a
    // balance of 1.
    EXPECT_EQ(inventory.GetBalance("armour_2"), 1);
    EXPECT_FALSE(inventory.Upgrade("armour"));
    EXPECT_EQ(inventory.GetBalance("coins"), 5);
    EXPECT_EQ(Reopened().GetUpgradeLevel("armour"), 3);
}

TEST_F(InventoryTest, OwnedOnceGoodsHoldAtMostOne) {
    // The surplus is dropped without an error: giving 3 succeeds and leaves 1.
    EXPECT_TRUE(inventory.Give("sword", 3));
    EXPECT_EQ(inventory.GetBalance("sword"), 1);
    recorder.lines.clear();
    // A give that finds the good already owned is a success too, but raises no event.
    EXPECT_TRUE(inventory.Give("sword", 1));
    EXPECT_TRUE(recorder.lines.empty()) << "a give that changes nothing reports nothing";
}

TEST_F(InventoryTest, AFaultyCatalogueIsReportedByItemAndFieldAndTheRestStillWorks) {
    // One fault each: an id used a second time, a price in an unknown currency, an upgrade of a
    // good that does not exist, and an upgrade whose predecessor armour_8 does not exist.
    catalogue.extraGoods = {
        Item(Kind::SingleUse, "potion"),
        Item(Kind::SingleUse, "scroll", StoreItem::Price{"rubies", 3}),
        Upgrade("ghost_1", "nothing", "", "", 1),
        Upgrade("armour_9", "armour", "armour_8", "", 1),
    };
    // "potion" exists but is a consumable, so it cannot be worn; "unicorn" is in none of the
    // lists.
    catalogue.extraCategories = {{"tools", "Tools", {"potion", "unicorn"}}};
    catalogue.extraPacks = {
        TestCatalogue::Pack("potion_bag", "potion", 5, StoreItem::Price{"gems", 1}),
        TestCatalogue::Pack("empty_bag", "coins", 0, StoreItem::Price{"gems", 1}),
        Item(Kind::SingleUse, "stray_potion"),
    };

    // A false return reports the faults but does not disable the inventory, as the calls at the
    // end of the test show.
    EXPECT_FALSE(reopened.Initialize(catalogue));

    // Searches the collected error lines for a part of the message, wherever in the list it
    // stands.
    auto logged = [&](const std::string& part) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("item 'potion', field id: used twice"));
    EXPECT_TRUE(logged("item 'scroll', field price.currencyId: unknown item 'rubies'"));
    EXPECT_TRUE(logged("item 'ghost_1', field upgradedGoodId"));
    EXPECT_TRUE(logged("item 'armour_9', field previousUpgradeId"));
    EXPECT_TRUE(logged("category 'tools', field goodIds: 'potion' is not an equippable good"));
    EXPECT_TRUE(logged("'unicorn' is not in the catalogue"));
    EXPECT_TRUE(logged("item 'potion_bag', field packCurrencyId: 'potion' is not a currency"));
    EXPECT_TRUE(logged("item 'empty_bag', field packAmount: 0 is not above 0"));
    EXPECT_TRUE(logged("item 'stray_potion', field kind: the pack list holds something else"));
    // Two gems would pay for either bag at 1 gem, so the refusals below come from the faulty
    // entries and not from the price.
    EXPECT_TRUE(reopened.Give("gems", 2));
    EXPECT_FALSE(reopened.Buy("potion_bag"));
    EXPECT_FALSE(reopened.Buy("empty_bag"));
    EXPECT_FALSE(reopened.Buy("scroll"));
    // The chain still ends at armour_3, so the faulty armour_9 was not joined to it.
    EXPECT_EQ(reopened.GetLastUpgrade("armour")->id, "armour_3");
    // The first "potion" stays in force with its price of 5; had the unpriced duplicate replaced
    // it, it could not be bought.
    EXPECT_TRUE(reopened.Give("coins", 5) && reopened.Buy("potion"));
}

TEST_F(InventoryTest, WithoutASaveItWorksInMemoryAndSaysSo) {
    SaveSession::Current().Attach(nullptr);
    std::vector<std::string> warnings;
    // Put in place before the new inventory is set up, so that warnings raised by Initialize are
    // caught as well.
    engine::Log::SetSink([&](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::Warning) {
            warnings.emplace_back(text);
        }
    });
    // A fresh object, because the shared one was set up while the save was still attached.
    Inventory memoryOnly;
    memoryOnly.Initialize(catalogue);

    EXPECT_TRUE(memoryOnly.Give("coins", 5) && memoryOnly.Buy("potion"));
    EXPECT_EQ(memoryOnly.GetBalance("potion"), 1);
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr("no usable save database")));
}

}  // namespace
}  // namespace platform
