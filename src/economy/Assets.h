/*
 * Declares the catalogue in three layers: identifiers, the item and category constants that carry
 * them, and the overrides through which the inventory reads those constants. The identifiers are
 * constexpr and usable anywhere, even in other static initialisers, while the items are ordinary
 * constants defined in Assets.cpp. The class has no data members of its own, so any instance gives
 * the same catalogue and a temporary one is enough to initialise the inventory. Adding an item
 * means touching each layer: an identifier, a declaration with its definition, and an entry in the
 * getter for its kind.
 */
#pragma once

#include <string_view>
#include <vector>

#include "platform/StoreAssets.h"
#include "platform/StoreCategory.h"
#include "platform/StoreItem.h"

namespace gillwick {

// Everything the economy inventory holds: the two currencies, the power-ups, the three fish
// characters with their skins, stats and stat upgrades, the good that opens the second world,
// and goods that are never sold and serve as saved counters and flags. The splash hands one
// Assets to the inventory, which registers every item; other code names items only by the
// identifiers below.
class Assets : public platform::StoreAssets {
  public:
    // GetVersion returns this number. It is not worked out from the items, so editing the
    // catalogue does not change it by itself.
    static constexpr int VERSION = 53;

    // Item identifiers.
    static constexpr std::string_view GOLD_CURRENCY_ITEM_ID = "currency_gold";
    // The gem currency. World 2, the power-ups, fish 1, the skins, the stat goods and the coin
    // packs are priced in it; fish 2, fish 3 and the stat upgrades are priced in coins.
    static constexpr std::string_view DIAMOND_CURRENCY_ITEM_ID = "currency_diamond";
    // The three start goods together hold one date, the first day of the daily-reward streak. One
    // of them alone says nothing, so they have to be written and read as a set.
    static constexpr std::string_view START_DAY_ITEM_ID = "start_day";
    static constexpr std::string_view START_MONTH_ITEM_ID = "start_month";
    static constexpr std::string_view START_YEAR_ITEM_ID = "start_year";
    // The same three-part layout for the day the last reward was taken, kept apart from the
    // streak's start so that either date can change alone.
    static constexpr std::string_view LAST_DAY_ITEM_ID = "last_day";
    static constexpr std::string_view LAST_MONTH_ITEM_ID = "last_month";
    static constexpr std::string_view LAST_YEAR_ITEM_ID = "last_year";
    static constexpr std::string_view STAR_ITEM_ID = "star";
    // The text says "gate" where the constant's name does not. The string is the identifier the
    // item carries, so it is the string, not the C++ name, that must stay the same for balances
    // kept under it.
    static constexpr std::string_view WORLD2_OPEN_ITEM_ID = "world2_gate_open";
    // From here most identifiers end in "_item_id", while the currencies, date goods and flags
    // above and below do not. The ending is part of the string and cannot be left off.
    static constexpr std::string_view TIME_ITEM_ID = "time_item_id";
    static constexpr std::string_view BIG_ITEM_ID = "big_item_id";
    static constexpr std::string_view GHOST_FISH_ITEM_ID = "ghost_fish_item_id";
    static constexpr std::string_view BUFF_ITEM_ID = "buff_item_id";
    // Names the character itself. Its stats have identifiers of their own, such as
    // "speed_fish1_item_id", and are separate goods.
    static constexpr std::string_view FISH1_ITEM_ID = "fish1_item_id";
    static constexpr std::string_view FISH2_ITEM_ID = "fish2_item_id";
    static constexpr std::string_view FISH3_ITEM_ID = "fish3_item_id";
    // A flag good: it has no price and records that the first start has happened.
    static constexpr std::string_view FIRST_START_ITEM_ID = "first_start";
    static constexpr std::string_view FACEBOOK_INVITED_ITEM_ID = "facebook_invited";
    static constexpr std::string_view SEE_SHOP_ITEM_ID = "see_shop";
    static constexpr std::string_view OPENW2_BYGEM_ITEM_ID = "openw2_bygem";
    static constexpr std::string_view FIRSTFULL_UPGRADE_ITEM_ID = "firstfull_upgrade";
    // The first number is the character and the second the skin, so this is skin 1 of fish 1.
    static constexpr std::string_view SKIN_FISH1_1_ITEM_ID = "skin_fish1_1_item_id";
    static constexpr std::string_view SKIN_FISH1_2_ITEM_ID = "skin_fish1_2_item_id";
    static constexpr std::string_view SKIN_FISH1_3_ITEM_ID = "skin_fish1_3_item_id";
    static constexpr std::string_view SKIN_FISH1_4_ITEM_ID = "skin_fish1_4_item_id";
    static constexpr std::string_view SKIN_FISH1_5_ITEM_ID = "skin_fish1_5_item_id";
    static constexpr std::string_view SKIN_FISH1_6_ITEM_ID = "skin_fish1_6_item_id";
    // Must read as the stat, "_fish", the character's number and "_item_id", because Upgrade in
    // Assets.cpp builds this same string to say which good an upgrade belongs to. A different
    // spelling here would leave the upgrades pointing at a good that does not exist.
    static constexpr std::string_view SPEED_FISH1_ITEM_ID = "speed_fish1_item_id";
    static constexpr std::string_view COMBO_FISH1_ITEM_ID = "combo_fish1_item_id";
    static constexpr std::string_view ABILITY_FISH1_ITEM_ID = "ability_fish1_item_id";
    // The upgrade items do not read these level constants; UpgradeId in Assets.cpp puts the same
    // text together from stat, character and level. For "speed", 1 and 1 it gives
    // "speed_fish1_level1_item_id". Changing one of the two alone would make lookups by the
    // constant miss the item.
    static constexpr std::string_view SPEED_FISH1_LEVEL1_ITEM_ID = "speed_fish1_level1_item_id";
    static constexpr std::string_view COMBO_FISH1_LEVEL1_ITEM_ID = "combo_fish1_level1_item_id";
    static constexpr std::string_view ABILITY_FISH1_LEVEL1_ITEM_ID = "ability_fish1_level1_item_id";
    static constexpr std::string_view SPEED_FISH1_LEVEL2_ITEM_ID = "speed_fish1_level2_item_id";
    static constexpr std::string_view COMBO_FISH1_LEVEL2_ITEM_ID = "combo_fish1_level2_item_id";
    static constexpr std::string_view ABILITY_FISH1_LEVEL2_ITEM_ID = "ability_fish1_level2_item_id";
    static constexpr std::string_view SPEED_FISH1_LEVEL3_ITEM_ID = "speed_fish1_level3_item_id";
    static constexpr std::string_view COMBO_FISH1_LEVEL3_ITEM_ID = "combo_fish1_level3_item_id";
    static constexpr std::string_view ABILITY_FISH1_LEVEL3_ITEM_ID = "ability_fish1_level3_item_id";
    static constexpr std::string_view SPEED_FISH1_LEVEL4_ITEM_ID = "speed_fish1_level4_item_id";
    static constexpr std::string_view COMBO_FISH1_LEVEL4_ITEM_ID = "combo_fish1_level4_item_id";
    static constexpr std::string_view ABILITY_FISH1_LEVEL4_ITEM_ID = "ability_fish1_level4_item_id";
    // Level 5 is the end of each chain, matching the five prices per character in Assets.cpp.
    static constexpr std::string_view SPEED_FISH1_LEVEL5_ITEM_ID = "speed_fish1_level5_item_id";
    static constexpr std::string_view COMBO_FISH1_LEVEL5_ITEM_ID = "combo_fish1_level5_item_id";
    static constexpr std::string_view ABILITY_FISH1_LEVEL5_ITEM_ID = "ability_fish1_level5_item_id";
    // The second character repeats the set of the first: three stat goods, then three upgrades for
    // each of five levels.
    static constexpr std::string_view SPEED_FISH2_ITEM_ID = "speed_fish2_item_id";
    static constexpr std::string_view COMBO_FISH2_ITEM_ID = "combo_fish2_item_id";
    static constexpr std::string_view ABILITY_FISH2_ITEM_ID = "ability_fish2_item_id";
    static constexpr std::string_view SPEED_FISH2_LEVEL1_ITEM_ID = "speed_fish2_level1_item_id";
    static constexpr std::string_view COMBO_FISH2_LEVEL1_ITEM_ID = "combo_fish2_level1_item_id";
    static constexpr std::string_view ABILITY_FISH2_LEVEL1_ITEM_ID = "ability_fish2_level1_item_id";
    static constexpr std::string_view SPEED_FISH2_LEVEL2_ITEM_ID = "speed_fish2_level2_item_id";
    static constexpr std::string_view COMBO_FISH2_LEVEL2_ITEM_ID = "combo_fish2_level2_item_id";
    static constexpr std::string_view ABILITY_FISH2_LEVEL2_ITEM_ID = "ability_fish2_level2_item_id";
    static constexpr std::string_view SPEED_FISH2_LEVEL3_ITEM_ID = "speed_fish2_level3_item_id";
    static constexpr std::string_view COMBO_FISH2_LEVEL3_ITEM_ID = "combo_fish2_level3_item_id";
    static constexpr std::string_view ABILITY_FISH2_LEVEL3_ITEM_ID = "ability_fish2_level3_item_id";
    static constexpr std::string_view SPEED_FISH2_LEVEL4_ITEM_ID = "speed_fish2_level4_item_id";
    static constexpr std::string_view COMBO_FISH2_LEVEL4_ITEM_ID = "combo_fish2_level4_item_id";
    static constexpr std::string_view ABILITY_FISH2_LEVEL4_ITEM_ID = "ability_fish2_level4_item_id";
    static constexpr std::string_view SPEED_FISH2_LEVEL5_ITEM_ID = "speed_fish2_level5_item_id";
    static constexpr std::string_view COMBO_FISH2_LEVEL5_ITEM_ID = "combo_fish2_level5_item_id";
    static constexpr std::string_view ABILITY_FISH2_LEVEL5_ITEM_ID = "ability_fish2_level5_item_id";
    // The last of the three sets. A fourth character would also need a new row in the price table,
    // which is indexed by this number less one.
    static constexpr std::string_view SPEED_FISH3_ITEM_ID = "speed_fish3_item_id";
    static constexpr std::string_view COMBO_FISH3_ITEM_ID = "combo_fish3_item_id";
    static constexpr std::string_view ABILITY_FISH3_ITEM_ID = "ability_fish3_item_id";
    static constexpr std::string_view SPEED_FISH3_LEVEL1_ITEM_ID = "speed_fish3_level1_item_id";
    static constexpr std::string_view COMBO_FISH3_LEVEL1_ITEM_ID = "combo_fish3_level1_item_id";
    static constexpr std::string_view ABILITY_FISH3_LEVEL1_ITEM_ID = "ability_fish3_level1_item_id";
    static constexpr std::string_view SPEED_FISH3_LEVEL2_ITEM_ID = "speed_fish3_level2_item_id";
    static constexpr std::string_view COMBO_FISH3_LEVEL2_ITEM_ID = "combo_fish3_level2_item_id";
    static constexpr std::string_view ABILITY_FISH3_LEVEL2_ITEM_ID = "ability_fish3_level2_item_id";
    static constexpr std::string_view SPEED_FISH3_LEVEL3_ITEM_ID = "speed_fish3_level3_item_id";
    static constexpr std::string_view COMBO_FISH3_LEVEL3_ITEM_ID = "combo_fish3_level3_item_id";
    static constexpr std::string_view ABILITY_FISH3_LEVEL3_ITEM_ID = "ability_fish3_level3_item_id";
    static constexpr std::string_view SPEED_FISH3_LEVEL4_ITEM_ID = "speed_fish3_level4_item_id";
    static constexpr std::string_view COMBO_FISH3_LEVEL4_ITEM_ID = "combo_fish3_level4_item_id";
    static constexpr std::string_view ABILITY_FISH3_LEVEL4_ITEM_ID = "ability_fish3_level4_item_id";
    static constexpr std::string_view SPEED_FISH3_LEVEL5_ITEM_ID = "speed_fish3_level5_item_id";
    static constexpr std::string_view COMBO_FISH3_LEVEL5_ITEM_ID = "combo_fish3_level5_item_id";
    static constexpr std::string_view ABILITY_FISH3_LEVEL5_ITEM_ID = "ability_fish3_level5_item_id";

