/*
 * Checks how finger phases become presses, releases and clicks, and which button a point on the
 * screen hits. The fixture puts two buttons on the same spot, one in front of the other, and a
 * Tally hooked to each item's callbacks counts what that item is told. Fingers are given in world
 * units, while the position queries of the router take pixels, so the tests convert points with
 * Pixel first. The parameterised tests run one fixed sequence over many states, and the plain ones
 * follow longer sequences in which the counts carry over from step to step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/TouchRouter.h"
#include "engine/ui/UiTest.h"

namespace {

using engine::GameObject;
using engine::TouchCollider;
using engine::TouchItem;
using engine::Vec2;
using Phase = engine::TouchRouter::Phase;

// Counts what an item is told.
struct Tally {
    int presses = 0;
    int releases = 0;
    int clicks = 0;
    bool lastReleaseCanceled = false;

    // Takes over the item's three callbacks, replacing handlers set before. They hold this tally's
    // address, so it must stay in place for as long as the item can still call it.
    void Watch(TouchItem& item) {
        item.onPress = [this](TouchItem&) { ++presses; };
        item.onRelease = [this](TouchItem& released) {
            ++releases;
            // Read during the callback, while the item's touch still describes the release being
            // reported.
            lastReleaseCanceled = released.touch().canceled;
        };
        item.onClick = [this](TouchItem&) { ++clicks; };
    }
};

class TouchRouterTest : public testing_support::UiTest {
  protected:
    // Two overlapping buttons: `front` nearer the camera than `back`.
    TouchRouterTest()
        : front(MakeItem("Front", {0.0f, 0.0f, 1.0f})), back(MakeItem("Back", {0.0f, 0.0f, 2.0f})) {
        // Hooked up here and not while the items are made: the tallies are declared after the
        // items, so they are constructed only once both buttons exist.
        frontTally.Watch(front);
        backTally.Watch(back);
    }

    void Tap(Vec2 world) {
        Finger(Phase::Began, world);
        Finger(Phase::Ended, world);
    }

    TouchItem& front;
    TouchItem& back;
    Tally frontTally;
    Tally backTally;
};

struct FrontState {
    const char* name;
    bool colliderEnabled;
    bool objectActive;
    bool itemEnabled;
    // A tap that stays in place gives as many presses as clicks, so one number serves for both
    // counts of a button.
    int frontClicks;
    int backClicks;
    bool overGui;
};

class NearestColliderTest : public TouchRouterTest,
                            public ::testing::WithParamInterface<FrontState> {};

TEST_P(NearestColliderTest, TapGoesToTheNearestLiveColliderOnly) {
    const FrontState& state = GetParam();
    front.GetComponent<TouchCollider>()->SetEnabled(state.colliderEnabled);
    front.SetEnabled(state.itemEnabled);
    front.gameObject()->SetActive(state.objectActive);

    Tap({0.2f, 0.2f});

    EXPECT_EQ(frontTally.clicks, state.frontClicks);
    EXPECT_EQ(frontTally.presses, state.frontClicks);
    EXPECT_EQ(backTally.clicks, state.backClicks);
    EXPECT_EQ(backTally.presses, state.backClicks) << "the box behind is not pressed through";
    EXPECT_TRUE(router.IsOverGui(Pixel({0.2f, 0.2f})));
}

INSTANTIATE_TEST_SUITE_P(
    FrontButton, NearestColliderTest,
    ::testing::Values(FrontState{"Live", true, true, true, 1, 0, true},
                      FrontState{"ColliderDisabled", false, true, true, 0, 1, true},
                      FrontState{"ObjectInactive", true, false, true, 0, 1, true},
                      // An inert control still covers what lies behind it.
                      FrontState{"ItemDisabled", true, true, false, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchRouterTest, NothingLiveUnderTheFingerIsNotOverGui) {
    front.GetComponent<TouchCollider>()->SetEnabled(false);
    back.GetComponent<TouchCollider>()->SetEnabled(false);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(frontTally.presses + backTally.presses, 0);
    EXPECT_FALSE(router.IsOverGui(Pixel({0.0f, 0.0f})));
    // This overload takes a finger's id, not a position. The finger has already lifted, and its
    // last position is still what gets tested.
    EXPECT_FALSE(router.IsOverGui(0)) << "the finger's last position is over nothing live";
    EXPECT_FALSE(router.IsOverGui(7)) << "a finger never seen";

    back.GetComponent<TouchCollider>()->SetEnabled(true);
    // No finger event came in between, so the answer is worked out afresh from the remembered
    // position and the colliders that are live now.
    EXPECT_TRUE(router.IsOverGui(0));
    Finger(Phase::Began, {3.0f, 3.0f}, 1);
    EXPECT_FALSE(router.IsOverGui(1)) << "beside the buttons";
}

TEST_F(TouchRouterTest, GesturesAskTheRouterThroughTheirOwnCamerasToo) {
    engine::Gestures& gestures = engine::Gestures::Current();
    EXPECT_TRUE(gestures.IsOverGui(Pixel({0.0f, 0.0f})));
    EXPECT_FALSE(gestures.IsOverGui(Pixel({3.0f, 3.0f})));

    // The level lists its main camera with the gestures only, for its in-level buttons.
    router.RemoveCamera(camera);
    // With the router's only camera gone the gestures see nothing either, which shows that the
    // first answers came through the router's list.
    EXPECT_FALSE(gestures.IsOverGui(Pixel({0.0f, 0.0f})));
    gestures.AddGuiCamera(&camera);
    EXPECT_TRUE(gestures.IsOverGui(Pixel({0.0f, 0.0f})));
}

TEST_F(TouchRouterTest, TurnedAndScaledBoxesAreHitWhereTheyAreDrawn) {
    // A 2 x 0.5 box turned a quarter: it now stands 0.5 wide and 2 high.
    TouchItem& bar = MakeItem("Bar", {4.0f, 0.0f, 0.0f}, {2.0f, 0.5f});
    bar.transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The turned box reaches 0.25 sideways and 1 up from its centre. A point 0.9 above is inside
    // and one 0.9 to the side is outside; a test that ignored the turn would answer both the other
    // way round.
    EXPECT_TRUE(router.HitTest(Pixel({4.0f, 0.9f})).has_value());
    EXPECT_FALSE(router.HitTest(Pixel({4.9f, 0.0f})).has_value());

    // Scaled to nothing, as a popping button is before it grows: no hit at all.
    bar.transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    // Asked at the exact centre, the one point that a box shrunk to nothing could still be said to
    // contain.
    EXPECT_FALSE(router.HitTest(Pixel({4.0f, 0.0f})).has_value());
}

struct CameraCase {
    const char* name;
    std::uint32_t uiMask;  // the fixture's camera, depth 0
    float overlayDepth;    // a second camera that shows layer 5 only
    const char* expected;  // who takes a tap at the shared point, or "" for nobody
};

class UiCameraTest : public TouchRouterTest, public ::testing::WithParamInterface<CameraCase> {};

// Both buttons share one z, so depth alone decides when both cameras see one: 1 beats the
// fixture's 0, and -1 loses to it. With a mask of 0 the fixture's camera sees no button, and the
// shallower overlay wins unopposed.
TEST_P(UiCameraTest, CamerasSeeOnlyTheirLayersAndDeeperCamerasWinTies) {
    const CameraCase& param = GetParam();
    camera.cullingMask = param.uiMask;
    // Leaves just the front button and the overlay's to compete for the point.
    back.gameObject()->SetActive(false);
    // Same z as the front button, on the overlay's layer.
    TouchItem& overlayButton = MakeItem("Overlay", {0.0f, 0.0f, 1.0f});
    overlayButton.gameObject()->SetLayer(5);
    engine::Camera& overlay = MakeCamera("Overlay camera", param.overlayDepth);
    overlay.cullingMask = 1u << 5;

    std::optional<engine::TouchRouter::Hit> hit = router.HitTest(Pixel({0.0f, 0.0f}));
    std::string found = hit ? hit->collider->gameObject()->name() : "";
    EXPECT_EQ(found, param.expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, UiCameraTest,
                         ::testing::Values(CameraCase{"OverlayDeeper", 1u << 0, 1.0f, "Overlay"},
                                           CameraCase{"OverlayShallower", 1u << 0, -1.0f, "Front"},
                                           CameraCase{"UiShowsNothingOverlayShallower", 0u, -1.0f,
                                                      "Overlay"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchRouterTest, OnlyRegisteredLiveCamerasInsideTheirViewportSeeFingers) {
    router.RemoveCamera(camera);
    EXPECT_FALSE(router.HitTest(Pixel({0.0f, 0.0f}))) << "the game's own camera is no UI camera";

    router.AddCamera(camera);
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the game area
    // Where the camera would map a pixel left of its viewport, if it looked beyond it.
    Vec2 outside{100.0f, 360.0f};
    // A button really stands where the pixel would map to, moved 10 along z away from the camera,
    // so a miss can only come from the viewport check.
    MakeItem("Beyond", camera.ScreenToWorldPoint(engine::Vec3(outside)) + engine::Vec3{0, 0, 10});
    EXPECT_FALSE(router.HitTest(outside)) << "left of the viewport";
    // Taken after the rect has changed, because the world origin now falls in the middle of the
    // right half and no longer in the middle of the screen.
    Vec2 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).XY();
    EXPECT_TRUE(router.HitTest(centre));

    camera.SetEnabled(false);
    EXPECT_FALSE(router.HitTest(centre));
}

struct FingerPath {
    const char* name;
    std::vector<Vec2> moves;  // world positions after the press at the origin
    Phase last;
    int clicks;
    // A fraction of the screen height, handed to the item's clickSlop before the press.
    float slop = 0.03f;
};

class ClickTest : public TouchRouterTest, public ::testing::WithParamInterface<FingerPath> {};

TEST_P(ClickTest, AClickNeedsALiftOverTheItemWithoutADrag) {
    const FingerPath& path = GetParam();
    front.clickSlop = path.slop;
    Finger(Phase::Began, {0.0f, 0.0f});
    EXPECT_TRUE(front.pressed());
    for (Vec2 at : path.moves) {
        // Drift counts from the press point, not from the previous move. SmallShake's second move
        // jumps about 22.8 px, over the 21.6 allowed, yet ends only 7.2 px from the press and
        // still clicks. DragAndBack gets 28.8 px away, and coming back does not restore its click.
        Finger(Phase::Moved, at);
    }
    Finger(path.last, path.moves.empty() ? Vec2{} : path.moves.back());

    EXPECT_FALSE(front.pressed());
    EXPECT_EQ(frontTally.presses, 1);
    EXPECT_EQ(frontTally.releases, 1) << "every press ends in one release";
    EXPECT_EQ(frontTally.clicks, path.clicks);
    // A lift that earns no click, after a drag or beside the item, is still an ordinary release;
    // only the Canceled phase sets the flag.
    EXPECT_EQ(frontTally.lastReleaseCanceled, path.last == Phase::Canceled);
}

// The click slop is 3 % of 720 pixels, 21.6 px, which is 0.3 world units here.
INSTANTIATE_TEST_SUITE_P(
    Paths, ClickTest,
    ::testing::Values(
        FingerPath{"StillTap", {}, Phase::Ended, 1},
        FingerPath{"SmallShake", {{0.2f, 0.1f}, {-0.1f, 0.0f}}, Phase::Ended, 1},
        FingerPath{"DragAndBack", {{0.4f, 0.0f}, {0.0f, 0.0f}}, Phase::Ended, 0},
        // A slop of the whole screen: only where the finger lifts decides.
        FingerPath{"LiftBesideIt", {{0.1f, 0.0f}, {0.1f, 3.0f}}, Phase::Ended, 0, 1.0f},
        FingerPath{"LiftBackOnIt", {{0.1f, 3.0f}, {0.1f, 0.0f}}, Phase::Ended, 1, 1.0f},
        FingerPath{"Cancelled", {}, Phase::Canceled, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchRouterTest, TheFingerStaysWithThePressedItemWhereverItGoes) {
    TouchItem& other = MakeItem("Other", {3.0f, 0.0f, 0.0f});
    Tally otherTally;
    otherTally.Watch(other);

    Finger(Phase::Began, {0.0f, 0.0f});
    Finger(Phase::Moved, {3.0f, 0.0f});
    Finger(Phase::Ended, {3.0f, 0.0f});
    EXPECT_EQ(otherTally.presses + otherTally.clicks, 0)
        << "sliding onto a button never presses it";
    // The finger lifted 3 units away, which is 216 px and far past the slop.
    EXPECT_EQ(frontTally.clicks, 0);

    // A second finger presses on its own while the first holds a button.
    Finger(Phase::Began, {0.0f, 0.0f}, 0);
    Finger(Phase::Began, {3.0f, 0.0f}, 1);
    Finger(Phase::Ended, {3.0f, 0.0f}, 1);
    EXPECT_EQ(otherTally.clicks, 1);
    // Finger 1 lifting must not end the press that finger 0 still holds.
    EXPECT_TRUE(front.pressed());
}

TEST_F(TouchRouterTest, AnItemSwitchedOffWhilePressedForgetsThePressSilently) {
    Finger(Phase::Began, {0.0f, 0.0f});
    front.gameObject()->SetActive(false);
    // Switching off drops the press without a release callback, the exception to one release for
    // each press. The object comes back on before the lift to show that the press is gone for good
    // and not merely paused.
    EXPECT_FALSE(front.pressed());
    front.gameObject()->SetActive(true);
    Finger(Phase::Ended, {0.0f, 0.0f});
    EXPECT_EQ(frontTally.releases, 0);
    EXPECT_EQ(frontTally.clicks, 0) << "the lift belongs to a press that no longer exists";

    // A click that destroys its own window is the usual close button.
    front.onClick = [](TouchItem& clicked) { GameObject::Destroy(clicked.gameObject()); };
    // This tap destroys the front button, and the object goes away with the Step that follows.
    // From then on the front reference must not be used. The back button's single click comes from
    // the second tap, so the first did not fall through to it.
    Tap({0.0f, 0.0f});
    Step();
    Tap({0.0f, 0.0f});
    EXPECT_EQ(backTally.clicks, 1) << "once the front button is gone the one behind is reached";
}

TEST_F(TouchRouterTest, ParentsThatTakeTheirChildrenPressesCanCancelThem) {
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetLocalPosition({5.0f, 0.0f, 3.0f});
    panel->AddComponent<TouchCollider>().size = {4.0f, 4.0f};
    auto& panelItem = panel->AddComponent<TouchItem>();
    panelItem.registerPressFromChildren = true;
    Tally panelTally;
    panelTally.Watch(panelItem);
    // Its z of -1 is relative to the panel's 3, so the card stands at 2, nearer the camera, and
    // takes the finger first. The panel is pressed only because it registers its children's
    // presses.
    TouchItem& card = MakeItem("Card", {0.0f, 0.0f, -1.0f}, {1.0f, 1.0f}, &panel->transform());
    Tally cardTally;
    cardTally.Watch(card);

    Finger(Phase::Began, {5.0f, 0.0f});
    EXPECT_TRUE(card.pressed());
    EXPECT_TRUE(panelItem.pressed());
    // Cancels the presses of items inside the panel but not the panel's own, which is why the lift
    // below still clicks the panel.
    router.CancelPressesInside(panelItem);
    EXPECT_FALSE(card.pressed());
    EXPECT_TRUE(cardTally.lastReleaseCanceled);
    Finger(Phase::Ended, {5.0f, 0.0f});
    EXPECT_EQ(cardTally.clicks, 0);
    // The cancel was the card's one release; the later lift adds no second.
    EXPECT_EQ(cardTally.releases, 1);
    EXPECT_EQ(panelTally.clicks, 1);
}

}  // namespace
