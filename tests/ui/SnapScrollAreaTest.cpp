#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/VerticalLayout.h"
#include "ui/SnapScrollArea.h"

namespace {

using engine::GameObject;
using engine::UIAxis;
using engine::Vec2;
using engine::Vec3;
using gillwick::SnapScrollArea;
using Anchor = SnapScrollArea::SnapAnchor;
using Method = SnapScrollArea::SnapMethod;
using Phase = engine::TouchRouter::Phase;

// A strip laid out in fine interface units, 100 to a world unit, its top-left corner at world
// (6, 2). Its window is 100 units long and 40 across; it holds cards 40 square, 10 apart, so
// with the LeftOrTop anchor card i rests at offset 50 i. Five cards make 240 units of content,
// which scrolls 140.
class SnapScrollAreaTest : public testing_support::UiTest {
  protected:
    static constexpr float UNIT = 0.01f;
    static constexpr Vec3 ORIGIN{6.0f, 2.0f, 0.0f};

    SnapScrollArea& MakeStrip(UIAxis axis, int count = 5,
                              const std::function<void(SnapScrollArea&)>& configure = {},
                              bool withLayout = true) {
        bool row = axis == UIAxis::Horizontal;
        GameObject* object = GameObject::Create("Strip");
        // Built whole before it wakes, as a window template is.
        object->SetActive(false);
        object->transform().SetLocalPosition(ORIGIN);
        object->transform().SetLocalScale({UNIT, UNIT, 1.0f});
        auto& window = object->AddComponent<engine::TouchCollider>();
        window.center = row ? Vec2{50.0f, -20.0f} : Vec2{20.0f, -50.0f};
        window.size = row ? Vec2{100.0f, 40.0f} : Vec2{40.0f, 100.0f};
        auto& area = object->AddComponent<SnapScrollArea>();
        area.axis = axis;
        area.snapAnchor = Anchor::LeftOrTop;
        area.SetVisibleLength(100.0f);
        GameObject* content = GameObject::Create("Content", &object->transform());
        engine::Layout& layout =
            row ? static_cast<engine::Layout&>(content->AddComponent<engine::HorizontalLayout>())
                : content->AddComponent<engine::VerticalLayout>();
        layout.spacing = 10.0f;
        for (int i = 0; i < count; ++i) {
            engine::TouchItem& card = MakeItem("Card" + std::to_string(i), {0.0f, 0.0f, -1.0f},
                                               {40.0f, 40.0f}, &content->transform());
            auto& item = card.gameObject()->AddComponent<engine::LayoutItem>();
            item.SetSize({40.0f, 40.0f});
            // Off-centre, so that resting places come from the cards' edges, not their origins.
            item.SetPivot({0.25f, 0.75f});
            card.GetComponent<engine::TouchCollider>()->center = {10.0f, -10.0f};
            card.onClick = [this, i](engine::TouchItem&) { clicked.push_back(i); };
            cards.push_back(card.gameObject());
        }
        area.content = content;
        if (withLayout) {
            area.SetContentLayout(&layout);
        } else {
            area.SetContentLength(240.0f);
        }
        area.OnSnap.Add(
            [this](SnapScrollArea& snapped) { snaps.push_back(snapped.snappedUILayoutItemIndex); });
        if (configure) {
            configure(area);
        }
        object->SetActive(true);
        Step();
        return area;
    }

    Vec2 World(Vec2 local) const { return {ORIGIN.x + local.x * UNIT, ORIGIN.y + local.y * UNIT}; }

    // Presses on the card at the start of the window and moves the finger along the axis by
    // `travel` interface units over ten frames.
    void Drag(const SnapScrollArea& area, float travel) {
        Vec2 from{20.0f, -20.0f};
        Vec2 along = area.axis == UIAxis::Horizontal ? Vec2{1.0f, 0.0f} : Vec2{0.0f, 1.0f};
        Finger(Phase::Began, World(from));
        for (int i = 1; i <= 10; ++i) {
            lastFinger = World(from + along * (travel * static_cast<float>(i) / 10.0f));
            Finger(Phase::Moved, lastFinger);
            Step();
        }
    }
    void Lift() {
        Finger(Phase::Ended, lastFinger);
        Step(60);
    }

    float Scale(int card) const { return cards[card]->transform().localScale().x; }

