/*
 * Builds the store catalogue as constants and hands it out in lists. Small helpers stack on one
 * another: Good fills the common fields, Sold adds a price, and Upgrade and CoinsPack add what
 * their own kinds need. The constants are made from these helpers during static initialisation, in
 * the order written here, and the getters at the end return copies of them. Defining a constant is
 * not enough to put an item in the catalogue; a getter must list it too. Items refer to one
 * another by identifier strings, so no constant depends on another being made first.
 */
#include "economy/Assets.h"

#include <string>

namespace gillwick {
namespace {

using Kind = platform::StoreItem::Kind;

// Sets neither a description nor a price; both keep the defaults of StoreItem. Other items point
// at a currency through its id, as the currency of a price or of a pack.
platform::StoreItem Currency(std::string_view id, std::string_view name) {
    platform::StoreItem item;
    item.kind = Kind::Currency;
    item.id = id;
    item.name = name;
    return item;
}

// Goods carry their name as their description.
platform::StoreItem Good(Kind kind, std::string_view id, std::string_view name) {
    // The price is left at its default here. Goods made directly by this helper, such as the date
    // goods and "star", therefore carry no price of their own, and Sold is the step that gives
    // one.
    platform::StoreItem item;
    item.kind = kind;
    item.id = id;
    item.name = name;
    item.description = name;
    return item;
}

// The amount counts units of the currency named by currencyId, so the same number means very
// different costs: 350 with the diamond id is 350 gems, not coins.
platform::StoreItem Sold(Kind kind, std::string_view id, std::string_view name,
                         std::string_view currencyId, int amount) {
    platform::StoreItem item = Good(kind, id, name);
    // The view is turned into a string explicitly because a string_view does not convert to
    // std::string by itself.
    item.price = platform::StoreItem::Price{std::string(currencyId), amount};
    return item;
}

// One level of a stat's upgrade chain; stat is "speed", "combo" or "ability".
std::string UpgradeId(std::string_view stat, int fish, int level) {
    // Serves both for an upgrade's own id and for the links to its neighbours, so the two cannot
    // drift apart. For "ability", 3 and 5 it gives "ability_fish3_level5_item_id", which has to
    // equal the matching constant in Assets.h.
    return std::string(stat) + "_fish" + std::to_string(fish) + "_level" + std::to_string(level) +
           "_item_id";
}

// Coins per upgrade level: the first character's upgrades are the cheapest.
constexpr int UPGRADE_PRICES[3][5] = {
    {625, 900, 1150, 1520, 1900},
    {750, 1000, 1400, 1800, 2250},
    {750, 1000, 1400, 1800, 2250},
};

// Makes one link of a five-level chain. fish must be 1 to 3 and level 1 to 5, since both less one
// index the price table without a check. For "combo", 2 and 3 the id is
// "combo_fish2_level3_item_id", the price is UPGRADE_PRICES[1][2], which is 1400 coins, the
// upgraded good is "combo_fish2_item_id", and the neighbours are levels 2 and 4.
platform::StoreItem Upgrade(std::string_view stat, std::string_view statName, int fish, int level) {
    // The id and the name are temporary strings passed as views; they live until this whole
    // statement ends, which covers the call to Sold and the call to Good inside it.
    platform::StoreItem item =
        Sold(Kind::Upgrade, UpgradeId(stat, fish, level),
             std::string(statName) + " Level " + std::to_string(level),
             Assets::GOLD_CURRENCY_ITEM_ID, UPGRADE_PRICES[fish - 1][level - 1]);
    // The same pattern as the stat good's identifier, without the level part. All five levels of a
    // chain name the same good.
    item.upgradedGoodId = std::string(stat) + "_fish" + std::to_string(fish) + "_item_id";
    // The first level has nothing before it, so its previousUpgradeId stays at the default and
    // marks the start of the chain.
    if (level > 1) {
        item.previousUpgradeId = UpgradeId(stat, fish, level - 1);
    }
    // The 5 is the number of columns in UPGRADE_PRICES. A longer chain needs this limit, the
    // table, the constants and the list in GetGoods changed together; otherwise the last level
    // would name an upgrade that does not exist or the new one would not be linked.
    if (level < 5) {
        item.nextUpgradeId = UpgradeId(stat, fish, level + 1);
    }
    return item;
}

// Bigger packs give more coins for each gem: 120, 150 and 200.
platform::StoreItem CoinsPack(std::string_view id, std::string_view name, int coins, int gems) {
    // Two currencies meet in a pack: the price is taken in gems, while the pack fields below say
    // which currency is given and how much of it.
    platform::StoreItem pack =
        Sold(Kind::CurrencyPack, id, name, Assets::DIAMOND_CURRENCY_ITEM_ID, gems);
    pack.packCurrencyId = Assets::GOLD_CURRENCY_ITEM_ID;
    pack.packAmount = coins;
    return pack;
}

// Takes identifiers rather than items, so a category holds only references to goods. Their order
// is kept as given.
platform::StoreCategory Category(std::string_view id, std::string_view name,
                                 std::vector<std::string_view> goods) {
    // The range constructor builds each string directly from its view; a vector of views would not
    // convert to a vector of strings in one step.
    return {std::string(id), std::string(name),
            std::vector<std::string>(goods.begin(), goods.end())};
}

}  // namespace

// From here on the definitions run at static initialisation. The identifiers and the price table
// they read are constexpr and so already have their values, whatever order the source files are
// initialised in. An initialiser in another source file has no such assurance about the items
// themselves.
const platform::StoreItem Assets::GOLD_CURRENCY = Currency(GOLD_CURRENCY_ITEM_ID, "Gold");
const platform::StoreItem Assets::DIAMOND_CURRENCY = Currency(DIAMOND_CURRENCY_ITEM_ID, "Diamond");

// The six date goods are SingleUse because a balance has to hold a number, a day, month or year,
// and not just whether the good is owned. They have no price.
const platform::StoreItem Assets::START_DAY_GOOD =
    Good(Kind::SingleUse, START_DAY_ITEM_ID, "Start Day");
const platform::StoreItem Assets::START_MONTH_GOOD =
    Good(Kind::SingleUse, START_MONTH_ITEM_ID, "Start Month");
const platform::StoreItem Assets::START_YEAR_GOOD =
    Good(Kind::SingleUse, START_YEAR_ITEM_ID, "Start YEAR");
const platform::StoreItem Assets::LAST_DAY_GOOD =
    Good(Kind::SingleUse, LAST_DAY_ITEM_ID, "LAST Day");
const platform::StoreItem Assets::LAST_MONTH_GOOD =
    Good(Kind::SingleUse, LAST_MONTH_ITEM_ID, "LAST Month");
const platform::StoreItem Assets::LAST_YEAR_GOOD =
    Good(Kind::SingleUse, LAST_YEAR_ITEM_ID, "LAST YEAR");
const platform::StoreItem Assets::STAR_GOOD = Good(Kind::SingleUse, STAR_ITEM_ID, "Star");
// A Lifetime good with a price, unlike the first-start and invitation flags, which are Lifetime
// goods made without one.
const platform::StoreItem Assets::WORLD2_OPEN_GOOD =
    Sold(Kind::Lifetime, WORLD2_OPEN_ITEM_ID, "World 2 Gate open", DIAMOND_CURRENCY_ITEM_ID, 50);
// The four power-ups cost one gem each and are SingleUse, so several of one can be held at a time.
const platform::StoreItem Assets::TIME_GOOD =
    Sold(Kind::SingleUse, TIME_ITEM_ID, "Time", DIAMOND_CURRENCY_ITEM_ID, 1);
const platform::StoreItem Assets::BIG_GOOD =
    Sold(Kind::SingleUse, BIG_ITEM_ID, "Big", DIAMOND_CURRENCY_ITEM_ID, 1);
const platform::StoreItem Assets::GHOST_FISH_GOOD =
    Sold(Kind::SingleUse, GHOST_FISH_ITEM_ID, "Ghost fish", DIAMOND_CURRENCY_ITEM_ID, 1);
const platform::StoreItem Assets::BUFF_GOOD =
    Sold(Kind::SingleUse, BUFF_ITEM_ID, "Buff", DIAMOND_CURRENCY_ITEM_ID, 1);
// The only character priced in gems; the other two are priced in coins.
const platform::StoreItem Assets::FISH1_GOOD =
    Sold(Kind::Equippable, FISH1_ITEM_ID, "Fish1", DIAMOND_CURRENCY_ITEM_ID, 350);
// Bought through coin packs, 15000 coins would take four large ones: 80 gems for 16000 coins.
const platform::StoreItem Assets::FISH2_GOOD =
    Sold(Kind::Equippable, FISH2_ITEM_ID, "Fish2", GOLD_CURRENCY_ITEM_ID, 15000);
// Twice the price of the second character.
const platform::StoreItem Assets::FISH3_GOOD =
    Sold(Kind::Equippable, FISH3_ITEM_ID, "Fish3", GOLD_CURRENCY_ITEM_ID, 30000);
// Lifetime fits a flag that is set once and stays. ProgressManager keeps the first-start state in
// an inventory good that is never sold, and this is the good made for it.
const platform::StoreItem Assets::FIRST_START_GOOD =
    Good(Kind::Lifetime, FIRST_START_ITEM_ID, "First Start");
const platform::StoreItem Assets::FACEBOOK_INVITED_GOOD =
    Good(Kind::Lifetime, FACEBOOK_INVITED_ITEM_ID, "Facebook invited");
// This good and the next two have no price either, but are SingleUse, so their balance can count
// above one.
const platform::StoreItem Assets::SEE_SHOP_GOOD =
    Good(Kind::SingleUse, SEE_SHOP_ITEM_ID, "See Shop");
const platform::StoreItem Assets::OPENW2_BYGEM_GOOD =
    Good(Kind::SingleUse, OPENW2_BYGEM_ITEM_ID, "OPENW2_BYGEM");
const platform::StoreItem Assets::FIRSTFULL_UPGRADE_GOOD =
    Good(Kind::SingleUse, FIRSTFULL_UPGRADE_ITEM_ID, "FIRST_FULL_UPGRADE");
// The six skins share one kind and one price, 350 gems. Code that must tell them apart has to use
// the identifier.
const platform::StoreItem Assets::SKIN_FISH1_1_GOOD =
    Sold(Kind::Equippable, SKIN_FISH1_1_ITEM_ID, "Skin Fish11", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::SKIN_FISH1_2_GOOD =
    Sold(Kind::Equippable, SKIN_FISH1_2_ITEM_ID, "Skin Fish11", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::SKIN_FISH1_3_GOOD =
    Sold(Kind::Equippable, SKIN_FISH1_3_ITEM_ID, "Skin Fish11", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::SKIN_FISH1_4_GOOD =
    Sold(Kind::Equippable, SKIN_FISH1_4_ITEM_ID, "Skin Fish11", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::SKIN_FISH1_5_GOOD =
    Sold(Kind::Equippable, SKIN_FISH1_5_ITEM_ID, "Skin Fish11", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::SKIN_FISH1_6_GOOD =
    Sold(Kind::Equippable, SKIN_FISH1_6_ITEM_ID, "Skin Fish11", DIAMOND_CURRENCY_ITEM_ID, 350);
// The stat goods are what the upgrades attach to: the identifier here, "speed_fish1_item_id", is
// the one Upgrade writes into upgradedGoodId for the five speed levels below.
const platform::StoreItem Assets::SPEED_FISH1_GOOD =
    Sold(Kind::Equippable, SPEED_FISH1_ITEM_ID, "Speed Fish1", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::COMBO_FISH1_GOOD =
    Sold(Kind::Equippable, COMBO_FISH1_ITEM_ID, "Combo Fish1", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::ABILITY_FISH1_GOOD =
    Sold(Kind::Equippable, ABILITY_FISH1_ITEM_ID, "Ability Fish1", DIAMOND_CURRENCY_ITEM_ID, 350);
// Fish 1 reads the first row of the price table. Taking one stat through all five levels costs 625
// + 900 + 1150 + 1520 + 1900 = 6095 coins, and all three stats cost 18285.
const platform::StoreItem Assets::SPEED_FISH1_LEVEL1_UPGRADE = Upgrade("speed", "Speed", 1, 1);
const platform::StoreItem Assets::COMBO_FISH1_LEVEL1_UPGRADE = Upgrade("combo", "Combo", 1, 1);
const platform::StoreItem Assets::ABILITY_FISH1_LEVEL1_UPGRADE =
    Upgrade("ability", "Ability", 1, 1);
const platform::StoreItem Assets::SPEED_FISH1_LEVEL2_UPGRADE = Upgrade("speed", "Speed", 1, 2);
const platform::StoreItem Assets::COMBO_FISH1_LEVEL2_UPGRADE = Upgrade("combo", "Combo", 1, 2);
const platform::StoreItem Assets::ABILITY_FISH1_LEVEL2_UPGRADE =
    Upgrade("ability", "Ability", 1, 2);
const platform::StoreItem Assets::SPEED_FISH1_LEVEL3_UPGRADE = Upgrade("speed", "Speed", 1, 3);
const platform::StoreItem Assets::COMBO_FISH1_LEVEL3_UPGRADE = Upgrade("combo", "Combo", 1, 3);
const platform::StoreItem Assets::ABILITY_FISH1_LEVEL3_UPGRADE =
    Upgrade("ability", "Ability", 1, 3);
const platform::StoreItem Assets::SPEED_FISH1_LEVEL4_UPGRADE = Upgrade("speed", "Speed", 1, 4);
const platform::StoreItem Assets::COMBO_FISH1_LEVEL4_UPGRADE = Upgrade("combo", "Combo", 1, 4);
const platform::StoreItem Assets::ABILITY_FISH1_LEVEL4_UPGRADE =
    Upgrade("ability", "Ability", 1, 4);
// The last level of the chain: 1900 coins, a link back to level 4 and no next upgrade.
const platform::StoreItem Assets::SPEED_FISH1_LEVEL5_UPGRADE = Upgrade("speed", "Speed", 1, 5);
const platform::StoreItem Assets::COMBO_FISH1_LEVEL5_UPGRADE = Upgrade("combo", "Combo", 1, 5);
const platform::StoreItem Assets::ABILITY_FISH1_LEVEL5_UPGRADE =
    Upgrade("ability", "Ability", 1, 5);
// The stat goods cost the same 350 gems for each character; only the upgrade prices differ.
const platform::StoreItem Assets::SPEED_FISH2_GOOD =
    Sold(Kind::Equippable, SPEED_FISH2_ITEM_ID, "Speed Fish2", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::COMBO_FISH2_GOOD =
    Sold(Kind::Equippable, COMBO_FISH2_ITEM_ID, "Combo Fish2", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::ABILITY_FISH2_GOOD =
    Sold(Kind::Equippable, ABILITY_FISH2_ITEM_ID, "Ability Fish2", DIAMOND_CURRENCY_ITEM_ID, 350);
// The second row of the table applies from here: 750 + 1000 + 1400 + 1800 + 2250 = 7200 coins for
// one stat, 1105 more than for fish 1.
const platform::StoreItem Assets::SPEED_FISH2_LEVEL1_UPGRADE = Upgrade("speed", "Speed", 2, 1);
const platform::StoreItem Assets::COMBO_FISH2_LEVEL1_UPGRADE = Upgrade("combo", "Combo", 2, 1);
const platform::StoreItem Assets::ABILITY_FISH2_LEVEL1_UPGRADE =
    Upgrade("ability", "Ability", 2, 1);
const platform::StoreItem Assets::SPEED_FISH2_LEVEL2_UPGRADE = Upgrade("speed", "Speed", 2, 2);
const platform::StoreItem Assets::COMBO_FISH2_LEVEL2_UPGRADE = Upgrade("combo", "Combo", 2, 2);
const platform::StoreItem Assets::ABILITY_FISH2_LEVEL2_UPGRADE =
    Upgrade("ability", "Ability", 2, 2);
const platform::StoreItem Assets::SPEED_FISH2_LEVEL3_UPGRADE = Upgrade("speed", "Speed", 2, 3);
const platform::StoreItem Assets::COMBO_FISH2_LEVEL3_UPGRADE = Upgrade("combo", "Combo", 2, 3);
const platform::StoreItem Assets::ABILITY_FISH2_LEVEL3_UPGRADE =
    Upgrade("ability", "Ability", 2, 3);
const platform::StoreItem Assets::SPEED_FISH2_LEVEL4_UPGRADE = Upgrade("speed", "Speed", 2, 4);
const platform::StoreItem Assets::COMBO_FISH2_LEVEL4_UPGRADE = Upgrade("combo", "Combo", 2, 4);
const platform::StoreItem Assets::ABILITY_FISH2_LEVEL4_UPGRADE =
    Upgrade("ability", "Ability", 2, 4);
const platform::StoreItem Assets::SPEED_FISH2_LEVEL5_UPGRADE = Upgrade("speed", "Speed", 2, 5);
const platform::StoreItem Assets::COMBO_FISH2_LEVEL5_UPGRADE = Upgrade("combo", "Combo", 2, 5);
const platform::StoreItem Assets::ABILITY_FISH2_LEVEL5_UPGRADE =
    Upgrade("ability", "Ability", 2, 5);
const platform::StoreItem Assets::SPEED_FISH3_GOOD =
    Sold(Kind::Equippable, SPEED_FISH3_ITEM_ID, "Speed Fish3", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::COMBO_FISH3_GOOD =
    Sold(Kind::Equippable, COMBO_FISH3_ITEM_ID, "Combo Fish3", DIAMOND_CURRENCY_ITEM_ID, 350);
const platform::StoreItem Assets::ABILITY_FISH3_GOOD =
    Sold(Kind::Equippable, ABILITY_FISH3_ITEM_ID, "Ability Fish3", DIAMOND_CURRENCY_ITEM_ID, 350);
// The third row holds the same numbers as the second, so these upgrades cost what those of fish 2
// cost. It is still a row of its own and can be changed separately.
const platform::StoreItem Assets::SPEED_FISH3_LEVEL1_UPGRADE = Upgrade("speed", "Speed", 3, 1);
const platform::StoreItem Assets::COMBO_FISH3_LEVEL1_UPGRADE = Upgrade("combo", "Combo", 3, 1);
const platform::StoreItem Assets::ABILITY_FISH3_LEVEL1_UPGRADE =
    Upgrade("ability", "Ability", 3, 1);
const platform::StoreItem Assets::SPEED_FISH3_LEVEL2_UPGRADE = Upgrade("speed", "Speed", 3, 2);
const platform::StoreItem Assets::COMBO_FISH3_LEVEL2_UPGRADE = Upgrade("combo", "Combo", 3, 2);
const platform::StoreItem Assets::ABILITY_FISH3_LEVEL2_UPGRADE =
    Upgrade("ability", "Ability", 3, 2);
const platform::StoreItem Assets::SPEED_FISH3_LEVEL3_UPGRADE = Upgrade("speed", "Speed", 3, 3);
const platform::StoreItem Assets::COMBO_FISH3_LEVEL3_UPGRADE = Upgrade("combo", "Combo", 3, 3);
const platform::StoreItem Assets::ABILITY_FISH3_LEVEL3_UPGRADE =
    Upgrade("ability", "Ability", 3, 3);
const platform::StoreItem Assets::SPEED_FISH3_LEVEL4_UPGRADE = Upgrade("speed", "Speed", 3, 4);
const platform::StoreItem Assets::COMBO_FISH3_LEVEL4_UPGRADE = Upgrade("combo", "Combo", 3, 4);
const platform::StoreItem Assets::ABILITY_FISH3_LEVEL4_UPGRADE =
    Upgrade("ability", "Ability", 3, 4);
const platform::StoreItem Assets::SPEED_FISH3_LEVEL5_UPGRADE = Upgrade("speed", "Speed", 3, 5);
const platform::StoreItem Assets::COMBO_FISH3_LEVEL5_UPGRADE = Upgrade("combo", "Combo", 3, 5);
const platform::StoreItem Assets::ABILITY_FISH3_LEVEL5_UPGRADE =
    Upgrade("ability", "Ability", 3, 5);

// Each identifier in a category should belong to a good that GetGoods returns, since nothing here
// checks it.
const platform::StoreCategory Assets::FISH_CATEGORY =
    Category(FISH_CATEGORY_ITEM_ID, "Fish", {FISH1_ITEM_ID, FISH2_ITEM_ID, FISH3_ITEM_ID});
// A stat category lists the stat goods only. Their upgrades are reached through upgradedGoodId and
// the chain links, not through a category.
const platform::StoreCategory Assets::SPEED_CATEGORY =
    Category(SPEED_CATEGORY_ITEM_ID, "Speed",
             {SPEED_FISH1_ITEM_ID, SPEED_FISH2_ITEM_ID, SPEED_FISH3_ITEM_ID});
const platform::StoreCategory Assets::COMBO_CATEGORY =
    Category(COMBO_CATEGORY_ITEM_ID, "Combo",
             {COMBO_FISH1_ITEM_ID, COMBO_FISH2_ITEM_ID, COMBO_FISH3_ITEM_ID});
const platform::StoreCategory Assets::ABILITY_CATEGORY =
    Category(ABILITY_CATEGORY_ITEM_ID, "Ability",
             {ABILITY_FISH1_ITEM_ID, ABILITY_FISH2_ITEM_ID, ABILITY_FISH3_ITEM_ID});
// Only the first character has skins, so there is a single skin category.
const platform::StoreCategory Assets::SKIN_CATEGORY_FISH1 =
    Category(SKIN_CATEGORY_FISH1_ITEM_ID, "Skin",
             {SKIN_FISH1_1_ITEM_ID, SKIN_FISH1_2_ITEM_ID, SKIN_FISH1_3_ITEM_ID,
              SKIN_FISH1_4_ITEM_ID, SKIN_FISH1_5_ITEM_ID, SKIN_FISH1_6_ITEM_ID});

// The arguments are coins given, then gems paid. Both are plain ints, so swapping them would still
// compile and would sell 5 coins for 600 gems.
const platform::StoreItem Assets::COINS_PACK_SMALL_PACK =
    CoinsPack(COINS_PACK_SMALL_ITEM_ID, "Coin Pouch", 600, 5);
const platform::StoreItem Assets::COINS_PACK_MEDIUM_PACK =
    CoinsPack(COINS_PACK_MEDIUM_ITEM_ID, "Coin Chest", 1500, 10);
// For the same 20 gems, four small packs give 2400 coins and two medium ones 3000, against 4000
// here.
const platform::StoreItem Assets::COINS_PACK_LARGE_PACK =
    CoinsPack(COINS_PACK_LARGE_ITEM_ID, "Coin Treasure", 4000, 20);

int Assets::GetVersion() const {
    return VERSION;
}

// The braces copy both constants into a new vector, so a caller may change the result without
// touching the catalogue.
std::vector<platform::StoreItem> Assets::GetCurrencies() const {
    return {GOLD_CURRENCY, DIAMOND_CURRENCY};
}

// Returns 80 goods: 20 general ones, 6 skins, and 18 for each of the three characters. A good left
// out here is not handed to the inventory even though its constant exists. The upgrades are goods
// too and belong in this list, while the coin packs go through GetCurrencyPacks.
std::vector<platform::StoreItem> Assets::GetGoods() const {
    return {START_DAY_GOOD,
            START_MONTH_GOOD,
            START_YEAR_GOOD,
            LAST_DAY_GOOD,
            LAST_MONTH_GOOD,
            LAST_YEAR_GOOD,
            STAR_GOOD,
            WORLD2_OPEN_GOOD,
            TIME_GOOD,
            BIG_GOOD,
            GHOST_FISH_GOOD,
            BUFF_GOOD,
            FISH1_GOOD,
            FISH2_GOOD,
            FISH3_GOOD,
            FIRST_START_GOOD,
            FACEBOOK_INVITED_GOOD,
            SEE_SHOP_GOOD,
            OPENW2_BYGEM_GOOD,
            FIRSTFULL_UPGRADE_GOOD,
            SKIN_FISH1_1_GOOD,
            SKIN_FISH1_2_GOOD,
            SKIN_FISH1_3_GOOD,
            SKIN_FISH1_4_GOOD,
            SKIN_FISH1_5_GOOD,
            SKIN_FISH1_6_GOOD,
            SPEED_FISH1_GOOD,
            COMBO_FISH1_GOOD,
            ABILITY_FISH1_GOOD,
            SPEED_FISH1_LEVEL1_UPGRADE,
            COMBO_FISH1_LEVEL1_UPGRADE,
            ABILITY_FISH1_LEVEL1_UPGRADE,
            SPEED_FISH1_LEVEL2_UPGRADE,
            COMBO_FISH1_LEVEL2_UPGRADE,
            ABILITY_FISH1_LEVEL2_UPGRADE,
            SPEED_FISH1_LEVEL3_UPGRADE,
            COMBO_FISH1_LEVEL3_UPGRADE,
            ABILITY_FISH1_LEVEL3_UPGRADE,
            SPEED_FISH1_LEVEL4_UPGRADE,
            COMBO_FISH1_LEVEL4_UPGRADE,
            ABILITY_FISH1_LEVEL4_UPGRADE,
            SPEED_FISH1_LEVEL5_UPGRADE,
            COMBO_FISH1_LEVEL5_UPGRADE,
            ABILITY_FISH1_LEVEL5_UPGRADE,
            SPEED_FISH2_GOOD,
            COMBO_FISH2_GOOD,
            ABILITY_FISH2_GOOD,
            SPEED_FISH2_LEVEL1_UPGRADE,
            COMBO_FISH2_LEVEL1_UPGRADE,
            ABILITY_FISH2_LEVEL1_UPGRADE,
            SPEED_FISH2_LEVEL2_UPGRADE,
            COMBO_FISH2_LEVEL2_UPGRADE,
            ABILITY_FISH2_LEVEL2_UPGRADE,
            SPEED_FISH2_LEVEL3_UPGRADE,
            COMBO_FISH2_LEVEL3_UPGRADE,
            ABILITY_FISH2_LEVEL3_UPGRADE,
            SPEED_FISH2_LEVEL4_UPGRADE,
            COMBO_FISH2_LEVEL4_UPGRADE,
            ABILITY_FISH2_LEVEL4_UPGRADE,
            SPEED_FISH2_LEVEL5_UPGRADE,
            COMBO_FISH2_LEVEL5_UPGRADE,
            ABILITY_FISH2_LEVEL5_UPGRADE,
            SPEED_FISH3_GOOD,
            COMBO_FISH3_GOOD,
            ABILITY_FISH3_GOOD,
            SPEED_FISH3_LEVEL1_UPGRADE,
            COMBO_FISH3_LEVEL1_UPGRADE,
            ABILITY_FISH3_LEVEL1_UPGRADE,
            SPEED_FISH3_LEVEL2_UPGRADE,
            COMBO_FISH3_LEVEL2_UPGRADE,
            ABILITY_FISH3_LEVEL2_UPGRADE,
            SPEED_FISH3_LEVEL3_UPGRADE,
            COMBO_FISH3_LEVEL3_UPGRADE,
            ABILITY_FISH3_LEVEL3_UPGRADE,
            SPEED_FISH3_LEVEL4_UPGRADE,
            COMBO_FISH3_LEVEL4_UPGRADE,
            ABILITY_FISH3_LEVEL4_UPGRADE,
            SPEED_FISH3_LEVEL5_UPGRADE,
            COMBO_FISH3_LEVEL5_UPGRADE,
            ABILITY_FISH3_LEVEL5_UPGRADE};
}

// A new category has to be added here as well as defined above.
std::vector<platform::StoreCategory> Assets::GetCategories() const {
    return {FISH_CATEGORY, SPEED_CATEGORY, COMBO_CATEGORY, ABILITY_CATEGORY, SKIN_CATEGORY_FISH1};
}

// The packs are kept out of GetGoods because what they give is a currency balance, not a good.
std::vector<platform::StoreItem> Assets::GetCurrencyPacks() const {
    return {COINS_PACK_SMALL_PACK, COINS_PACK_MEDIUM_PACK, COINS_PACK_LARGE_PACK};
}

}  // namespace gillwick