    // Coin packs, sold for gems: the desktop has no payment service, so coins are bought with
    // the gems that levels, the daily calendar and adverts give.
    static constexpr std::string_view COINS_PACK_SMALL_ITEM_ID = "coins_pack_small";
    // The packs have identifiers separate from the currency they give, so buying one names the
    // pack and not "currency_gold".
    static constexpr std::string_view COINS_PACK_MEDIUM_ITEM_ID = "coins_pack_medium";
    static constexpr std::string_view COINS_PACK_LARGE_ITEM_ID = "coins_pack_large";

    // Category identifiers.
    static constexpr std::string_view FISH_CATEGORY_ITEM_ID = "fish_category_item_id";
    // Category identifiers are strings like item identifiers, but they name a StoreCategory and
    // should not be passed where an item is expected.
    static constexpr std::string_view SPEED_CATEGORY_ITEM_ID = "speed_category_item_id";
    static constexpr std::string_view COMBO_CATEGORY_ITEM_ID = "combo_category_item_id";
    static constexpr std::string_view ABILITY_CATEGORY_ITEM_ID = "ability_category_item_id";
    // The constant's name mentions FISH1 but the string has no character number, so a skin
    // category for another character would need a different string.
    static constexpr std::string_view SKIN_CATEGORY_FISH1_ITEM_ID = "skin_category_item_id";

