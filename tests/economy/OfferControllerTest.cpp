/*
 * Checks which finished levels raise an offer for a fish colour and that each offer is raised
 * once. A real controller is asked after each level, and a listener collects the events it sends,
 * so the tests compare exactly what an offer window would receive. ProgressManager is then read
 * back to see which offers were marked as shown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "economy/OfferController.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "platform/Inventory.h"

namespace gillwick::test {
namespace {

// Keeps the offers in the order they arrive, which the comparison with the expected list relies
// on.
struct OffersHeard {
    std::vector<GameEvents::TextPair> offers;
    void Heard(const GameEvents::TextPair& offer) { offers.push_back(offer); }
};

class OfferControllerTest : public GameFixture {
  protected:
    void SetUp() override {
        StartGame();
        controller = &engine::GameObject::Create("MenuController")->AddComponent<OfferController>();
        engine::Events::Add(GameEvents::CREATE_SKIN_OFFER_WINDOW, &heard, &OffersHeard::Heard);
    }
    void TearDown() override {
        // The event was given the address of heard, which dies with this test object, so the
        // listener has to be removed here.
        engine::Events::Remove(GameEvents::CREATE_SKIN_OFFER_WINDOW, &heard, &OffersHeard::Heard);
        GameFixture::TearDown();
    }

    OfferController* controller = nullptr;
    OffersHeard heard;
};

TEST_F(OfferControllerTest, TheOddLevelsFromTheThirdToTheEleventhOfferEachTheirColourOnce) {
    // Each key joins world and level, both counted from 0, so 0_2 is the third level of the first
    // world.
    const std::vector<GameEvents::TextPair> expected = {{"0_2", "skin_fish1_2_item_id"},
                                                        {"0_4", "skin_fish1_3_item_id"},
                                                        {"0_6", "skin_fish1_4_item_id"},
                                                        {"0_8", "skin_fish1_5_item_id"},
                                                        {"0_10", "skin_fish1_6_item_id"}};
    // The second round finishes the same levels again, so an offer raised twice would make the
    // list too long.
    for (int round = 0; round < 2; ++round) {
        for (int world = 0; world < 2; ++world) {
            for (int level = 0; level < 15; ++level) {
                controller->TryToShowOfferOnComplete(std::to_string(world), std::to_string(level));
            }
        }
    }
    EXPECT_EQ(heard.offers, expected) << "once each, also when the first offer went unanswered; "
                                         "never in the second world";
    for (const auto& [key, skin] : expected) {
        EXPECT_TRUE(ProgressManager::IsSkinOfferShowed(key)) << key;
    }
}

TEST_F(OfferControllerTest, AnOwnedColourIsNotOfferedAndItsOfferWaitsUnmarked) {
    // This is the colour that level 0_4 offers, so owning it must silence the one call below.
    ASSERT_TRUE(platform::Inventory::Current().Give(Assets::SKIN_FISH1_3_ITEM_ID, 1));

    controller->TryToShowOfferOnComplete("0", "4");

    EXPECT_TRUE(heard.offers.empty());
    EXPECT_FALSE(ProgressManager::IsSkinOfferShowed("0_4"));
}

}  // namespace
}  // namespace gillwick::test
