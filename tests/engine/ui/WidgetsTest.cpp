/*
 * Checks the interface widgets from the outside: values and finger events go in, and the tests
 * read back the renderer, transform, callback count or error list they should have changed.
 * Fingers are given in world units, turned into pixels by the fixture and fed to the touch router,
 * so hit testing and press handling take part in the slider, toggle and scrolling tests. Layouts,
 * anchors and glides do their work during a frame, so those tests set everything up, call Step and
 * then compare. The scrolling tests share one strip of cards, whose sizes give the numbers they
 * expect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/CameraAnchor.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadialSprite.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITime.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/VerticalLayout.h"

namespace {

using engine::CameraAnchor;
using engine::FillMethod;
using engine::GameObject;
using engine::Layout;
using engine::LayoutItem;
using engine::ScrollArea;
using engine::SpriteRenderer;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
using Phase = engine::TouchRouter::Phase;

// Adds nothing to UiTest; it names the suite and is the base that the parameterised fixtures below
// combine with their row type.
class WidgetsTest : public testing_support::UiTest {};

// One amount handed to both widgets, and the amount that their getters and their renderers must
// then agree on.
struct FillCase {
    float given;
    float shown;
};

class FillTest : public WidgetsTest, public ::testing::WithParamInterface<FillCase> {};

// Getter and renderer are both checked, because a widget that clamped just one of them would
// report one amount and draw another. With 1.7 given, both must say 1; with -0.5, both must say 0;
// 0.333 passes through unchanged.
TEST_P(FillTest, BarsAndSweepsShowTheirClampedAmountOnTheRenderer) {
    // The bar is added before the renderer it fills, the reverse of the order in the next test.
    // Together the two tests show that a bar finds its renderer either way round.
    GameObject* barObject = GameObject::Create("Bar");
    auto& bar = barObject->AddComponent<engine::ProgressBar>();
    auto& barRenderer = barObject->AddComponent<SpriteRenderer>();
    // The sweep drives a renderer on another object, as the cover of a power-up button does.
    auto& coverRenderer = GameObject::Create("Cover")->AddComponent<SpriteRenderer>();
    auto& sweep = GameObject::Create("Dial")->AddComponent<engine::RadialSprite>();
    // The sweep's own object has no renderer, so without this assignment it would have nothing to
    // fill and would report an error, as the object named Empty does in the next test.
    sweep.sprite = &coverRenderer;

    bar.SetValue(GetParam().given);
    sweep.SetVisibleAmount(GetParam().given);
    Step();

    EXPECT_EQ(barRenderer.fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(barRenderer.fillAmount, GetParam().shown);
    EXPECT_FLOAT_EQ(bar.value(), GetParam().shown);
    EXPECT_EQ(coverRenderer.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(coverRenderer.fillAmount, GetParam().shown);
    EXPECT_FLOAT_EQ(sweep.visibleAmount(), GetParam().shown);
    EXPECT_TRUE(errors.empty()) << "the order the parts were added in does not matter";
}

INSTANTIATE_TEST_SUITE_P(Amounts, FillTest,
                         ::testing::Values(FillCase{-0.5f, 0.0f}, FillCase{0.0f, 0.0f},
                                           FillCase{0.333f, 0.333f}, FillCase{1.7f, 1.0f}));

// NaN compares false with everything, so limits tested by comparison don't reliably catch it. The
// bar has to refuse it outright: the 0.5 set before stays on the renderer, and a single error
// names the object, so that the faulty bar can be found in a scene with many.
TEST_F(WidgetsTest, ABarRefusesNotANumberAndSaysWhichBar) {
    GameObject* object = GameObject::Create("Hungry");
    auto& renderer = object->AddComponent<SpriteRenderer>();
    auto& bar = object->AddComponent<engine::ProgressBar>();
    bar.SetValue(0.5f);
    bar.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(renderer.fillAmount, 0.5f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Hungry'"), std::string::npos) << errors[0];

    // A sweep with neither a sprite assigned nor a renderer on its own object reports that once
    // the frame runs. The count rises from 1 to 2, so the earlier refusal isn't reported a second
    // time.
    GameObject::Create("Empty")->AddComponent<engine::RadialSprite>();
    Step();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("'Empty' has no sprite renderer"), std::string::npos) << errors[1];
}

// The value is the finger's share of the track: the press at world x 2 is 3 units along a track of
// 4 that starts at -1, giving 0.75, and x 0 gives 0.25. Scale and position of the object both
// enter into this, which is why the slider is enlarged and moved off the origin.
TEST_F(WidgetsTest, SliderFollowsTheFingerAlongItsTrack) {
    // The track runs from local -1 to 1; doubled in size and moved, from world -1 to 3.
    auto& slider = MakeItem<engine::Slider>("Sound", {1.0f, 0.0f, 0.0f}, {2.0f, 0.5f});
    slider.transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* thumb = GameObject::Create("Thumb", slider.transform());
    thumb->transform().SetLocalPosition({0.0f, 0.1f, -0.5f});
    slider.thumb = thumb;
    std::vector<float> reported;
    slider.onChange = [&](engine::Slider& changed) { reported.push_back(changed.value()); };

    Finger(Phase::Began, {2.0f, 0.2f});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f) << "a press jumps to the finger";
    // At y 3 the finger is far outside the box, yet the slider still follows: the press belongs to
    // it until the lift.
    Finger(Phase::Moved, {0.0f, 3.0f});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f) << "only the position along the track counts";
    Finger(Phase::Moved, {9.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    // Moving from 9 to 9.5 leaves the clamped value at 1, so nothing is reported for it. The lift
    // at -7 does count as a position and takes the value to 0, which makes four reports for five
    // finger events.
    Finger(Phase::Moved, {9.5f, 0.0f});
    Finger(Phase::Ended, {-7.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(reported, (std::vector<float>{0.75f, 0.25f, 1.0f, 0.0f})) << "once per change";

    slider.SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    // SetValue(1.5) has added the fifth report; this call must add none, but it still has to move
    // the thumb. At 0.5 the thumb belongs in the middle of the local track from -1 to 1, hence the
    // x of 0 checked below.
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(reported.size(), 5u);
    Vec3 placed = thumb->transform().localPosition();
    EXPECT_FLOAT_EQ(placed.x, 0.0f);
    EXPECT_FLOAT_EQ(placed.y, 0.1f) << "the thumb keeps its height and depth";
    EXPECT_FLOAT_EQ(placed.z, -0.5f);
}

TEST_F(WidgetsTest, ToggleFlipsOnClicksOnly) {
    auto& toggle = MakeItem<engine::Toggle>("Consent", {0.0f, 0.0f, 0.0f});
    GameObject* on = GameObject::Create("On", toggle.transform());
    GameObject* off = GameObject::Create("Off", toggle.transform());
    toggle.onState = on;
    toggle.offState = off;
    int changes = 0;
    toggle.onChange = [&](engine::Toggle&) { ++changes; };
    // Puts the toggle into a known state without raising onChange, so the counter starts at 0. The
    // two state objects must follow even on this silent path.
    toggle.SetOnWithoutNotify(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    Finger(Phase::Began, {0.0f, 0.0f});
    Finger(Phase::Ended, {0.0f, 0.0f});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(changes, 1);

    // A drag is no click.
    Finger(Phase::Began, {0.0f, 0.0f});
    // The box reaches 0.5 to each side, so at 0.45 the finger is still on the toggle, and it lifts
    // where it began. What spoils the click is the distance travelled during the press, not
    // leaving the control.
    Finger(Phase::Moved, {0.45f, 0.0f});
    Finger(Phase::Ended, {0.0f, 0.0f});
    EXPECT_TRUE(toggle.isOn());

    toggle.SetOn(true);
    // The count of 1 also covers the drag above: had it flipped the toggle or called back, the
    // total would be higher.
    EXPECT_EQ(changes, 1) << "no change, no call";
    toggle.SetOn(false);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(off->activeSelf());
}

// One direction of stacking with its results: where the three children land, how large the content
// is with its padding, and where the third child moves once the second is hidden. Positions are
// measured from the list's origin at its top-left corner, so y runs downward into negative
// numbers.
struct LayoutCase {
    const char* name;
    bool row;
    std::vector<Vec2> positions;  // of the three children
    Vec2 content;
    Vec2 thirdAfterHidingSecond;
};

class LayoutTest : public WidgetsTest, public ::testing::WithParamInterface<LayoutCase> {};

// The same children go through a row and a column. Their sizes and pivots differ on purpose: a
// child's position is that of its pivot, so a layout that assumed centred children would misplace
// the second one.
TEST_P(LayoutTest, ChildrenStackInsideThePaddingAndCloseGaps) {
    const LayoutCase& param = GetParam();
    GameObject* list = GameObject::Create("List");
    // The cast gives the conditional a common type: the two layout classes are unrelated to each
    // other, and the second operand can then convert to the Layout reference.
    Layout& layout = param.row
                         ? static_cast<Layout&>(list->AddComponent<engine::HorizontalLayout>())
                         : list->AddComponent<engine::VerticalLayout>();
    // The order is left, right, top, bottom, as the rows show. In the row, the width is 0.5 + 1 +
    // 0.1 + 2 + 0.1 + 1 + 1.0 = 5.7, and the height is 0.25, the tallest child's 2, and 2.0 more,
    // together 4.25.
    layout.padding = {0.5f, 1.0f, 0.25f, 2.0f};
    layout.spacing = 0.1f;
    int arrangements = 0;
    // Counts the arrangements, so that the end of the test can tell a layout that rests from one
    // that recomputes the same positions in every frame.
    layout.contentChanged.Add([&](Layout&) { ++arrangements; });
    // A centred square, a wide bar hung from its top-left corner, a tall centred block.
    const Vec2 sizes[] = {{1.0f, 1.0f}, {2.0f, 0.5f}, {1.0f, 2.0f}};
    const Vec2 pivots[] = {{0.5f, 0.5f}, {0.0f, 1.0f}, {0.5f, 0.5f}};
    std::vector<GameObject*> children;
    for (int i = 0; i < 3; ++i) {
        GameObject* child = GameObject::Create("Item" + std::to_string(i), &list->transform());
        child->transform().SetLocalPosition({0.0f, 0.0f, -0.5f});
        auto& item = child->AddComponent<LayoutItem>();
        item.SetSize(sizes[i]);
        item.SetPivot(pivots[i]);
        children.push_back(child);
    }
    Step();

    for (int i = 0; i < 3; ++i) {
        Vec3 at = children[i]->transform().localPosition();
        EXPECT_NEAR(at.x, param.positions[i].x, 1e-5f) << "item " << i;
        EXPECT_NEAR(at.y, param.positions[i].y, 1e-5f) << "item " << i;
        EXPECT_FLOAT_EQ(at.z, -0.5f) << "items keep their depth";
    }
    EXPECT_NEAR(layout.contentSize().x, param.content.x, 1e-5f);
    EXPECT_NEAR(layout.contentSize().y, param.content.y, 1e-5f);

    // Hiding a child marks the layout dirty at once, but the children move in the next frame. In
    // the row the third child then takes the second's place: its left edge goes to 1.6 and its
    // centre to 2.1.
    children[1]->SetActive(false);
    EXPECT_TRUE(layout.dirty());
    Step();
    Vec3 third = children[2]->transform().localPosition();
    EXPECT_NEAR(third.x, param.thirdAfterHidingSecond.x, 1e-5f);
    EXPECT_NEAR(third.y, param.thirdAfterHidingSecond.y, 1e-5f);
    Step(3);
    EXPECT_EQ(arrangements, 2) << "a clean layout is not arranged again";
}

// In the column the second child hangs from its top edge at 0.25 + 1 + 0.1 = 1.35 below the
// origin. The third begins 0.5 + 0.1 further down at 1.95, and its centre is 1 below that, at
// 2.95.
INSTANTIATE_TEST_SUITE_P(
    Axes, LayoutTest,
    ::testing::Values(LayoutCase{"Row",
                                 true,
                                 {{1.0f, -0.75f}, {1.6f, -0.25f}, {4.2f, -1.25f}},
                                 {5.7f, 4.25f},
                                 {2.1f, -1.25f}},
                      LayoutCase{"Column",
                                 false,
                                 {{1.0f, -0.75f}, {0.5f, -1.35f}, {1.0f, -2.95f}},
                                 {3.5f, 5.95f},
                                 {1.0f, -2.35f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rests on whole multiples of the card pitch, as a carousel does.
class SnappingArea : public ScrollArea {
  public:
    float pitch = 2.0f;
    int rests = 0;

  protected:
    // Rounds to the nearest multiple of the pitch and leaves the velocity out of it. An offset of
    // 2.8 is 1.4 pitches, which rounds to 1 and rests at 2.0.
    std::optional<float> SnapOffset(float offset, float /*velocity*/) override {
        return std::round(offset / pitch) * pitch;
    }
    // Counts finished motions, so a test can see that a swipe and a glide each end exactly once.
    void OnMotionEnded() override { ++rests; }
};

