/*
 * Drives the fish selection screen through the real menus, by tapping named controls and stepping
 * frames, and checks the result in the screen's objects, the inventory, the App state and the
 * recorded analytics events. Most tests prepare coins or goods first and then open the screen,
 * because what is owned and equipped decides where the carousel starts and which buttons show.
 * They cover browsing, unlocking a fish, upgrading stats, starting a level, the info panel,
 * power-ups and skins. Windows opened on top of the screen are recognised by the name of the
 * topmost one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "economy/CharacterItem.h"
#include "economy/PlayedCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TouchCollider.h"
#include "platform/Inventory.h"
#include "platform/MemoryAnalyticsSink.h"
#include "ui/CharacterScreen.h"
#include "ui/FishInfo.h"
#include "ui/ItemsItem.h"
#include "ui/ItemsWindow.h"
#include "ui/Localize.h"
#include "ui/MenuFixture.h"
#include "ui/SnapScrollArea.h"
#include "ui/StatItem.h"
#include "ui/StatWindow.h"
#include "ui/UnlockFish.h"
#include "ui/WorldScreen.h"

namespace gillwick {
namespace {

// What a stat row shows: its filled pips, whether its upgrade button is there, and its price.
struct Row {
    int pips = 0;
    bool button = false;
    std::string price;
    // Compares pips, button and price together, so one EXPECT_EQ checks a whole stat row.
    bool operator==(const Row&) const = default;
};

// Lets GoogleTest print both rows in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{pips " << row.pips << ", button " << row.button << ", price " << row.price
               << "}";
}

// A fresh game taken through the real menus to the fish screen of the first level.
class CharacterScreenTest : public test::MenuFixture {
  protected:
    // Long enough for a glide of the world cards or the fish to settle.
    static constexpr int SETTLE_FRAMES = 40;

    void SetUp() override {
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
    }

    // Goes from the start menu through the first world to its first level. The frames between the
    // taps let the world cards finish gliding before Level1 is tapped. A failed ASSERT in here
    // ends this helper alone, and the calling test carries on.
    void OpenScreen() {
        Tap("Play");
        Tap("WorldCard1");
        Step(SETTLE_FRAMES);
        Tap("Level1");
        ASSERT_NE(Screen(), nullptr) << TopName();
    }

    // Looks the screen up afresh on each call, so no pointer is kept while windows open and close.
    // The helpers below dereference the result, so they need the screen to be open.
    CharacterScreen* Screen() { return Menu().GetMenu<CharacterScreen>(); }
    int Snapped() { return Screen()->snapArea->snappedUILayoutItemIndex; }
    // The index follows the carousel order, 0 to 2 for the three fish, and is not range-checked.
    CharacterItem* Fish(int index) {
        return Screen()->items[static_cast<std::size_t>(index)].Get();
    }
    // The glide has to settle before Snapped() is read or the next control is tapped.
    void ShowNextFish() {
        Tap("NextFish");
        Step(SETTLE_FRAMES);
    }

    static platform::Inventory& Inventory() { return platform::Inventory::Current(); }
    static int Coins() { return Inventory().GetBalance(Assets::GOLD_CURRENCY_ITEM_ID); }
    // Reaches the wanted balance by giving or taking the difference: from 1000 coins, a target of
    // 624 takes 376. An equal balance goes through Take with 0, which has to succeed as well.
    static void SetCoins(int coins) {
        const int now = Coins();
        ASSERT_TRUE(now < coins ? Inventory().Give(Assets::GOLD_CURRENCY_ITEM_ID, coins - now)
                                : Inventory().Take(Assets::GOLD_CURRENCY_ITEM_ID, now - coins));
    }
    // A reference whose object is gone counts as hidden, and so does an object that is itself
    // active but sits under an inactive parent.
    static bool Shown(const engine::Weak<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    static std::string Text(const std::string& name) {
        return engine::GameObject::Find(name)->GetComponent<engine::TextMesh>()->text;
    }

    // Finds the row by its type and counts the pips whose sprite is the filled one, so two filled
    // out of five gives 2. The price text is read even when the button is hidden. An unknown type
    // is reported with ADD_FAILURE, since the ASSERT macros cannot be used in a function that
    // returns a value.
    Row RowLook(StatItem::Type type) {
        for (const auto& row : Screen()->skillItems) {
            if (row->type != type) {
                continue;
            }
            Row look{0, Shown(row->statButton), row->price->text};
            for (const auto& pip : row->sprites) {
                look.pips += pip->sprite() == StatItem::FILLED_PIP ? 1 : 0;
            }
            return look;
        }
        ADD_FAILURE() << "no row of type " << static_cast<int>(type);
        return {};
    }
    // Reads the collider, not visibility, because a locked fish blocks Play by switching off its
    // touch input.
    bool PlayTakesTaps() {
        return Screen()->playButton->GetComponent<engine::TouchCollider>()->enabled();
    }
    // The shop events that announce a stat at its top level for the first time.
    int FirstFullEvents() const {
        int count = 0;
        for (const auto& event : analytics->events()) {
            // In an ordinary purchase "buy" holds the plain name of the good, so its kind has to
            // be tested before map() is called on it.
            const auto buy = event.parameters.find("buy");
            if (event.name == "shop" && buy != event.parameters.end() && buy->second.IsMap() &&
                buy->second.map().contains("first_skill_max")) {
                ++count;
            }
        }
        return count;
    }
    // Buys one level by way of the stat window and expects to land back on the fish screen. The
    // caller must have coins enough, or the last check fails with the money window on top.
    void UpgradeOnce(const std::string& button) {
        Tap(button);
        ASSERT_EQ(TopName(), "StatWindow");
        Tap("Buy");
        ASSERT_EQ(TopName(), "CharacterScreen");
    }
};

constexpr StatItem::Type TYPES[] = {StatItem::Type::SPEED, StatItem::Type::COMBO,
                                    StatItem::Type::ABILITY};

TEST_F(CharacterScreenTest, AFreshGameOpensOnTheFirstFishWithNoUpgradesAndTheFirstPrices) {
    OpenScreen();

    EXPECT_EQ(Snapped(), 0);
    EXPECT_EQ(App::currentCharacter.Get(), Fish(0));
    ASSERT_EQ(App::allCharacters.size(), 3u);
    // The shared list must have the same order as the carousel, checked here at its last entry.
    EXPECT_EQ(App::allCharacters[2].Get(), Fish(2));
    for (StatItem::Type type : TYPES) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(RowLook(type), (Row{0, true, "625"}));
    }
    EXPECT_TRUE(PlayTakesTaps());
    EXPECT_FALSE(Shown(Screen()->playOffButton));
    EXPECT_FALSE(Shown(Screen()->unlockButton));
    EXPECT_FALSE(Shown(Screen()->prevArrow));
    EXPECT_TRUE(Shown(Screen()->nextArrow));
    EXPECT_EQ(Screen()->fishInfo->description->term(), "fish1_description");
}

TEST_F(CharacterScreenTest, AFishNotOwnedCannotBePlayedAndKeepsTheLastOwnedFishChosen) {
    OpenScreen();
    ShowNextFish();

    ASSERT_EQ(Snapped(), 1);
    // The carousel has moved on to fish 1, but the choice stays with the last fish owned, so the
    // two indexes differ on purpose.
    EXPECT_EQ(App::currentCharacter.Get(), Fish(0));
    EXPECT_FALSE(PlayTakesTaps());
    EXPECT_TRUE(Shown(Screen()->playOffButton));
    EXPECT_TRUE(Shown(Screen()->unlockButton));
    for (StatItem::Type type : TYPES) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(RowLook(type).pips, 0);
        EXPECT_FALSE(RowLook(type).button);
    }
    EXPECT_EQ(Screen()->fishInfo->description->term(), "fish2_description");

    // The tap must have no effect while the shown fish is locked; otherwise the loading window
    // would be on top.
    Tap("Play");
    EXPECT_EQ(TopName(), "CharacterScreen") << "nothing to play with";

    ShowNextFish();
    EXPECT_EQ(Snapped(), 2);
    EXPECT_FALSE(Shown(Screen()->nextArrow));
    // Both taps are sent before the settling frames, so the second must count even if the first
    // glide is still under way: 2 to 1 to 0.
    Tap("PrevFish");
    Tap("PrevFish");
    Step(SETTLE_FRAMES);
    EXPECT_EQ(Snapped(), 0);
    EXPECT_TRUE(PlayTakesTaps());
    EXPECT_FALSE(Shown(Screen()->playOffButton));
}

TEST_F(CharacterScreenTest, TheUnlockButtonShowsWhatTheFishShownCosts) {
    struct Case {
        int fish;
        const platform::StoreItem& good;
    };
    // Must stay in ascending order of fish, because the loop below only moves forward from where
    // the previous case left the carousel.
    const Case cases[] = {{1, Assets::FISH2_GOOD}, {2, Assets::FISH3_GOOD}};
    OpenScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fish);
        while (Snapped() < c.fish) {
            ShowNextFish();
        }
        ASSERT_TRUE(Shown(Screen()->unlockButton));
        EXPECT_TRUE(Shown(Screen()->unlockPrice->gameObject()));
        EXPECT_EQ(Screen()->unlockPrice->text, std::to_string(c.good.price->amount));
    }
}

TEST_F(CharacterScreenTest, TheSecondFishOneCoinShortAsksForMoneyAndChangesNothing) {
    SetCoins(14999);
    OpenScreen();
    ShowNextFish();
    // Cleared after the menus have opened, so that any event found later comes from the purchase
    // attempt.
    analytics->Clear();

    Tap("Unlock");
    ASSERT_EQ(TopName(), "UnlockFishWindow");
    EXPECT_EQ(Menu().GetMenu<UnlockFish>()->price->text, "15000");
    EXPECT_EQ(Menu().GetMenu<UnlockFish>()->charName->term(), "fish2_name");
    Tap("Buy");

    EXPECT_EQ(TopName(), "NeedMoney");
    EXPECT_EQ(Coins(), 14999);
    EXPECT_EQ(Inventory().GetBalance(Assets::FISH2_ITEM_ID), 0);
    // The fish is sold together with its stats, so a refused purchase must not leave a stat behind
    // either.
    EXPECT_EQ(Inventory().GetBalance(Assets::SPEED_FISH2_ITEM_ID), 0);
    EXPECT_TRUE(analytics->events().empty());
}

TEST_F(CharacterScreenTest, TheSecondFishForExactlyItsPriceComesWithItsStatsAndCanBePlayed) {
    SetCoins(15000);
    OpenScreen();
    ShowNextFish();
    analytics->Clear();

    Tap("Unlock");
    Tap("Buy");

    const CharacterItem& second = *Fish(1);
    // One payment has to deliver four goods: the fish and its speed, combo and ability.
    for (const std::string& good :
         {second.GetAsset(), second.GetSpeed(), second.GetCombo(), second.GetAbility()}) {
        EXPECT_EQ(Inventory().GetBalance(good), 1) << good;
    }
    EXPECT_EQ(Coins(), 0);
    // Compares the whole event list, so the three stats that come with the fish must not be
    // announced as purchases of their own.
    EXPECT_EQ(analytics->events(), (std::vector<platform::MemoryAnalyticsSink::Event>{
                                       {"shop", {{"buy", second.GetAsset()}}}}));
    ASSERT_EQ(TopName(), "CharacterScreen");
    EXPECT_TRUE(PlayTakesTaps()) << "still on once the offer above has closed";
    EXPECT_FALSE(Shown(Screen()->playOffButton));
    EXPECT_FALSE(Shown(Screen()->unlockButton));
    EXPECT_EQ(App::currentCharacter.Get(), &second);
    // Owning the stat is not yet a level of it: its balance is 1 while its upgrade level is 0, so
    // no pip is filled.
    EXPECT_EQ(RowLook(StatItem::Type::SPEED).pips, 0);
    EXPECT_TRUE(RowLook(StatItem::Type::SPEED).button);

    Tap("Play");
    EXPECT_EQ(TopName(), "LoadingWindow");
}

TEST_F(CharacterScreenTest, TheFifthUpgradeFillsTheRowAndOnlyTheFirstFullStatIsAnnounced) {
    SetCoins(1000000);
    OpenScreen();

    UpgradeOnce("SpeedUp");
    // Taken from the shop's own item for level 2, because after one upgrade the row has to show
    // the price of the next level.
    const int second = Inventory().GetItem(Assets::SPEED_FISH1_LEVEL2_ITEM_ID)->price->amount;
    EXPECT_EQ(RowLook(StatItem::Type::SPEED), (Row{1, true, std::to_string(second)}));
    EXPECT_EQ(Inventory().GetUpgradeLevel(Fish(0)->GetSpeed()), 1);
    Tap("SpeedUp");
    EXPECT_EQ(Menu().GetMenu<StatWindow>()->title->term(), "stat_speed");
    EXPECT_EQ(Menu().GetMenu<StatWindow>()->price->text, std::to_string(second));
    // Leaves the window without buying, so the speed stat is still at level 1 when the loop below
    // starts.
    Tap("Close");

    // Three more purchases bring speed to level 4, one short of the top, where neither the marker
    // good nor the event may exist yet.
    for (int level = 2; level <= 4; ++level) {
        UpgradeOnce("SpeedUp");
    }
    EXPECT_EQ(Inventory().GetBalance(Assets::FIRSTFULL_UPGRADE_ITEM_ID), 0);
    EXPECT_EQ(FirstFullEvents(), 0);
    UpgradeOnce("SpeedUp");

    EXPECT_EQ(RowLook(StatItem::Type::SPEED).pips, 5);
    EXPECT_FALSE(RowLook(StatItem::Type::SPEED).button);
    // The good is given once, when the first stat is full, and its balance must still be 1 after
    // the second stat fills up below.
    EXPECT_EQ(Inventory().GetBalance(Assets::FIRSTFULL_UPGRADE_ITEM_ID), 1);
    EXPECT_EQ(FirstFullEvents(), 1);

    for (int level = 1; level <= 5; ++level) {
        UpgradeOnce("ComboUp");
    }
    EXPECT_EQ(RowLook(StatItem::Type::COMBO).pips, 5);
    EXPECT_EQ(Inventory().GetBalance(Assets::FIRSTFULL_UPGRADE_ITEM_ID), 1);
    EXPECT_EQ(FirstFullEvents(), 1) << "only the first stat to reach the top is announced";
    // Upgrading speed and combo must leave the third row at its starting state and price.
    EXPECT_EQ(RowLook(StatItem::Type::ABILITY), (Row{0, true, "625"}));
}

TEST_F(CharacterScreenTest, AnUpgradeOneCoinShortAsksForMoneyAndChangesNothing) {
    // One coin less than the 625 that the first level costs.
    SetCoins(624);
    OpenScreen();

    Tap("ComboUp");
    Tap("Buy");

    EXPECT_EQ(TopName(), "NeedMoney");
    EXPECT_EQ(Coins(), 624);
    EXPECT_EQ(Inventory().GetUpgradeLevel(Assets::COMBO_FISH1_ITEM_ID), 0);
}

TEST_F(CharacterScreenTest, PlayEquipsTheShownFishWithItsStatsAndLoadsTheChosenLevel) {
    for (std::string_view good : {Assets::FISH2_ITEM_ID, Assets::SPEED_FISH2_ITEM_ID,
                                  Assets::COMBO_FISH2_ITEM_ID, Assets::ABILITY_FISH2_ITEM_ID}) {
        // Given straight to the inventory, which makes the goods owned without equipping them; the
        // screen therefore still opens on the first fish.
        ASSERT_TRUE(Inventory().Give(good, 1));
    }
    OpenScreen();
    ASSERT_EQ(Snapped(), 0) << "the second fish is owned but not equipped";
    ShowNextFish();
    ASSERT_EQ(App::currentCharacter.Get(), Fish(1));

    Tap("Play");

    EXPECT_EQ(TopName(), "LoadingWindow");
    for (std::string_view good : {Assets::FISH2_ITEM_ID, Assets::SPEED_FISH2_ITEM_ID,
                                  Assets::COMBO_FISH2_ITEM_ID, Assets::ABILITY_FISH2_ITEM_ID}) {
        EXPECT_TRUE(Inventory().IsEquipped(good)) << good;
    }
    // Equipping the second fish has to release the first fish's goods, or two fish would count as
    // equipped at once.
    for (std::string_view good : {Assets::FISH1_ITEM_ID, Assets::SPEED_FISH1_ITEM_ID,
                                  Assets::COMBO_FISH1_ITEM_ID, Assets::ABILITY_FISH1_ITEM_ID}) {
        EXPECT_FALSE(Inventory().IsEquipped(good)) << good;
    }
    EXPECT_EQ(PlayedCharacter::Asset(), CharacterItem::Asset::FISH2);
}

TEST_F(CharacterScreenTest, TheScreenOpensOnTheEquippedFish) {
    for (std::string_view good : {Assets::FISH3_ITEM_ID, Assets::SPEED_FISH3_ITEM_ID,
                                  Assets::COMBO_FISH3_ITEM_ID, Assets::ABILITY_FISH3_ITEM_ID}) {
        ASSERT_TRUE(Inventory().Give(good, 1));
    }
    // Equipping the fish alone is enough to decide where the screen opens; its stats are owned but
    // not equipped here.
    ASSERT_TRUE(Inventory().Equip(Assets::FISH3_ITEM_ID));

    OpenScreen();
    // Gives the carousel time to come to rest at the equipped fish before its index is read.
    Step(SETTLE_FRAMES);

    EXPECT_EQ(Snapped(), 2);
    EXPECT_EQ(App::currentCharacter.Get(), Fish(2));
    EXPECT_FALSE(Shown(Screen()->nextArrow));
    EXPECT_TRUE(Shown(Screen()->prevArrow));
}

TEST_F(CharacterScreenTest, TheBackKeyAndTheBackButtonReturnToTheLevelsOfTheWorld) {
    OpenScreen();

    PressBack();
    ASSERT_EQ(TopName(), "WorldScreen");
    // Going back must lead to the levels of the world that was open, not to the choice of worlds.
    EXPECT_FALSE(Menu().GetMenu<WorldScreen>()->isWorld);

    Step(SETTLE_FRAMES);
    Tap("Level1");
    ASSERT_EQ(TopName(), "CharacterScreen");
    Tap("Back");
    ASSERT_EQ(TopName(), "WorldScreen");
    EXPECT_FALSE(Menu().GetMenu<WorldScreen>()->isWorld);
    // A single open window shows that Back closed the fish screen and did not stack another window
    // over it.
    EXPECT_EQ(Menu().windows().size(), 1u);
}

TEST_F(CharacterScreenTest, TheInfoControlShowsWhatTheShownFishIsLikeUntilTappedAgain) {
    OpenScreen();
    FishInfo& info = *Screen()->fishInfo;
    EXPECT_FALSE(info.gameObject()->activeInHierarchy());

    Tap("Info");
    EXPECT_TRUE(info.gameObject()->activeInHierarchy());
    // The text is kept up to date while the panel is hidden too, so it is right from the moment
    // the panel opens.
    EXPECT_EQ(info.description->term(), "fish1_description");
    ShowNextFish();
    EXPECT_EQ(info.description->term(), "fish2_description") << "it follows the carousel";

    // The closing tap goes to the panel itself, not to the Info button that opened it.
    Tap("FishInfo");
    EXPECT_FALSE(info.gameObject()->activeInHierarchy());
}

TEST_F(CharacterScreenTest, ThePowerUpWindowSellsThePowerUpsAndKeepsOneDoublerAtMost) {
    OpenScreen();
    ASSERT_TRUE(Inventory().Give(Assets::DIAMOND_CURRENCY_ITEM_ID, 7));
    Tap("Items");
    auto* window = Menu().GetMenu<ItemsWindow>();
    ASSERT_NE(window, nullptr) << TopName();
    ASSERT_EQ(window->items.size(), 4u);
    ItemsItem& big = *window->items[0];
    ItemsItem& buff = *window->items[3];
    // One frame passes before the price and count labels are read.
    Step();
    EXPECT_EQ(big.price->text, "1");
    EXPECT_EQ(big.count->text, "1") << "the power-up a new player starts with";

    // Calls the window's purchase method with the item's button, which is how the window tells the
    // items apart, instead of tapping.
    window->Buy(*big.button);
    window->Buy(*buff.button);
    EXPECT_EQ(big.count->text, "2");
    EXPECT_EQ(buff.count->text, "1");
    EXPECT_FALSE(buff.button->activeSelf()) << "a held doubler is not offered again";
    EXPECT_EQ(Inventory().GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID), 8);

    // Takes exactly the 8 gems that are left, so the next purchase has nothing to pay with.
    ASSERT_TRUE(Inventory().Take(Assets::DIAMOND_CURRENCY_ITEM_ID, 8));
    window->Buy(*big.button);
    EXPECT_EQ(TopName(), "NeedMoney") << "without gems the player is offered a way on";
    EXPECT_EQ(big.count->text, "2");
    // Closes the money window through its event, so that the tap on Close that follows acts on the
    // power-up window beneath.
    engine::Events::Raise(GameEvents::ON_CLOSE_NEED_MONEY_WINDOW);
    Tap("Close");
    EXPECT_EQ(TopName(), "CharacterScreen");
}

TEST_F(CharacterScreenTest, WithOnlyTheFirstSkinThePickerStaysHiddenAndOpeningEquipsIt) {
    // Makes sure the skin is not equipped beforehand, so that the check after opening proves the
    // screen did it.
    ASSERT_FALSE(Inventory().IsEquipped(Assets::SKIN_FISH1_1_ITEM_ID));

    OpenScreen();

    EXPECT_TRUE(Inventory().IsEquipped(Assets::SKIN_FISH1_1_ITEM_ID));
    EXPECT_FALSE(Shown(Screen()->skinGO));
    const CharacterItem& first = *Fish(0);
    ASSERT_EQ(first.skins.size(), 6u);
    EXPECT_EQ(App::CurrentCustomSkin, first.skins[0].material);
    for (int fish : {1, 2}) {
        SCOPED_TRACE(fish);
        ShowNextFish();
        // A fish without skins has to clear the shared value, or the first fish's colour would
        // carry over to it.
        EXPECT_FALSE(App::CurrentCustomSkin.has_value());
        EXPECT_TRUE(Fish(fish)->skins.empty());
    }
    Tap("PrevFish");
    Tap("PrevFish");
    // Coming back to the first fish must restore the equipped skin without the player choosing it
    // again.
    EXPECT_EQ(App::CurrentCustomSkin, first.skins[0].material);
}

TEST_F(CharacterScreenTest, ChoosingTheSecondOfTwoOwnedSkinsEquipsItInsteadOfTheFirst) {
    ASSERT_TRUE(Inventory().Give(Assets::SKIN_FISH1_2_ITEM_ID, 1));
    OpenScreen();
    ASSERT_TRUE(Shown(Screen()->skinGO));
    const CharacterItem& first = *Fish(0);
    for (std::size_t i = 0; i < first.skins.size(); ++i) {
        // The first two colours are owned, so indexes 0 and 1 must show and 2 to 5 must stay
        // hidden.
        EXPECT_EQ(Shown(first.skins[i].go), i < 2) << "only owned colours show, colour " << i;
    }

    Tap("Color2");

    EXPECT_TRUE(Inventory().IsEquipped(Assets::SKIN_FISH1_2_ITEM_ID));
    EXPECT_FALSE(Inventory().IsEquipped(Assets::SKIN_FISH1_1_ITEM_ID));
    EXPECT_EQ(App::CurrentCustomSkin, first.skins[1].material);
    // The size is asserted first because index 1 is read next. Slot 0 holds the body and slot 1
    // the chosen colour drawn over it.
    ASSERT_EQ(first.smr->materials.size(), 2u);
    EXPECT_EQ(first.smr->materials[1], first.skins[1].material);
    EXPECT_NE(first.smr->materials[0], first.skins[1].material) << "the body stays underneath";
    ASSERT_TRUE(Shown(Screen()->skinColorBorder));
    // The border marks the choice by becoming a child of the chosen colour's object, so the test
    // compares parents and not positions.
    EXPECT_EQ(Screen()->skinColorBorder->transform().parent(), &first.skins[1].go->transform());
}

}  // namespace
}  // namespace gillwick