    std::vector<GameObject*> cards;
    std::vector<int> clicked;
    std::vector<int> snaps;
    Vec2 lastFinger;
};

struct ClosestCase {
    const char* name;
    UIAxis axis;
    float travel;      // of the finger, along the axis
    float heldOffset;  // while the finger is down
    int restIndex;
};

class ClosestItemTest : public SnapScrollAreaTest,
                        public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestItemTest, TheLiftRestsOnTheItemNearestToWhereTheDragLeftTheContent) {
    const ClosestCase& param = GetParam();
    SnapScrollArea& area = MakeStrip(param.axis);
    Drag(area, param.travel);
    EXPECT_TRUE(area.swiping());
    EXPECT_NEAR(area.ContentOffset(), param.heldOffset, 0.02f);
    Lift();
    EXPECT_EQ(area.snappedUILayoutItemIndex, param.restIndex);
    EXPECT_EQ(snaps, std::vector<int>{param.restIndex}) << "told once, at the lift";
    EXPECT_FLOAT_EQ(area.ContentOffset(), 50.0f * static_cast<float>(param.restIndex));
    EXPECT_FALSE(area.isSnapInProgress());
    EXPECT_TRUE(clicked.empty()) << "a swipe never taps the card it started on";
}

// Along x the content follows 3 % of the finger: 800 units of travel take it 24 units on,
// still nearer card 0 (at 0) than card 1 (at 50); 900 take it 27, nearer card 1. Past either
// end it is held back by half its overshoot divided by the window's length (0.5 % of it here),
// and after the lift it still rests on the nearest card, even when that shows the last card
// beyond the end.
INSTANTIATE_TEST_SUITE_P(
    SnapScrollArea, ClosestItemTest,
    ::testing::Values(ClosestCase{"XShortOfHalfway", UIAxis::Horizontal, -800.0f, 24.0f, 0},
                      ClosestCase{"XPastHalfway", UIAxis::Horizontal, -900.0f, 27.0f, 1},
                      ClosestCase{"XBeforeTheStart", UIAxis::Horizontal, 200.0f, -5.97f, 0},
                      ClosestCase{"YPastHalfway", UIAxis::Vertical, 27.0f, 27.0f, 1},
                      ClosestCase{"YTwoCardsOn", UIAxis::Vertical, 80.0f, 80.0f, 2},
                      ClosestCase{"YBeforeTheStart", UIAxis::Vertical, -40.0f, -39.8f, 0},
                      ClosestCase{"YPastTheEnd", UIAxis::Vertical, 200.0f, 199.7f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct NextPreviousCase {
    const char* name;
    UIAxis axis;
    float travel;
    bool swipes;
    int restIndex;
};

class NextPreviousTest : public SnapScrollAreaTest,
                         public ::testing::WithParamInterface<NextPreviousCase> {};

TEST_P(NextPreviousTest, AnyDragMovesOneItemAndTooShortATravelIsATap) {
    const NextPreviousCase& param = GetParam();
    SnapScrollArea& area = MakeStrip(
        param.axis, 5, [](SnapScrollArea& strip) { strip.snapMethod = Method::NextPreviousItem; });
    area.GoToUILayoutItemIndex(1);
    Step(60);
    ASSERT_FLOAT_EQ(area.ContentOffset(), 50.0f);

    Drag(area, param.travel);
    EXPECT_EQ(area.swiping(), param.swipes);
    Lift();
    EXPECT_EQ(area.snappedUILayoutItemIndex, param.restIndex);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 50.0f * static_cast<float>(param.restIndex));
    EXPECT_EQ(area.snappedOldUILayoutItemIndex(), param.restIndex);
    if (param.swipes) {
        EXPECT_EQ(snaps, std::vector<int>{param.restIndex});
        EXPECT_TRUE(clicked.empty());
    } else {
        EXPECT_TRUE(snaps.empty());
        EXPECT_EQ(clicked, std::vector<int>{1}) << "the card under the finger was tapped";
    }
}

// Dragging the whole screen along y would pass three cards, yet the strip goes one on. A swipe
// starts once the content would follow by more than 0.02 units: along x 0.6 units of finger
// travel make 0.018, 0.7 make 0.021. A swipe that moved less than a thousandth of the window
// stays on its card.
INSTANTIATE_TEST_SUITE_P(
    SnapScrollArea, NextPreviousTest,
    ::testing::Values(NextPreviousCase{"XFarLeft", UIAxis::Horizontal, -900.0f, true, 2},
                      NextPreviousCase{"XRight", UIAxis::Horizontal, 200.0f, true, 0},
                      NextPreviousCase{"YFarUp", UIAxis::Vertical, 200.0f, true, 2},
                      NextPreviousCase{"YFarDownPastTheStart", UIAxis::Vertical, -150.0f, true, 0},
                      NextPreviousCase{"XTooShortToMoveOn", UIAxis::Horizontal, -3.0f, true, 1},
                      NextPreviousCase{"XJustASwipe", UIAxis::Horizontal, -0.7f, true, 1},
                      NextPreviousCase{"XTapLeft", UIAxis::Horizontal, -0.6f, false, 1},
                      NextPreviousCase{"XTapRight", UIAxis::Horizontal, 0.6f, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoToCase {
    const char* name;
    UIAxis axis;
    Anchor anchor;
    int asked;
    int restIndex;
    float restOffset;
};

class GoToTest : public SnapScrollAreaTest, public ::testing::WithParamInterface<GoToCase> {};

TEST_P(GoToTest, GlidesToTheClampedItemAtTheAnchorWithoutTellingAnyone) {
    const GoToCase& param = GetParam();
    SnapScrollArea& area = MakeStrip(param.axis, 3, [&](SnapScrollArea& strip) {
        strip.snapAnchor = param.anchor;
        strip.snapMethod = Method::NextPreviousItem;
    });
    area.GoToUILayoutItemIndex(param.asked);
    EXPECT_EQ(area.snappedUILayoutItemIndex, param.restIndex);
    EXPECT_FLOAT_EQ(area.snapContentDestLocalPos(), param.restOffset);
    Step(2);
    EXPECT_TRUE(area.isSnapInProgress());
    Step(60);
    EXPECT_FALSE(area.isSnapInProgress());
    EXPECT_FLOAT_EQ(area.ContentOffset(), param.restOffset);
    EXPECT_EQ(area.snappedOldUILayoutItemIndex(), param.restIndex);
    EXPECT_TRUE(snaps.empty()) << "the caller refreshes what it shows itself";
    EXPECT_EQ(runtime.routines().runningCount(), 0u) << "nothing runs while the strip rests";
}

// Three cards make 140 units of content, which scroll 40; a card shown in the middle or at the
// far side of the window may need the content beyond either end.
INSTANTIATE_TEST_SUITE_P(
    SnapScrollArea, GoToTest,
    ::testing::Values(
        GoToCase{"XLeftOne", UIAxis::Horizontal, Anchor::LeftOrTop, 1, 1, 50.0f},
        GoToCase{"XMiddleTooFar", UIAxis::Horizontal, Anchor::Middle, 99, 2, 70.0f},
        GoToCase{"XRightBelowZero", UIAxis::Horizontal, Anchor::RightOrBottom, -1, 0, -60.0f},
        GoToCase{"YTopTwo", UIAxis::Vertical, Anchor::LeftOrTop, 2, 2, 100.0f},
        GoToCase{"YMiddleBelowZero", UIAxis::Vertical, Anchor::Middle, -1, 0, -30.0f},
        GoToCase{"YBottomTooFar", UIAxis::Vertical, Anchor::RightOrBottom, 99, 2, 40.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapScrollAreaTest, TheRestingCardIsShownLargerAndTheOneItLeftGoesBack) {
    SnapScrollArea& area = MakeStrip(UIAxis::Horizontal, 5, [](SnapScrollArea& strip) {
        strip.snapMethod = Method::NextPreviousItem;
        strip.scaleSelected = 1.2f;
    });
    EXPECT_FLOAT_EQ(Scale(0), 1.2f) << "the first resting card is large from the start";
    EXPECT_FLOAT_EQ(Scale(1), 1.0f);

    Drag(area, -900.0f);
    Finger(Phase::Ended, lastFinger);
    Step(2);
    // Mid-glide one grows while the other shrinks.
    EXPECT_GT(Scale(1), 1.01f);
    EXPECT_LT(Scale(1), 1.19f);
    EXPECT_NEAR(Scale(0) + Scale(1), 2.2f, 1e-4f);
    Step(60);
    EXPECT_FLOAT_EQ(Scale(1), 1.2f);
    EXPECT_FLOAT_EQ(cards[1]->transform().localScale().y, 1.2f) << "a uniform scale";
    EXPECT_FLOAT_EQ(Scale(0), 1.0f);

    // A glide cut short by another leaves no card part-way.
    area.GoToUILayoutItemIndex(4);
    Step(2);
    ASSERT_GT(Scale(4), 1.0f);
    area.GoToUILayoutItemIndex(0);
    Step(60);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Scale(i), i == 0 ? 1.2f : 1.0f) << "card " << i;
    }
}

TEST_F(SnapScrollAreaTest, AGlideAskedForWhileHiddenRunsOnceShown) {
    SnapScrollArea& area = MakeStrip(UIAxis::Vertical);
    area.gameObject()->SetActive(false);
    area.GoToUILayoutItemIndex(2);
    Step(10);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 0.0f);
    area.gameObject()->SetActive(true);
    Step(60);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 100.0f);
    EXPECT_EQ(area.snappedOldUILayoutItemIndex(), 2);
}

TEST_F(SnapScrollAreaTest, TheWheelStepsOneItemAndSaysSo) {
    SnapScrollArea& area = MakeStrip(UIAxis::Horizontal);
    Vec2 overCard = Pixel(World({20.0f, -20.0f}));
    router.ScrollWheel(overCard, -1.0f);
    Step(60);
    EXPECT_EQ(area.snappedUILayoutItemIndex, 1);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 50.0f);
    router.ScrollWheel(overCard, 1.0f);
    router.ScrollWheel(overCard, 1.0f);
    Step(60);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 0.0f) << "no item before the first";
    EXPECT_EQ(snaps, (std::vector<int>{1, 0, 0}));
}

TEST_F(SnapScrollAreaTest, WithoutAContentLayoutItSaysSoOnceAndScrollsFreely) {
    const std::string said = "Allow snap disabled : Content LayoutContainer is null.";
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::Log::Level level, std::string_view text) {
        lines.emplace_back(text);
        if (level == engine::Log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    SnapScrollArea& area = MakeStrip(UIAxis::Vertical, 5, {}, false);
    area.gameObject()->SetActive(false);
    area.gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), said), 1);
    EXPECT_FALSE(area.allowSnap);

    // Held still before the lift, the content keeps no momentum and stays where it was left,
    // between two cards.
    Drag(area, 27.0f);
    Step(10);
    Lift();
    EXPECT_NEAR(area.ContentOffset(), 27.0f, 0.05f);
    EXPECT_EQ(area.snappedUILayoutItemIndex, 0);
    EXPECT_TRUE(snaps.empty());

    area.GoToUILayoutItemIndex(1);
    Step(60);
    EXPECT_NEAR(area.ContentOffset(), 27.0f, 0.05f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Strip' cannot go to item 1"), std::string::npos) << errors[0];
}