// A horizontal strip 4 units wide and 2 high, its top-left corner at (-2, 2), holding five
// cards 1.5 wide, 0.5 apart: 9.5 units of content, so it scrolls 5.5 units.
class ScrollAreaTest : public WidgetsTest {
  protected:
    template <class Area = ScrollArea>
    Area& MakeStrip() {
        GameObject* object = GameObject::Create("Strip");
        object->transform().SetLocalPosition({-2.0f, 2.0f, 0.0f});
        auto& window = object->AddComponent<engine::TouchCollider>();
        // The collider's centre is relative to the strip's top-left corner. It puts the window
        // over world x -2 to 2 and y 0 to 2, so a finger at y 1 runs along its middle.
        window.center = {2.0f, -1.0f};
        window.size = {4.0f, 2.0f};
        auto& area = object->AddComponent<Area>();
        area.axis = engine::UIAxis::Horizontal;
        area.SetVisibleLength(4.0f);
        GameObject* content = GameObject::Create("Content", &object->transform());
        auto& layout = content->AddComponent<engine::HorizontalLayout>();
        layout.spacing = 0.5f;
        for (int i = 0; i < 5; ++i) {
            // The cards lie at z -1, nearer to the camera than the window's own collider, so a tap
            // over a card reaches the card. The layout sets their x and y afterwards and keeps
            // this depth.
            engine::TouchItem& card = MakeItem("Card" + std::to_string(i), {0.0f, 0.0f, -1.0f},
                                               {1.5f, 2.0f}, &content->transform());
            card.gameObject()->AddComponent<LayoutItem>().SetSize({1.5f, 2.0f});
            card.onClick = [this, i](engine::TouchItem&) { clickedCards.push_back(i); };
        }
        area.content = content;
        area.SetContentLayout(&layout);
        area.scrolled.Add([this](ScrollArea&) { ++scrolls; });
        // The area gets its content length from the layout, which has to arrange the cards first.
        // After this frame the range is known, and the scrolls counter is still 0, because taking
        // over the length isn't a scroll.
        Step();
        return area;
    }

