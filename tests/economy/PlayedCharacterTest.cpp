/*
 * Checks which fish counts as the played one and how its upgrades reach the level. The fish chosen
 * on screen comes first, then the equipped one, then FISH1, and the upgrade levels are read for
 * that fish alone. Own and Equip prepare the inventory, and the tests own a fish before they equip
 * it. The last test carries the upgrades into a real player fish and combo controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/FishTemplates.h"
#include "core/App.h"
#include "core/GameFixture.h"
#include "economy/Assets.h"
#include "economy/CharacterItem.h"
#include "economy/PlayedCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "level/ComboController.h"
#include "level/MainFish.h"
#include "platform/Inventory.h"

namespace gillwick {
namespace {

using Asset = CharacterItem::Asset;

class PlayedCharacterTest : public test::GameFixture {
  protected:
    // EXPECT is used because an ASSERT returns from its function, which does not compile in a
    // constructor.
    PlayedCharacterTest() {
        StartGame();
        EXPECT_TRUE(Inventory().Give(Assets::GOLD_CURRENCY_ITEM_ID, 1000000));
    }

    static platform::Inventory& Inventory() { return platform::Inventory::Current(); }

    // Buys the fish with its stat goods, upgrades each stat so far, and plays it.
    static void Own(Asset fish, int speed, int combo, int ability) {
        // All four goods are given before the upgrades begin, so each stat good is owned when it
        // is upgraded. A failing ASSERT leaves only this helper: the calling test is marked as
        // failed but runs on.
        for (const std::string& good :
             {CharacterItem::FishGood(fish), CharacterItem::SpeedGood(fish),
              CharacterItem::ComboGood(fish), CharacterItem::AbilityGood(fish)}) {
            ASSERT_TRUE(Inventory().Give(good, 1)) << good;
        }
        const std::pair<std::string, int> upgrades[] = {
            {CharacterItem::SpeedGood(fish), speed},
            {CharacterItem::ComboGood(fish), combo},
            {CharacterItem::AbilityGood(fish), ability}};
        for (const auto& [good, levels] : upgrades) {
            // Each pass buys one upgrade step, so a level of 0 leaves the good as it was given.
            for (int i = 0; i < levels; ++i) {
                ASSERT_TRUE(Inventory().Upgrade(good)) << good;
            }
        }
    }
    static void Equip(Asset fish) { ASSERT_TRUE(Inventory().Equip(CharacterItem::FishGood(fish))); }
};

// Plain TEST, without the fixture, because the good names follow from the asset alone and need no
// running game.
TEST(CharacterItemTest, EachFishNamesItsOwnGoodsAndNoOtherAssetNamesAny) {
    // A value that is none of the three fish, used to reach the fallback of all four name
    // functions.
    CharacterItem::Asset outside = static_cast<Asset>(3);
    EXPECT_EQ(CharacterItem::FishGood(Asset::FISH2), Assets::FISH2_ITEM_ID);
    EXPECT_EQ(CharacterItem::SpeedGood(Asset::FISH3), Assets::SPEED_FISH3_ITEM_ID);
    EXPECT_EQ(CharacterItem::ComboGood(Asset::FISH1), Assets::COMBO_FISH1_ITEM_ID);
    EXPECT_EQ(CharacterItem::AbilityGood(Asset::FISH2), Assets::ABILITY_FISH2_ITEM_ID);
    for (const std::string& none :
         {CharacterItem::FishGood(outside), CharacterItem::SpeedGood(outside),
          CharacterItem::ComboGood(outside), CharacterItem::AbilityGood(outside)}) {
        EXPECT_EQ(none, "");
    }
}

TEST_F(PlayedCharacterTest, TheChosenFishIsPlayedElseTheEquippedOneElseTheFirst) {
    EXPECT_EQ(PlayedCharacter::Asset(), Asset::FISH1) << "nothing chosen, nothing equipped";

    Own(Asset::FISH3, 0, 0, 0);
    Equip(Asset::FISH3);
    EXPECT_EQ(PlayedCharacter::Asset(), Asset::FISH3) << "the fish played last time";

    engine::GameObject* carousel = engine::GameObject::Create("Carousel");
    auto& chosen = carousel->AddComponent<CharacterItem>();
    chosen.asset = Asset::FISH2;
    // FISH3 is still equipped at this point, and FISH2 was never given to the player. FISH2 being
    // played therefore shows that the choice beats the equipped fish and does not depend on
    // ownership.
    App::currentCharacter = &chosen;
    EXPECT_EQ(PlayedCharacter::Asset(), Asset::FISH2) << "the fish the fish screen settled on";
}

TEST_F(PlayedCharacterTest, OnlyThePlayedFishsUpgradesCount) {
    // Both fish are upgraded, to different levels, so reading the wrong one or adding the two up
    // would show.
    Own(Asset::FISH1, 4, 4, 4);
    Own(Asset::FISH2, 2, 1, 5);
    Equip(Asset::FISH2);
    EXPECT_EQ(PlayedCharacter::SpeedLevel(), 2);
    EXPECT_EQ(PlayedCharacter::ComboLevel(), 1);
    EXPECT_EQ(PlayedCharacter::AbilityLevel(), 5);
}

TEST_F(PlayedCharacterTest, TheLevelPlaysTheFishWithItsFasterSwimAndLongerCombo) {
    // The templates have to be registered before Resources::Load can find the fish below.
    content::FishTemplates::RegisterAll();
    App::speedBonus = 0.1f;
    Own(Asset::FISH3, 2, 2, 0);
    Equip(Asset::FISH3);

    engine::GameObject* player =
        engine::Object::Instantiate(engine::Resources::Load(content::FishTemplates::MAIN_FISH3));
    ASSERT_NE(player, nullptr);
    auto* fish = player->GetComponentInChildren<MainFish>(true);
    ASSERT_NE(fish, nullptr);
    // Read ahead of the Step, after which baseSpeed holds the raised value and only defaultSpeed
    // still holds this one.
    const float authored = fish->baseSpeed;
    engine::GameObject* controller = engine::GameObject::Create("Combo");
    // Inactive while comboCD is set, so the component wakes with 3.0 in place and works out its
    // bonus from that.
    controller->SetActive(false);
    auto& combo = controller->AddComponent<ComboController>();
    combo.comboCD = 3.0f;
    controller->SetActive(true);
    Step();

    EXPECT_FLOAT_EQ(fish->defaultSpeed, authored);
    // Two speed levels at a bonus of 0.1 make the 0.2. With the factor 1.5, an authored speed of
    // 10 would become 13.
    EXPECT_FLOAT_EQ(fish->baseSpeed, authored + authored * 0.2f * 1.5f);
    EXPECT_FLOAT_EQ(fish->speed, fish->baseSpeed);
    // Two combo levels lengthen the 3.0 by 0.4 of itself, to 4.2.
    EXPECT_FLOAT_EQ(combo.comboCD, 3.0f + 3.0f * 0.4f);
}

}  // namespace
}  // namespace gillwick