    // The items, made once when the catalogue is first used.
    static const platform::StoreItem GOLD_CURRENCY;
    // The items are const but not constexpr, so each needs exactly one definition, which
    // Assets.cpp gives. A declaration without one compiles and fails only at link time, once it is
    // used.
    static const platform::StoreItem DIAMOND_CURRENCY;
    // The date goods come without a price: they hold numbers for the save and are not offered for
    // sale.
    static const platform::StoreItem START_DAY_GOOD;
    static const platform::StoreItem START_MONTH_GOOD;
    static const platform::StoreItem START_YEAR_GOOD;
    static const platform::StoreItem LAST_DAY_GOOD;
    static const platform::StoreItem LAST_MONTH_GOOD;
    static const platform::StoreItem LAST_YEAR_GOOD;
    static const platform::StoreItem STAR_GOOD;
    // Costs 50 gems and is a Lifetime good, so it is bought once and not used up.
    static const platform::StoreItem WORLD2_OPEN_GOOD;
    // The first of the four power-ups, each sold for a single gem.
    static const platform::StoreItem TIME_GOOD;
    static const platform::StoreItem BIG_GOOD;
    static const platform::StoreItem GHOST_FISH_GOOD;
    static const platform::StoreItem BUFF_GOOD;
    // Equippable, like the other characters, the skins and the stat goods. The prices are 350 gems
    // here, then 15000 and 30000 coins.
    static const platform::StoreItem FISH1_GOOD;
    static const platform::StoreItem FISH2_GOOD;
    static const platform::StoreItem FISH3_GOOD;
    // This and the four goods after it have no price; the first two are Lifetime and the other
    // three SingleUse.
    static const platform::StoreItem FIRST_START_GOOD;
    static const platform::StoreItem FACEBOOK_INVITED_GOOD;
    static const platform::StoreItem SEE_SHOP_GOOD;
    static const platform::StoreItem OPENW2_BYGEM_GOOD;
    static const platform::StoreItem FIRSTFULL_UPGRADE_GOOD;
    // The skins are grouped by SKIN_CATEGORY_FISH1, which lists them in this same order.
    static const platform::StoreItem SKIN_FISH1_1_GOOD;
    static const platform::StoreItem SKIN_FISH1_2_GOOD;
    static const platform::StoreItem SKIN_FISH1_3_GOOD;
    static const platform::StoreItem SKIN_FISH1_4_GOOD;
    static const platform::StoreItem SKIN_FISH1_5_GOOD;
    static const platform::StoreItem SKIN_FISH1_6_GOOD;
    // The good that the five speed upgrades of fish 1 raise. It exists apart from them and has a
    // gem price, while the upgrades are paid in coins.
    static const platform::StoreItem SPEED_FISH1_GOOD;
    static const platform::StoreItem COMBO_FISH1_GOOD;
    static const platform::StoreItem ABILITY_FISH1_GOOD;
    // Starts a chain: it names level 2 as the next upgrade and has no previous one.
    static const platform::StoreItem SPEED_FISH1_LEVEL1_UPGRADE;
    static const platform::StoreItem COMBO_FISH1_LEVEL1_UPGRADE;
    static const platform::StoreItem ABILITY_FISH1_LEVEL1_UPGRADE;
    static const platform::StoreItem SPEED_FISH1_LEVEL2_UPGRADE;
    static const platform::StoreItem COMBO_FISH1_LEVEL2_UPGRADE;
    static const platform::StoreItem ABILITY_FISH1_LEVEL2_UPGRADE;
    static const platform::StoreItem SPEED_FISH1_LEVEL3_UPGRADE;
    static const platform::StoreItem COMBO_FISH1_LEVEL3_UPGRADE;
    static const platform::StoreItem ABILITY_FISH1_LEVEL3_UPGRADE;
    static const platform::StoreItem SPEED_FISH1_LEVEL4_UPGRADE;
    static const platform::StoreItem COMBO_FISH1_LEVEL4_UPGRADE;
    static const platform::StoreItem ABILITY_FISH1_LEVEL4_UPGRADE;
    // Ends the chain: it names level 4 as the previous upgrade and has no next one.
    static const platform::StoreItem SPEED_FISH1_LEVEL5_UPGRADE;
    static const platform::StoreItem COMBO_FISH1_LEVEL5_UPGRADE;
    static const platform::StoreItem ABILITY_FISH1_LEVEL5_UPGRADE;
    static const platform::StoreItem SPEED_FISH2_GOOD;
    static const platform::StoreItem COMBO_FISH2_GOOD;
    static const platform::StoreItem ABILITY_FISH2_GOOD;
    // Dearer than the same level for fish 1: 750 coins against 625.
    static const platform::StoreItem SPEED_FISH2_LEVEL1_UPGRADE;
    static const platform::StoreItem COMBO_FISH2_LEVEL1_UPGRADE;
    static const platform::StoreItem ABILITY_FISH2_LEVEL1_UPGRADE;
    static const platform::StoreItem SPEED_FISH2_LEVEL2_UPGRADE;
    static const platform::StoreItem COMBO_FISH2_LEVEL2_UPGRADE;
    static const platform::StoreItem ABILITY_FISH2_LEVEL2_UPGRADE;
    static const platform::StoreItem SPEED_FISH2_LEVEL3_UPGRADE;
    static const platform::StoreItem COMBO_FISH2_LEVEL3_UPGRADE;
    static const platform::StoreItem ABILITY_FISH2_LEVEL3_UPGRADE;
    static const platform::StoreItem SPEED_FISH2_LEVEL4_UPGRADE;
    static const platform::StoreItem COMBO_FISH2_LEVEL4_UPGRADE;
    static const platform::StoreItem ABILITY_FISH2_LEVEL4_UPGRADE;
    static const platform::StoreItem SPEED_FISH2_LEVEL5_UPGRADE;
    static const platform::StoreItem COMBO_FISH2_LEVEL5_UPGRADE;
    static const platform::StoreItem ABILITY_FISH2_LEVEL5_UPGRADE;
    static const platform::StoreItem SPEED_FISH3_GOOD;
    static const platform::StoreItem COMBO_FISH3_GOOD;
    static const platform::StoreItem ABILITY_FISH3_GOOD;
    // Priced like the upgrades of fish 2, level by level.
    static const platform::StoreItem SPEED_FISH3_LEVEL1_UPGRADE;
    static const platform::StoreItem COMBO_FISH3_LEVEL1_UPGRADE;
    static const platform::StoreItem ABILITY_FISH3_LEVEL1_UPGRADE;
    static const platform::StoreItem SPEED_FISH3_LEVEL2_UPGRADE;
    static const platform::StoreItem COMBO_FISH3_LEVEL2_UPGRADE;
    static const platform::StoreItem ABILITY_FISH3_LEVEL2_UPGRADE;
    static const platform::StoreItem SPEED_FISH3_LEVEL3_UPGRADE;
    static const platform::StoreItem COMBO_FISH3_LEVEL3_UPGRADE;
    static const platform::StoreItem ABILITY_FISH3_LEVEL3_UPGRADE;
    static const platform::StoreItem SPEED_FISH3_LEVEL4_UPGRADE;
    static const platform::StoreItem COMBO_FISH3_LEVEL4_UPGRADE;
    static const platform::StoreItem ABILITY_FISH3_LEVEL4_UPGRADE;
    static const platform::StoreItem SPEED_FISH3_LEVEL5_UPGRADE;
    static const platform::StoreItem COMBO_FISH3_LEVEL5_UPGRADE;
    static const platform::StoreItem ABILITY_FISH3_LEVEL5_UPGRADE;