    // Drags one frame at a time, from x0 to x1 at the strip's height.
    void Drag(float x0, float x1, int frames) {
        Finger(Phase::Began, {x0, 1.0f});
        for (int i = 1; i <= frames; ++i) {
            // The last move lands exactly on x1. A frame passes after each move because the speed
            // of the swipe comes from distance over time. The finger stays down: the caller reads
            // the held state and then sends the lift itself.
            Finger(Phase::Moved, {x0 + (x1 - x0) * static_cast<float>(i) / frames, 1.0f});
            Step();
        }
    }

    std::vector<int> clickedCards;
    int scrolls = 0;
};

TEST_F(ScrollAreaTest, FollowsItsLayoutAndClampsItsValue) {
    ScrollArea& area = MakeStrip();
    EXPECT_FLOAT_EQ(area.contentLength(), 9.5f);
    EXPECT_FLOAT_EQ(area.MaxOffset(), 5.5f);

    // A value is the share of the range, from 0 to 1, so 2.0 is cut to 1 and means the full offset
    // of 5.5. The notification is sent once, and the silent setter below leaves the count alone.
    area.SetValue(2.0f);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 5.5f);
    EXPECT_FLOAT_EQ(area.content->transform().localPosition().x, -5.5f) << "the content moves left";
    EXPECT_FLOAT_EQ(area.Value(), 1.0f);
    EXPECT_EQ(scrolls, 1);
    area.SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 2.75f);
    EXPECT_EQ(scrolls, 1);
    // A notch toward the player scrolls a tenth of the range on, even over a card.
    router.ScrollWheel(Pixel({-1.0f, 1.0f}), -1.0f);
    // A tenth of the range of 5.5 is 0.55, which takes the offset from 2.75 to 3.3.
    EXPECT_FLOAT_EQ(area.ContentOffset(), 3.3f);
    EXPECT_EQ(scrolls, 2);

    // Fewer cards: the content shrinks under the area, which brings it back within range.
    area.content->transform().GetChild(4)->gameObject()->SetActive(false);
    area.content->transform().GetChild(3)->gameObject()->SetActive(false);
    Step();
    // Three cards and two gaps measure 3 * 1.5 + 2 * 0.5 = 5.5 units, of which 4 are visible. The
    // offset of 3.3 is now out of range and has to come back to 1.5.
    EXPECT_FLOAT_EQ(area.MaxOffset(), 1.5f);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 1.5f);
}