// Keys and pads: along the strip the focus moves on by one card, as a swipe does, and a card
// that takes the focus from elsewhere brings the strip to rest on it.
TEST_F(SnapScrollAreaTest, TheFocusMovesTheStripOnByOneCard) {
    SnapScrollArea& area = MakeStrip(UIAxis::Horizontal);
    auto& focus = runtime.Service<engine::FocusNavigator>();
    focus.SetScope(area.gameObject());
    ASSERT_TRUE(focus.Focus(*cards[0]->GetComponent<engine::TouchItem>()));

    EXPECT_TRUE(focus.Move(engine::FocusNavigator::Direction::Right));
    Step(60);
    EXPECT_EQ(focus.Focused()->gameObject(), cards[1]);
    EXPECT_EQ(area.snappedUILayoutItemIndex, 1);
    EXPECT_NEAR(area.ContentOffset(), 50.0f, 0.05f);
    EXPECT_EQ(snaps, std::vector<int>{1}) << "the screen hears of it as of a swipe";

    EXPECT_TRUE(focus.Move(engine::FocusNavigator::Direction::Left));
    Step(60);
    EXPECT_EQ(focus.Focused()->gameObject(), cards[0]);
    EXPECT_NEAR(area.ContentOffset(), 0.0f, 0.05f);

    ASSERT_TRUE(focus.Focus(*cards[3]->GetComponent<engine::TouchItem>()));
    Step(60);
    EXPECT_EQ(area.snappedUILayoutItemIndex, 3);
    EXPECT_NEAR(area.ContentOffset(), 150.0f, 0.05f);
    EXPECT_EQ(snaps, (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(clicked.empty()) << "moving the focus presses nothing";
}

// A row of controls on one card (the colours of a fish) is walked before the strip moves on.
TEST_F(SnapScrollAreaTest, TheFocusWalksACardsOwnRowBeforeMovingOn) {
    SnapScrollArea& area = MakeStrip(UIAxis::Horizontal);
    engine::TouchItem& dot =
        MakeItem("Dot", {30.0f, -30.0f, -1.0f}, {8.0f, 8.0f}, &cards[0]->transform());
    Step();
    auto& focus = runtime.Service<engine::FocusNavigator>();
    focus.SetScope(area.gameObject());
    ASSERT_TRUE(focus.Focus(*cards[0]->GetComponent<engine::TouchItem>()));

    EXPECT_TRUE(focus.Move(engine::FocusNavigator::Direction::Right));
    EXPECT_EQ(focus.Focused(), &dot);
    EXPECT_EQ(area.snappedUILayoutItemIndex, 0);
    EXPECT_TRUE(focus.Move(engine::FocusNavigator::Direction::Right));
    EXPECT_EQ(focus.Focused()->gameObject(), cards[1]);
    EXPECT_EQ(area.snappedUILayoutItemIndex, 1);
}

}  // namespace
