/*
 * Compares the shop catalogue from Assets with a second copy of the design written out here, then
 * loads it into the inventory and uses it there. DesignedGoods builds the expected rows, RowOf
 * reduces a StoreItem to the same shape, and ExpectRow compares the two position by position, so
 * order counts as much as content. The AssetsTest cases read the catalogue directly, while those
 * of AssetsInInventoryTest initialize the inventory first and then give, upgrade and equip. A
 * good, price or position changed in Assets needs the same change in the tables here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Assets.h"
#include "platform/Inventory.h"
#include "platform/SaveSession.h"
#include "support/EngineTest.h"

namespace gillwick {
namespace {

using Kind = platform::StoreItem::Kind;

// One row of the catalogue as the shop's design gives it; price currency empty: not sold.
struct Row {
    std::string id;
    Kind kind;
    std::string name;
    std::string description;
    std::string currency;
    // Zero when there is no price. RowOf fills in the same empty currency and zero for an unpriced
    // item, so the two compare equal.
    int amount;
};

// The ids are spelled out instead of taken from Assets, so a changed id shows up as a mismatch and
// does not alter both sides together.
constexpr const char* GEMS = "currency_diamond";
constexpr const char* COINS = "currency_gold";

// Uses the name as the description too. A row whose description differs, such as the two
// currencies, is built as a Row directly. Leaving out the last two arguments gives a good that is
// not sold.
Row Good(std::string id, Kind kind, std::string name, std::string currency = "", int amount = 0) {
    return {id, kind, name, name, currency, amount};
}

// Every good of the shop's design, in the order the catalogue hands them over.
std::vector<Row> DesignedGoods() {
    std::vector<Row> rows = {
        Good("start_day", Kind::SingleUse, "Start Day"),
        Good("start_month", Kind::SingleUse, "Start Month"),
        Good("start_year", Kind::SingleUse, "Start YEAR"),
        Good("last_day", Kind::SingleUse, "LAST Day"),
        Good("last_month", Kind::SingleUse, "LAST Month"),
        Good("last_year", Kind::SingleUse, "LAST YEAR"),
        Good("star", Kind::SingleUse, "Star"),
        Good("world2_gate_open", Kind::Lifetime, "World 2 Gate open", GEMS, 50),
        Good("time_item_id", Kind::SingleUse, "Time", GEMS, 1),
        Good("big_item_id", Kind::SingleUse, "Big", GEMS, 1),
        Good("ghost_fish_item_id", Kind::SingleUse, "Ghost fish", GEMS, 1),
        Good("buff_item_id", Kind::SingleUse, "Buff", GEMS, 1),
        Good("fish1_item_id", Kind::Equippable, "Fish1", GEMS, 350),
        Good("fish2_item_id", Kind::Equippable, "Fish2", COINS, 15000),
        Good("fish3_item_id", Kind::Equippable, "Fish3", COINS, 30000),
        Good("first_start", Kind::Lifetime, "First Start"),
        Good("facebook_invited", Kind::Lifetime, "Facebook invited"),
        Good("see_shop", Kind::SingleUse, "See Shop"),
        Good("openw2_bygem", Kind::SingleUse, "OPENW2_BYGEM"),
        Good("firstfull_upgrade", Kind::SingleUse, "FIRST_FULL_UPGRADE"),
    };
    // The six skins share one name and one price, and differ in their ids alone.
    for (int skin = 1; skin <= 6; ++skin) {
        rows.push_back(Good("skin_fish1_" + std::to_string(skin) + "_item_id", Kind::Equippable,
                            "Skin Fish11", GEMS, 350));
    }
    // Indexed by fish - 1 and level - 1. The three stats of a fish cost the same at a given level:
    // level 3 of fish 1 is 1150 for speed, combo and ability alike.
    const int upgradeCoins[3][5] = {
        {625, 900, 1150, 1520, 1900}, {750, 1000, 1400, 1800, 2250}, {750, 1000, 1400, 1800, 2250}};
    const std::pair<std::string, std::string> stats[] = {
        {"speed", "Speed"}, {"combo", "Combo"}, {"ability", "Ability"}};
    // Each fish lists its three stat goods first, then its upgrades level by level with the stats
    // inside each level: speed level 1, combo level 1, ability level 1, then speed level 2.
    // Swapping the inner loops would give the same goods in the wrong order.
    for (int fish = 1; fish <= 3; ++fish) {
        const std::string n = std::to_string(fish);
        for (const auto& [stat, name] : stats) {
            rows.push_back(Good(stat + "_fish" + n + "_item_id", Kind::Equippable,
                                name + " Fish" + n, GEMS, 350));
        }
        for (int level = 1; level <= 5; ++level) {
            for (const auto& [stat, name] : stats) {
                const std::string title = name + " Level " + std::to_string(level);
                // Upgrades are paid in coins, unlike the stat goods above, which are priced in
                // gems.
                rows.push_back(
                    Row{stat + "_fish" + n + "_level" + std::to_string(level) + "_item_id",
                        Kind::Upgrade, title, title, COINS, upgradeCoins[fish - 1][level - 1]});
            }
        }
    }
    // 20 listed goods, 6 skins and 3 x (3 + 15) stat goods and upgrades make 80 rows.
    return rows;
}

// Keeps just the fields that the design table states. Upgrade links and pack contents are left out
// here and have tests of their own.
Row RowOf(const platform::StoreItem& item) {
    return {item.id,
            item.kind,
            item.name,
            item.description,
            item.price ? item.price->currencyId : "",
            item.price ? item.price->amount : 0};
}

void ExpectRow(const Row& actual, const Row& expected) {
    // Adds the expected id to each failure. The checks below do not stop at the first difference,
    // so one run reports all the wrong fields of a row.
    SCOPED_TRACE(expected.id);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.description, expected.description);
    EXPECT_EQ(actual.currency, expected.currency);
    EXPECT_EQ(actual.amount, expected.amount);
}

TEST(AssetsTest, TheCatalogueHoldsEveryItemOfTheShopDesignInOrderAtItsPrice) {
    const Assets assets;
    EXPECT_EQ(assets.GetVersion(), 53);

    const std::vector<platform::StoreItem> currencies = assets.GetCurrencies();
    ASSERT_EQ(currencies.size(), 2u);
    ExpectRow(RowOf(currencies[0]), Row{"currency_gold", Kind::Currency, "Gold", "", "", 0});
    ExpectRow(RowOf(currencies[1]), Row{"currency_diamond", Kind::Currency, "Diamond", "", "", 0});

    const std::vector<Row> designed = DesignedGoods();
    const std::vector<platform::StoreItem> goods = assets.GetGoods();
    // The loop reads both lists with one index, so their lengths must agree first. A single
    // missing good would also shift the rows after it and report them as wrong too.
    ASSERT_EQ(goods.size(), designed.size());
    for (std::size_t i = 0; i < goods.size(); ++i) {
        ExpectRow(RowOf(goods[i]), designed[i]);
    }
}

TEST(AssetsTest, TheCoinPacksSellCoinsForGemsAndTheBiggerGiveMorePerGem) {
    struct Pack {
        const char* id;
        int coins;
        int gems;
    };
    const Pack designed[] = {{"coins_pack_small", 600, 5},
                             {"coins_pack_medium", 1500, 10},
                             {"coins_pack_large", 4000, 20}};
    const std::vector<platform::StoreItem> packs = Assets().GetCurrencyPacks();
    ASSERT_EQ(packs.size(), std::size(designed));
    // Starting from 0 lets the first pack pass. The rates are 600 / 5 = 120, 1500 / 10 = 150 and
    // 4000 / 20 = 200, each above the one before.
    double previousRate = 0.0;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        SCOPED_TRACE(designed[i].id);
        EXPECT_EQ(packs[i].id, designed[i].id);
        EXPECT_EQ(packs[i].kind, Kind::CurrencyPack);
        EXPECT_EQ(packs[i].packCurrencyId, "currency_gold");
        EXPECT_EQ(packs[i].packAmount, designed[i].coins);
        // The price is optional, so it is asserted before the lines below read through it.
        ASSERT_TRUE(packs[i].price);
        EXPECT_EQ(packs[i].price->currencyId, "currency_diamond");
        EXPECT_EQ(packs[i].price->amount, designed[i].gems);
        // The cast keeps the fraction. Integer division would drop it and could make two close
        // rates look equal.
        const double rate = static_cast<double>(designed[i].coins) / designed[i].gems;
        EXPECT_GT(rate, previousRate);
        previousRate = rate;
    }
}

TEST(AssetsTest, EveryUpgradeLinksItsGoodAndItsNeighbours) {
    for (const platform::StoreItem& item : Assets().GetGoods()) {
        if (item.kind != Kind::Upgrade) {
            continue;
        }
        SCOPED_TRACE(item.id);
        // "combo_fish2_level3_item_id" upgrades "combo_fish2_item_id".
        const std::size_t level = item.id.find("_level");
        const std::string good = item.id.substr(0, level) + "_item_id";
        // "_level" is six characters long, so this is the digit after it, and one digit is enough
        // for levels 1 to 5. In "combo_fish2_level3_item_id" it gives 3, and the neighbours are
        // levels 2 and 4.
        const int number = item.id[level + 6] - '0';
        const auto levelId = [&](int l) {
            return item.id.substr(0, level) + "_level" + std::to_string(l) + "_item_id";
        };
        EXPECT_EQ(item.upgradedGoodId, good);
        // The chain is open at both ends: level 1 has an empty previous id and level 5 an empty
        // next id.
        EXPECT_EQ(item.previousUpgradeId, number == 1 ? "" : levelId(number - 1));
        EXPECT_EQ(item.nextUpgradeId, number == 5 ? "" : levelId(number + 1));
    }
}

TEST(AssetsTest, CategoriesHoldTheirGoodsInOrder) {
    const std::vector<platform::StoreCategory> categories = Assets().GetCategories();
    ASSERT_EQ(categories.size(), 5u);
    // The grouping also decides what can be worn together: equipping a good takes off the equipped
    // one of its category, as the last test shows. The skin category holds skins of fish 1 alone.
    const std::vector<std::pair<std::string, std::vector<std::string>>> designed = {
        {"fish_category_item_id", {"fish1_item_id", "fish2_item_id", "fish3_item_id"}},
        {"speed_category_item_id",
         {"speed_fish1_item_id", "speed_fish2_item_id", "speed_fish3_item_id"}},
        {"combo_category_item_id",
         {"combo_fish1_item_id", "combo_fish2_item_id", "combo_fish3_item_id"}},
        {"ability_category_item_id",
         {"ability_fish1_item_id", "ability_fish2_item_id", "ability_fish3_item_id"}},
        {"skin_category_item_id",
         {"skin_fish1_1_item_id", "skin_fish1_2_item_id", "skin_fish1_3_item_id",
          "skin_fish1_4_item_id", "skin_fish1_5_item_id", "skin_fish1_6_item_id"}},
    };
    for (std::size_t i = 0; i < designed.size(); ++i) {
        EXPECT_EQ(categories[i].id, designed[i].first);
        EXPECT_EQ(categories[i].goodIds, designed[i].second);
    }
}

// The named constants and members are what the rest of the game uses; they must name the
// items the catalogue hands over.
TEST(AssetsTest, TheNamedItemsAreTheCataloguesItems) {
    // A sample, not the full set of names. It includes both ends of the upgrade table, speed level
    // 1 of fish 1 and ability level 5 of fish 3.
    const std::vector<std::pair<std::string_view, const platform::StoreItem*>> named = {
        {Assets::GOLD_CURRENCY_ITEM_ID, &Assets::GOLD_CURRENCY},
        {Assets::DIAMOND_CURRENCY_ITEM_ID, &Assets::DIAMOND_CURRENCY},
        {Assets::GHOST_FISH_ITEM_ID, &Assets::GHOST_FISH_GOOD},
        {Assets::WORLD2_OPEN_ITEM_ID, &Assets::WORLD2_OPEN_GOOD},
        {Assets::SKIN_FISH1_1_ITEM_ID, &Assets::SKIN_FISH1_1_GOOD},
        {Assets::FISH1_ITEM_ID, &Assets::FISH1_GOOD},
        {Assets::FIRSTFULL_UPGRADE_ITEM_ID, &Assets::FIRSTFULL_UPGRADE_GOOD},
        {Assets::SPEED_FISH1_LEVEL1_ITEM_ID, &Assets::SPEED_FISH1_LEVEL1_UPGRADE},
        {Assets::ABILITY_FISH3_LEVEL5_ITEM_ID, &Assets::ABILITY_FISH3_LEVEL5_UPGRADE},
    };
    for (const auto& [id, item] : named) {
        EXPECT_EQ(item->id, id);
    }
    EXPECT_EQ(Assets::SKIN_CATEGORY_FISH1.id, Assets::SKIN_CATEGORY_FISH1_ITEM_ID);
    EXPECT_EQ(Assets::FISH_CATEGORY.id, Assets::FISH_CATEGORY_ITEM_ID);
}

class AssetsInInventoryTest : public testing_support::EngineTest {
  protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
    // with an inventory that refused the catalogue.
    void SetUp() override { ASSERT_TRUE(inventory.Initialize(Assets())); }

    platform::Inventory& inventory = platform::Inventory::Current();
};

TEST_F(AssetsInInventoryTest, TheInventoryTakesTheWholeCatalogueWithoutComplaint) {
    EXPECT_TRUE(errors.empty()) << errors.front();
    // This is the number Assets reports as its version, so it shows that Initialize took it over.
    EXPECT_EQ(inventory.catalogueVersion(), 53);
}

TEST_F(AssetsInInventoryTest, TheSecondFishComboChainRunsFiveLevelsAtItsPrices) {
    const platform::StoreItem* upgrade = inventory.GetFirstUpgrade(Assets::COMBO_FISH2_ITEM_ID);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->previousUpgradeId, "");
    std::vector<int> prices;
    // Follows the next id until it is empty, and tests it before the lookup. If an id in the
    // middle named no item, the walk would end early and the price list below would come out too
    // short.
    for (; upgrade != nullptr; upgrade = upgrade->nextUpgradeId.empty()
                                             ? nullptr
                                             : inventory.GetItem(upgrade->nextUpgradeId)) {
        prices.push_back(upgrade->price->amount);
        if (upgrade->nextUpgradeId.empty()) {
            // Compares addresses: the item reached by walking must be the very one the inventory
            // names as last.
            EXPECT_EQ(upgrade, inventory.GetLastUpgrade(Assets::COMBO_FISH2_ITEM_ID));
        }
    }
    EXPECT_THAT(prices, ::testing::ElementsAre(750, 1000, 1400, 1800, 2250));

    // 625 + 900 + 1150 + 1520 + 1900 = 6095, the five levels of one stat of fish 1. Five
    // successful upgrades that leave 0 show that together they cost exactly this sum.
    ASSERT_TRUE(inventory.Give(Assets::GOLD_CURRENCY_ITEM_ID, 6095));
    for (int level = 1; level <= 5; ++level) {
        ASSERT_TRUE(inventory.Upgrade(Assets::SPEED_FISH1_ITEM_ID));
    }
    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), 0) << "a full first stat";
    EXPECT_EQ(inventory.GetCurrentUpgrade(Assets::SPEED_FISH1_ITEM_ID),
              Assets::SPEED_FISH1_LEVEL5_ITEM_ID);
}

TEST_F(AssetsInInventoryTest, OneFishAndOneGoodOfEachStatAreEquippedAtATime) {
    // Each good is given before it is equipped. Fish 2 is owned but never equipped, so owning it
    // must not make it read as equipped.
    for (std::string_view good :
         {Assets::FISH1_ITEM_ID, Assets::FISH2_ITEM_ID, Assets::FISH3_ITEM_ID,
          Assets::SPEED_FISH1_ITEM_ID, Assets::SPEED_FISH2_ITEM_ID, Assets::SPEED_FISH3_ITEM_ID,
          Assets::COMBO_FISH1_ITEM_ID}) {
        ASSERT_TRUE(inventory.Give(good, 1));
    }
    // Three categories are filled at once, and the stats need not belong to the equipped fish:
    // speed of fish 2 goes with fish 1.
    ASSERT_TRUE(inventory.Equip(Assets::FISH1_ITEM_ID));
    ASSERT_TRUE(inventory.Equip(Assets::SPEED_FISH2_ITEM_ID));
    ASSERT_TRUE(inventory.Equip(Assets::COMBO_FISH1_ITEM_ID));

    // Fish 3 and its speed replace the goods equipped in those two categories, with no separate
    // call to take the old ones off. No combo good is equipped in this round, so the combo of fish
    // 1 has to stay on.
    ASSERT_TRUE(inventory.Equip(Assets::FISH3_ITEM_ID));
    ASSERT_TRUE(inventory.Equip(Assets::SPEED_FISH3_ITEM_ID));

    EXPECT_FALSE(inventory.IsEquipped(Assets::FISH1_ITEM_ID));
    EXPECT_FALSE(inventory.IsEquipped(Assets::FISH2_ITEM_ID));
    EXPECT_TRUE(inventory.IsEquipped(Assets::FISH3_ITEM_ID));
    EXPECT_FALSE(inventory.IsEquipped(Assets::SPEED_FISH2_ITEM_ID));
    EXPECT_TRUE(inventory.IsEquipped(Assets::SPEED_FISH3_ITEM_ID));
    EXPECT_TRUE(inventory.IsEquipped(Assets::COMBO_FISH1_ITEM_ID)) << "another category";
}

}  // namespace
}  // namespace gillwick