struct EdgeCase {
    const char* name;
    float dragTo;      // finger x after pressing at x = 0
    float heldOffset;  // while the finger is down
    float restOffset;  // after the lift
};

class ScrollEdgeTest : public ScrollAreaTest, public ::testing::WithParamInterface<EdgeCase> {};

// Ten moves with the finger held show the resistance, and one second of frames after the lift
// shows the return. It must end exactly on the edge and with gliding over, although the time scale
// is 0 throughout.
TEST_P(ScrollEdgeTest, DraggedPastAnEndItResistsAndGoesBackAfterTheLift) {
    ScrollArea& area = MakeStrip();
    // The interface keeps moving while play is frozen.
    Time::SetTimeScale(0.0f);
    Drag(0.0f, GetParam().dragTo, 10);
    EXPECT_TRUE(area.swiping());
    EXPECT_NEAR(area.ContentOffset(), GetParam().heldOffset, 1e-4f);
    Finger(Phase::Ended, {GetParam().dragTo, 1.0f});
    Step(60);
    EXPECT_FALSE(area.gliding());
    EXPECT_FLOAT_EQ(area.ContentOffset(), GetParam().restOffset);
    EXPECT_TRUE(clickedCards.empty());
}

// Dragging 8 to the left asks for offset 8, 2.5 past the end, of which half is followed; 3
// to the right asks for -3.
INSTANTIATE_TEST_SUITE_P(Ends, ScrollEdgeTest,
                         ::testing::Values(EdgeCase{"PastTheEnd", -8.0f, 6.75f, 5.5f},
                                           EdgeCase{"BeforeTheStart", 3.0f, -1.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollAreaTest, AFlingGlidesOnAndComesToRestInRange) {
    ScrollArea& area = MakeStrip();
    // 0.05 units a frame: 3 units a second, which dies away over some 0.75 units.
    Drag(1.0f, 0.0f, 20);
    float slowLift = area.ContentOffset();
    Finger(Phase::Ended, {0.0f, 1.0f});
    Step(120);
    EXPECT_FALSE(area.gliding());
    // The bounds of 0.5 and 1.0 leave room around the expected 0.75, so the test fixes the feel of
    // the fling without depending on the exact falloff.
    EXPECT_GT(area.ContentOffset(), slowLift + 0.5f);
    EXPECT_LT(area.ContentOffset(), slowLift + 1.0f);

    area.SetValue(0.0f);
    // Three moves leave the offset at about 1.5, still 4 units short of the end. The glide from
    // this speed would carry further than that, so it is the end of the range that must stop it.
    Drag(1.0f, -0.5f, 3);  // 0.5 units a frame: 30 units a second
    float atLift = area.ContentOffset();
    EXPECT_NEAR(area.velocity(), 30.0f, 3.0f);
    Finger(Phase::Ended, {-0.5f, 1.0f});
    Step(2);
    EXPECT_TRUE(area.gliding());
    EXPECT_GT(area.ContentOffset(), atLift) << "the content glides on";
    Step(120);
    EXPECT_FALSE(area.gliding());
    EXPECT_FLOAT_EQ(area.ContentOffset(), 5.5f) << "momentum stops at the end it runs into";

    // A finger that rests before lifting has no momentum left.
    Drag(0.0f, 1.0f, 3);
    // The finger stays at the same place for 20 frames, a third of a second. The speed measured
    // during the drag has to fade in that time, or the lift would throw the content on.
    Finger(Phase::Moved, {1.0f, 1.0f});
    Step(20);
    float rested = area.ContentOffset();
    Finger(Phase::Ended, {1.0f, 1.0f});
    Step(30);
    EXPECT_NEAR(area.ContentOffset(), rested, 0.01f);
}

TEST_F(ScrollAreaTest, ASwipeOverACardNeverTapsItAndHiddenCardsCannotBeTapped) {
    MakeStrip();
    // Card 0 sits at x -2 .. -0.5 of the world, card 1 at 0 .. 1.5.
    Finger(Phase::Began, {-1.0f, 1.0f});
    Finger(Phase::Ended, {-1.0f, 1.0f});
    EXPECT_EQ(clickedCards, std::vector<int>{0});

    // The content moves along with the finger, so press and lift are both over card 1, which would
    // make a click. The swipe has to cancel the press, and the list of clicked cards must still
    // hold just the first tap.
    Drag(0.5f, 0.2f, 3);
    Finger(Phase::Ended, {0.2f, 1.0f});
    EXPECT_EQ(clickedCards, std::vector<int>{0}) << "the swipe cancelled card 1's press";
    Step(60);

    // Card 2 starts at x 2, just right of the window: it is there but cannot be reached.
    EXPECT_FALSE(router.IsOverGui(Pixel({2.5f, 1.0f})));
    // The window ends at world x 2, so the point at 2.5 above is outside it while this one is
    // inside. A card reaching past the window must not catch touches there.
    EXPECT_TRUE(router.IsOverGui(Pixel({-0.2f, 1.0f}))) << "the window itself is a control";
}

TEST_F(ScrollAreaTest, ASubclassChoosesWhereASwipeComesToRest) {
    auto& area = MakeStrip<SnappingArea>();
    Drag(0.0f, -2.8f, 10);
    Finger(Phase::Ended, {-2.8f, 1.0f});
    Step(60);
    EXPECT_FLOAT_EQ(area.ContentOffset(), 2.0f);
    EXPECT_EQ(area.rests, 1);

    area.GlideTo(99.0f);
    Step(60);
    // 5.5 isn't a multiple of the pitch of 2: a glide asked for by code is held within the range
    // but isn't snapped as a swipe is.
    EXPECT_FLOAT_EQ(area.ContentOffset(), 5.5f) << "glides stay within the range";
    EXPECT_EQ(area.rests, 2);
}

TEST_F(ScrollAreaTest, ContentThatFitsDoesNotScroll) {
    ScrollArea& area = MakeStrip();
    // Taking the layout away lets the length be set by hand. Content of 3 units in a window of 4
    // leaves a range of 0, so even a drag of 3 units must not become a swipe.
    area.SetContentLayout(nullptr);
    area.SetContentLength(3.0f);
    Drag(1.0f, -2.0f, 5);
    EXPECT_FALSE(area.swiping());
    EXPECT_FLOAT_EQ(area.ContentOffset(), 0.0f);
}

// A screen size, the corner or edge to hold to, an offset from it, and the resulting position
// relative to the camera.
struct AnchorCase {
    const char* name;
    int width;
    int height;
    CameraAnchor::Anchor anchor;
    Vec2 offset;
    Vec2 expected;
};

class CameraAnchorTest : public WidgetsTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(CameraAnchorTest, KeepsItsCornerOnAnyAspect) {
    const AnchorCase& param = GetParam();
    camera.gameObject()->SetTag("MainCamera");
    // Moving the camera off the origin shows that the corner is found relative to it: an anchor
    // that assumed a centred camera would be off by 3 and -1. The depth of 2 belongs to the object
    // and must survive.
    camera.transform()->SetLocalPosition({3.0f, -1.0f, -10.0f});
    GameObject* hud = GameObject::Create("Coins");
    hud->transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    auto& anchor = hud->AddComponent<CameraAnchor>();
    anchor.anchor = param.anchor;
    anchor.offset = param.offset;

    engine::Screen::SetSize(param.width, param.height);
    Step();
    Vec3 at = hud->transform().position();
    // Relative to the camera at (3, -1), which shows 10 units of height.
    EXPECT_NEAR(at.x - 3.0f, param.expected.x, 1e-4f);
    EXPECT_NEAR(at.y + 1.0f, param.expected.y, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
}

using Anchor = CameraAnchor::Anchor;
// The height shown is fixed at 10 units and the width follows the aspect. At 1280 x 720 half the
// width is 8.8889, so an offset of -1 gives 7.8889; at 960 x 720 it is 6.6667, giving 5.6667. The
// 2560 x 1440 row has the aspect of the first one, so doubling the pixels must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraAnchorTest,
    ::testing::Values(
        AnchorCase{
            "UpperRightWide", 1280, 720, Anchor::UpperRight, {-1.0f, -0.5f}, {7.8889f, 4.5f}},
        AnchorCase{
            "UpperRightFourThree", 960, 720, Anchor::UpperRight, {-1.0f, -0.5f}, {5.6667f, 4.5f}},
        AnchorCase{
            "LowerLeftFourThree", 960, 720, Anchor::LowerLeft, {1.0f, 1.0f}, {-5.6667f, -4.0f}},
        AnchorCase{"MiddleLeftWide", 1280, 720, Anchor::MiddleLeft, {0.5f, 0.0f}, {-8.3889f, 0.0f}},
        AnchorCase{
            "LowerCenterWide", 2560, 1440, Anchor::LowerCenter, {0.0f, 0.0f}, {0.0f, -5.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// In a level the main camera follows the fish over the stage while the windows are drawn by
// an interface camera that stays at the origin; a window's corner must follow the latter.
TEST_F(WidgetsTest, AnAnchorOnTheInterfaceCameraIgnoresTheMainCamera) {
    engine::GameObject* stage = GameObject::Create("GameCamera");
    stage->SetTag("MainCamera");
    stage->transform().SetLocalPosition({40.0f, 12.0f, -10.0f});
    stage->AddComponent<engine::Camera>();
    camera.transform()->SetLocalPosition({0.0f, -8.0f, -10.0f});
    GameObject* hud = GameObject::Create("Balances");
    hud->transform().SetLocalPosition({1.0f, 1.0f, -2.0f});
    auto& anchor = hud->AddComponent<CameraAnchor>();
    anchor.anchor = CameraAnchor::Anchor::UpperRight;
    anchor.offset = {-1.0f, -0.5f};
    anchor.followInterfaceCamera = true;

    Step();
    // The interface camera at y -8 has its top edge at -3, and the offset lowers that to -3.5. Had
    // the anchor followed the stage camera, it would stand near (47.9, 16.5).
    EXPECT_NEAR(hud->transform().position().x, 7.8889f, 1e-4f);
    EXPECT_NEAR(hud->transform().position().y, -3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(hud->transform().position().z, -2.0f);

    // Without an interface camera it waits where it is rather than jump to the stage.
    router.RemoveCamera(camera);
    hud->transform().SetLocalPosition({1.0f, 1.0f, -2.0f});
    Step();
    EXPECT_FLOAT_EQ(hud->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(hud->transform().position().y, 1.0f);
}

// At time scale 0 the game's delta is 0 while the interface still gets its full sixtieth of a
// second. A single frame of 2 seconds is cut to the limit, so an animation doesn't leap to its end
// after a stall.
TEST_F(WidgetsTest, InterfaceTimeRunsWhileFrozenAndSkipsStalls) {
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::UITime::deltaTime(), 1.0f / 60.0f);
    runtime.Frame(2.0);
    EXPECT_FLOAT_EQ(engine::UITime::deltaTime(), engine::UITime::MAX_DELTA_TIME);
}

}  // namespace
