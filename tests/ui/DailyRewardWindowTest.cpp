/*
 * Checks the daily reward calendar straight from its registered template, with no frame stepped.
 * The fixture instantiates the window under a holder, and the tests read its public parts: the day
 * objects, the tick objects in `taken`, and the `current` marker. One test reads the gifts as
 * built. The other drives SetCurrentDay and compares the marker's place and the ticks after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/WindowCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "support/EngineTest.h"
#include "ui/DailyReward.h"
#include "ui/MenuController.h"

namespace gillwick {
namespace {

// The calendar as its template makes it, under a switched-off holder so that it does not wake.
class DailyRewardWindowTest : public testing_support::EngineTest {
  protected:
    // The holder is switched off before the window is instantiated under it; the other way round,
    // the window would wake during Instantiate.
    DailyRewardWindowTest() {
        content::WindowCatalogue::Register();
        holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        window = engine::Object::Instantiate(engine::Resources::Load(MenuController::DAILY_REWARD),
                                             &holder->transform())
                     ->GetComponent<DailyReward>();
    }

    // Reads each tick's own switch, because under the inactive holder nothing counts as active in
    // the hierarchy.
    std::vector<bool> Ticks() const {
        std::vector<bool> shown;
        for (const engine::GameObject* tick : window->taken) {
            shown.push_back(tick->activeSelf());
        }
        return shown;
    }
    engine::Vec2 MarkerAt() const { return window->current->transform().localPosition().XY(); }
    engine::Vec2 DayAt(int i) const {
        return window->days[static_cast<std::size_t>(i)]->transform().localPosition().XY();
    }

    engine::GameObject* holder = nullptr;
    DailyReward* window = nullptr;
};

TEST_F(DailyRewardWindowTest, EachDayShowsItsGift) {
    ASSERT_NE(window, nullptr);
    const struct {
        const char* amount;
        const char* art;
    } gifts[] = {{"100", "ui/icon_coin.svg"},
                 {"500", "ui/icon_coin.svg"},
                 {"1000", "ui/icon_coin.svg"},
                 {"3", "ui/icon_gem.svg"},
                 {"5", "ui/icon_gem.svg"}};
    for (int i = 0; i < DailyReward::DAYS; ++i) {
        SCOPED_TRACE(i);
        engine::Transform& day = window->days[static_cast<std::size_t>(i)]->transform();
        EXPECT_EQ(day.Find("Amount")->gameObject()->GetComponent<engine::TextMesh>()->text,
                  gifts[i].amount);
        EXPECT_EQ(day.Find("Gift")->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite(),
                  gifts[i].art);
        if (i > 0) {
            EXPECT_GT(DayAt(i).x, DayAt(i - 1).x) << "the days run left to right";
        }
    }
    EXPECT_EQ(Ticks(), std::vector<bool>(DailyReward::DAYS, false));
}

TEST_F(DailyRewardWindowTest, TodayIsMarkedAndTheDaysBeforeAreTicked) {
    const float markerZ = window->current->transform().localPosition().z;
    window->SetCurrentDay(3);
    EXPECT_EQ(MarkerAt(), DayAt(3));
    EXPECT_EQ(window->current->transform().localPosition().z, markerZ) << "it keeps its own z";
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, false, false}));

    // These are the nearest values outside 0..4. Both must leave the state of day 3 as it was:
    // marker on day 3, ticks on days 0, 1 and 2.
    for (int outside : {-1, 5}) {
        SCOPED_TRACE(outside);
        window->SetCurrentDay(outside);
        EXPECT_EQ(MarkerAt(), DayAt(3));
        EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, false, false}));
    }
    // Going back must also clear ticks already shown, here three of them, and not just add new
    // ones.
    window->SetCurrentDay(0);
    EXPECT_EQ(MarkerAt(), DayAt(0));
    EXPECT_EQ(Ticks(), std::vector<bool>(DailyReward::DAYS, false));
}

}  // namespace
}  // namespace gillwick