    // Packs are StoreItems as well, with the given currency and amount filled in. They are
    // returned by GetCurrencyPacks and do not appear among the goods.
    static const platform::StoreItem COINS_PACK_SMALL_PACK;
    static const platform::StoreItem COINS_PACK_MEDIUM_PACK;
    static const platform::StoreItem COINS_PACK_LARGE_PACK;

    // Categories hold identifiers of goods, not the items, so changing an item's price or name
    // needs no change here.
    static const platform::StoreCategory FISH_CATEGORY;
    static const platform::StoreCategory SPEED_CATEGORY;
    static const platform::StoreCategory COMBO_CATEGORY;
    static const platform::StoreCategory ABILITY_CATEGORY;
    // Holds the six skins of the first character, the only one with skins in the catalogue.
    static const platform::StoreCategory SKIN_CATEGORY_FISH1;

    // The overrides take no arguments and depend on no state, so repeated calls give equal
    // results. The list getters build a new vector on each call, which for the goods means copying
    // 80 items; code that needs one item is better served by its constant.
    int GetVersion() const override;
    // Coins first.
    std::vector<platform::StoreItem> GetCurrencies() const override;
    // Date goods, "star", the second-world good, power-ups, characters, flag goods, skins, then
    // per character its three stat goods and its fifteen upgrades by level.
    std::vector<platform::StoreItem> GetGoods() const override;
    // Fish, speed, combo, ability, skin.
    std::vector<platform::StoreCategory> GetCategories() const override;
    // The coin packs, smallest first.
    std::vector<platform::StoreItem> GetCurrencyPacks() const override;
};

}  // namespace gillwick
