#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/UiTest.h"

namespace {

using engine::FocusNavigator;
using engine::GameObject;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::TouchItem;
using engine::Vec2;
using Direction = FocusNavigator::Direction;
using Rect = FocusNavigator::Rect;

// A box of the given centre and size, in pixels.
Rect Box(float x, float y, float w = 100.0f, float h = 60.0f) {
    return {{x - w * 0.5f, y - h * 0.5f}, {x + w * 0.5f, y + h * 0.5f}};
}

struct Layout {
    const char* name;
    Rect from;
    Direction direction;
    std::vector<Rect> boxes;
    // The index Nearest must answer.
    int expected;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

constexpr Vec2 AREA{1280.0f, 720.0f};

class NearestTest : public ::testing::TestWithParam<Layout> {};

TEST_P(NearestTest, FindsTheControlThatWay) {
    const Layout& layout = GetParam();
    EXPECT_EQ(FocusNavigator::Nearest(layout.from, layout.direction, layout.boxes, AREA),
              layout.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NearestTest,
    ::testing::Values(
        // A row of three, from the middle.
        Layout{"RowRight", Box(640, 360), Direction::Right, {Box(340, 360), Box(940, 360)}, 1},
        Layout{"RowLeft", Box(640, 360), Direction::Left, {Box(340, 360), Box(940, 360)}, 0},
        // The next button down the same column wins over a nearer one off to the side.
        Layout{"ColumnBeatsANearerDiagonal",
               Box(200, 600),
               Direction::Down,
               {Box(420, 480), Box(200, 300)},
               1},
        // Of two in the same row the nearer wins.
        Layout{
            "NearerInTheRow", Box(100, 360), Direction::Right, {Box(900, 360), Box(500, 360)}, 1},
        // Nothing beside it counts as up, however near.
        Layout{"BesideIsNotUp", Box(640, 360), Direction::Up, {Box(800, 360), Box(640, 600)}, 1},
        // Past the last one the row comes round from the far side.
        Layout{"WrapsToTheStartOfTheRow",
               Box(940, 360),
               Direction::Right,
               {Box(340, 360), Box(640, 360)},
               0},
        // Coming round, the same row wins over a row nearer the edge.
        Layout{
            "WrapKeepsTheRow", Box(1100, 200), Direction::Right, {Box(150, 600), Box(300, 200)}, 1},
        Layout{"WrapsFromTheBottomToTheTop",
               Box(640, 100),
               Direction::Down,
               {Box(640, 600), Box(640, 360)},
               0},
        Layout{"NothingAtAll", Box(640, 360), Direction::Left, {}, -1}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// The focus in a small scene: items in world units under one interface camera (72 pixels a
// unit), keys and pad buttons fed as the platform would each frame.
class FocusTest : public testing_support::UiTest, public engine::FrameHooks {
  protected:
    FocusTest() : focus(runtime.Service<FocusNavigator>()) { runtime.SetFrameHooks(this); }
    ~FocusTest() override { runtime.SetFrameHooks(nullptr); }

    void ReadInput() override {
        Input& input = Input::Current();
        input.BeginFrame();
        if (feed) {
            feed(input);
            feed = nullptr;
        }
        input.EndFrame();
    }

    void Frame(std::function<void(Input&)> input = nullptr) {
        feed = std::move(input);
        Step();
    }
    // A press in one frame and the release in the next.
    void Key(KeyCode key) {
        Frame([key](Input& in) { in.SetKeyState(key, true); });
        Frame([key](Input& in) { in.SetKeyState(key, false); });
    }
    void Pad(GamepadButton button) {
        Frame([button](Input& in) { in.SetGamepadButtonState(button, true); });
        Frame([button](Input& in) { in.SetGamepadButtonState(button, false); });
    }

    GameObject& Window(const std::string& name) { return *GameObject::Create(name); }
    TouchItem& Button(GameObject& window, const std::string& name, engine::Vec3 at,
                      Vec2 size = {1.0f, 1.0f}) {
        return MakeItem(name, at, size, &window.transform());
    }
    std::string Focused() {
        TouchItem* item = focus.Focused();
        return item != nullptr ? item->gameObject()->name() : "";
    }

    FocusNavigator& focus;
    std::function<void(Input&)> feed;
};

// A row A B C with B in each of the states in which no finger could press it either.
struct Gone {
    const char* name;
    std::function<void(TouchItem&)> make;
};

class SkipTest : public FocusTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(SkipTest, TheFocusPassesOverAControlThatCannotBePressed) {
    GameObject& window = Window("Window");
    TouchItem& a = Button(window, "A", {-4.0f, 0.0f, 0.0f});
    TouchItem& b = Button(window, "B", {0.0f, 0.0f, 0.0f});
    Button(window, "C", {4.0f, 0.0f, 0.0f});
    focus.SetScope(&window, [&a] { return &a; });
    GetParam().make(b);
    Step();

    ASSERT_EQ(Focused(), "A");
    Key(KeyCode::Right);  // shows the focus
    Key(KeyCode::Right);
    EXPECT_EQ(Focused(), "C");
    Key(KeyCode::Left);
    EXPECT_EQ(Focused(), "A");
}

INSTANTIATE_TEST_SUITE_P(
    States, SkipTest,
    ::testing::Values(Gone{"ItemDisabled", [](TouchItem& b) { b.SetEnabled(false); }},
                      Gone{"BoxDisabled",
                           [](TouchItem& b) {
                               b.GetComponent<engine::TouchCollider>()->SetEnabled(false);
                           }},
                      Gone{"Hidden", [](TouchItem& b) { b.gameObject()->SetActive(false); }},
                      Gone{"NotFocusable", [](TouchItem& b) { b.focusable = false; }},
                      // A veil over the whole screen catches stray taps; it is no control.
                      Gone{"CoversTheScreen",
                           [](TouchItem& b) {
                               b.GetComponent<engine::TouchCollider>()->size = {30.0f, 12.0f};
                           }},
                      Gone{"OffScreen",
                           [](TouchItem& b) {
                               b.transform()->SetLocalPosition({0.0f, 20.0f, 0.0f});
                           }}),
    [](const ::testing::TestParamInfo<Gone>& info) { return std::string(info.param.name); });

TEST_F(FocusTest, NeverReachesAWindowBelowTheTopOne) {
    GameObject& below = Window("Below");
    Button(below, "Under", {0.0f, 0.0f, 5.0f});
    GameObject& top = Window("Top");
    Button(top, "Left", {-5.0f, 0.0f, 0.0f});
    Button(top, "Right", {5.0f, 0.0f, 0.0f});
    focus.SetScope(&top);
    Step();

    std::vector<std::string> visited;
    Key(KeyCode::Right);
    for (int i = 0; i < 4; ++i) {
        Key(KeyCode::Right);
        visited.push_back(Focused());
    }
    Key(KeyCode::Up);
    visited.push_back(Focused());
    EXPECT_EQ(visited, (std::vector<std::string>{"Right", "Left", "Right", "Left", "Left"}))
        << "the control of the window below lies between them and is never taken";
}

TEST_F(FocusTest, ConfirmPressesAndClicksLikeATap) {
    GameObject& window = Window("Window");
    TouchItem& play = Button(window, "Play", {0.0f, 0.0f, 0.0f});
    TouchItem& other = Button(window, "Other", {4.0f, 0.0f, 0.0f});
    int presses = 0;
    int clicks = 0;
    int otherClicks = 0;
    play.onPress = [&](TouchItem&) { ++presses; };
    play.onClick = [&](TouchItem&) { ++clicks; };
    other.onClick = [&](TouchItem&) { ++otherClicks; };
    focus.SetScope(&window, [&play] { return &play; });

    Frame([](Input& in) { in.SetKeyState(KeyCode::Return, true); });
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(play.pressed());
    EXPECT_EQ(clicks, 0) << "the click comes with the key's release";
    EXPECT_TRUE(focus.ringShown());
    Frame([](Input& in) { in.SetKeyState(KeyCode::Return, false); });
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play.pressed());

    // The ability key and the pad's South button press it too.
    Key(KeyCode::Space);
    Pad(GamepadButton::South);
    EXPECT_EQ(clicks, 3);

    // Moving away while the key is down lets go without a click, as a finger sliding off.
    Frame([](Input& in) { in.SetKeyState(KeyCode::Return, true); });
    Key(KeyCode::Right);
    Frame([](Input& in) { in.SetKeyState(KeyCode::Return, false); });
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(play.pressed());

    // Alt with Enter is the fullscreen switch.
    Frame([](Input& in) {
        in.SetKeyState(KeyCode::LeftAlt, true);
        in.SetKeyState(KeyCode::Return, true);
    });
    Frame([](Input& in) {
        in.SetKeyState(KeyCode::Return, false);
        in.SetKeyState(KeyCode::LeftAlt, false);
    });
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(FocusTest, AClosedWindowGivesTheFocusBackToItsOpener) {
    GameObject& main = Window("Main");
    TouchItem& play = Button(main, "Play", {0.0f, 0.0f, 0.0f});
    Button(main, "Settings", {5.0f, -3.0f, 0.0f});
    focus.SetScope(&main, [&play] { return &play; });
    Key(KeyCode::Down);
    Key(KeyCode::Down);
    ASSERT_EQ(Focused(), "Settings");

    GameObject& dialog = Window("Dialog");
    Button(dialog, "Close", {0.0f, 0.0f, -20.0f});
    focus.SetScope(&dialog);
    EXPECT_EQ(Focused(), "Close");
    focus.SetScope(&main, [&play] { return &play; });
    EXPECT_EQ(Focused(), "Settings") << "not the window's first control";
}

// An advert over every window is no window of the game's: while it shows, only its close
// control has the focus, and afterwards the window below has its own back.
TEST_F(FocusTest, AnOverlayHoldsTheFocusWhileItLives) {
    GameObject& window = Window("Shop");
    TouchItem& watch = Button(window, "Watch", {0.0f, 0.0f, 0.0f});
    Button(window, "Close", {4.0f, 0.0f, 0.0f});
    focus.SetScope(&window, [&watch] { return &watch; });
    ASSERT_EQ(Focused(), "Watch");

    GameObject& advert = Window("Advert");
    TouchItem& skip = Button(advert, "Skip", {6.0f, 4.0f, -40.0f});
    focus.SetOverlay(&advert, [&skip] { return &skip; });
    // The window below changes meanwhile, as the menus' stack does.
    focus.SetScope(&window, [&watch] { return &watch; });
    EXPECT_EQ(Focused(), "Skip");
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    EXPECT_EQ(Focused(), "Skip") << "nothing beneath the overlay is reached";

    engine::Object::Destroy(&advert);
    Step();
    EXPECT_EQ(Focused(), "Watch");
}

TEST_F(FocusTest, TheFirstFocusFollowsTheWindowUntilThePlayerMovesIt) {
    GameObject& window = Window("Result");
    TouchItem& next = Button(window, "Next", {3.0f, 0.0f, 0.0f});
    TouchItem& retry = Button(window, "Retry", {0.0f, 0.0f, 0.0f});
    next.gameObject()->SetActive(false);
    focus.SetScope(&window, [&] { return next.gameObject()->activeSelf() ? &next : &retry; });
    EXPECT_EQ(Focused(), "Retry");
    // The window shows its state after it opened.
    next.gameObject()->SetActive(true);
    EXPECT_EQ(Focused(), "Next");

    Key(KeyCode::Left);
    Key(KeyCode::Left);
    EXPECT_EQ(Focused(), "Retry");
    Step(3);
    EXPECT_EQ(Focused(), "Retry") << "the player's choice stays";
}

TEST_F(FocusTest, TheFirstKeyShowsTheRingAndThePointerHidesIt) {
    GameObject& window = Window("Window");
    TouchItem& a = Button(window, "A", {0.0f, 0.0f, 0.0f});
    Button(window, "B", {4.0f, 0.0f, 0.0f});
    focus.SetScope(&window, [&a] { return &a; });
    Step();
    EXPECT_FALSE(focus.ringShown());

    Key(KeyCode::Right);
    EXPECT_TRUE(focus.ringShown());
    EXPECT_EQ(Focused(), "A") << "the first key only shows where the focus is";
    Key(KeyCode::Right);
    EXPECT_EQ(Focused(), "B");

    Frame([](Input& in) { in.MoveMouse({10.0f, 10.0f}); });
    EXPECT_FALSE(focus.ringShown());
    Pad(GamepadButton::DpadLeft);
    EXPECT_TRUE(focus.ringShown());
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusTest, TheStickAndAHeldDirectionRepeatAfterAPause) {
    GameObject& window = Window("Window");
    std::vector<TouchItem*> row;
    for (int i = 0; i < 6; ++i) {
        row.push_back(&Button(window, "B" + std::to_string(i),
                              {static_cast<float>(i) * 2.0f - 5.0f, 0.0f, 0.0f}));
    }
    focus.SetScope(&window, [&row] { return row[0]; });
    Key(KeyCode::Right);  // shows the focus

    Frame([](Input& in) { in.SetGamepadStickValue({0.9f, 0.1f}); });
    EXPECT_EQ(Focused(), "B1");
    // Held for under the repeat delay: nothing more.
    Step(static_cast<int>(FocusNavigator::REPEAT_DELAY * 60.0f) - 2);
    EXPECT_EQ(Focused(), "B1");
    Step(4);
    EXPECT_EQ(Focused(), "B2") << "the held stick repeats";
    Frame([](Input& in) { in.SetGamepadStickValue({}); });
    Frame([](Input& in) { in.SetGamepadStickValue({0.9f, 0.0f}); });
    EXPECT_EQ(Focused(), "B3") << "leaning again is a new press";
}

// A list longer than its window: the focus brings the control it goes to into view.
TEST_F(FocusTest, AScrollAreaBringsTheFocusedControlIntoView) {
    GameObject& window = Window("Window");
    auto& area = MakeItem<engine::ScrollArea>("List", {-2.0f, 3.0f, 0.0f}, {4.0f, 6.0f},
                                              &window.transform());
    area.GetComponent<engine::TouchCollider>()->center = {2.0f, -3.0f};
    area.axis = engine::UIAxis::Vertical;
    area.SetVisibleLength(6.0f);
    area.SetContentLength(20.0f);
    GameObject& content = *GameObject::Create("Content", area.transform());
    area.content = &content;
    for (int i = 0; i < 10; ++i) {
        MakeItem("Row" + std::to_string(i), {2.0f, -1.0f - 2.0f * static_cast<float>(i), 0.0f},
                 {3.0f, 1.0f}, &content.transform());
    }
    focus.SetScope(&window);
    Step();
    Key(KeyCode::Down);
    const std::string first = Focused();
    ASSERT_EQ(first, "Row1") << "the one nearest the middle of the screen";
    for (int i = 0; i < 6; ++i) {
        Key(KeyCode::Down);
    }
    EXPECT_EQ(Focused(), "Row7") << "rows outside the window are reached too";
    Step(60);
    EXPECT_GT(area.ContentOffset(), 8.0f) << "the list scrolled down to the row";
    EXPECT_LE(area.ContentOffset(), area.MaxOffset());
}

}  // namespace
