/*
 * Checks the in-level display against a small level: the fixture puts an inactive-then-woken
 * "Controller" in the scene, Open() instantiates the template and runs a step, and the tests then
 * look parts up by object name. Part() and Camera() read the display that Open() stores, so they
 * work only after it. Taps travel from a part's world position through the interface camera to
 * screen coordinates and into the touch router, and come back as game events that the tests count.
 * Screen size and cached balances are shared statics, which a test sets before opening and
 * TearDown() puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameUITemplate.h"
#include "content/LayerTable.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TouchRouter.h"
#include "level/Ability.h"
#include "level/Combo.h"
#include "level/ComboController.h"
#include "level/FishSprites.h"
#include "level/GameUI.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/QuestManager.h"
#include "level/Spell.h"
#include "level/SpellController.h"
#include "support/EngineTest.h"
#include "ui/CurrencyButtons.h"

namespace {

using engine::GameObject;
using gillwick::content::GameUITemplate;

// The in-level display made from its template, as the menu controller opens it, with the
// level's "Controller" already in the scene.
class GameUITest : public testing_support::EngineTest {
  protected:
    GameUITest() {
        GameUITemplate::Register();
        engine::Events::Add(gillwick::GameEvents::ON_PAUSE_CLICK, this, &GameUITest::PauseClicked);
        GameObject* object = GameObject::Create("Controller");
        // The object stays inactive while its components are added, so that the controllers wake
        // with cooldown, rules and targets already assigned.
        object->SetActive(false);
        cc = &object->AddComponent<gillwick::ComboController>();
        cc->comboCD = 3.0f;
        hungry = &object->AddComponent<gillwick::HungryController>();
        hungry->hr = &object->AddComponent<gillwick::HungryRules>();
        hungry->hr->nextLevelScore = {100, 150, 200};
        object->SetActive(true);
    }

    // Screen size and the two balances are static and outlive the fixture. Without this reset, a
    // test would inherit the aspect or the gold count of the one before it.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::SetSize(engine::Screen::DESIGN_WIDTH, engine::Screen::DESIGN_HEIGHT);
        gillwick::App::goldCachedBalance.value = gillwick::CachedCurrency::NOT_LOADED;
        gillwick::App::diamondCachedBalance.value = gillwick::CachedCurrency::NOT_LOADED;
    }

    GameObject& Open() {
        display = engine::Object::Instantiate(engine::Resources::Load(GameUITemplate::PATH));
        Step();
        return *display;
    }

    // Starts from the display's root rather than the whole scene, so a level object with the same
    // name cannot be picked up by mistake.
    GameObject& Part(const std::string& name) const {
        GameObject* found = FindIn(*display, name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Depth-first, with the root tested before its children, so the first match in child order
    // wins when a name occurs twice. Walking the transforms also reaches inactive objects, which
    // the check on the hidden "Sprite" needs.
    static GameObject* FindIn(GameObject& root, const std::string& name) {
        if (root.name() == name) {
            return &root;
        }
        for (int i = 0; i < root.transform().childCount(); ++i) {
            if (GameObject* found = FindIn(*root.transform().GetChild(i)->gameObject(), name)) {
                return found;
            }
        }
        return nullptr;
    }

    engine::Camera& Camera() const { return *Part("UICamera").GetComponent<engine::Camera>(); }

    void PauseClicked() { ++pauseClicks; }

    gillwick::ComboController* cc = nullptr;
    gillwick::HungryController* hungry = nullptr;
    GameObject* display = nullptr;
    int pauseClicks = 0;
};

// The fixture leaves the controllers' progressBar and combo unset, so finding them filled here
// shows that the link was made by name or lookup once the display existed.
TEST_F(GameUITest, TheLevelFindsItsPartsOnTheDisplay) {
    Open();
    EXPECT_NE(display->GetComponent<gillwick::GameUI>(), nullptr);
    EXPECT_EQ(display->name(), "GameUI");

    EXPECT_EQ(hungry->progressBar.Get(), Part("Hungry").GetComponent<engine::ProgressBar>());
    EXPECT_FLOAT_EQ(hungry->progressBar->value(), 0.0f);
    EXPECT_EQ(cc->combo.Get(), Part("Combo").GetComponent<gillwick::Combo>());
    EXPECT_FALSE(Part("Sprite").activeSelf());

    GameObject* bar = GameObject::Find("FishSprites");
    ASSERT_NE(bar, nullptr);
    auto* icons = bar->GetComponent<gillwick::FishSprites>();
    ASSERT_NE(icons, nullptr);
    EXPECT_NE(icons->line, nullptr);
    ASSERT_EQ(icons->sprites.size(), static_cast<std::size_t>(GameUITemplate::ICON_SLOTS));
    EXPECT_EQ(icons->GetSprite(), icons->sprites.front());
    EXPECT_EQ(icons->iconFrames, GameUITemplate::FishIconFrames());

    // Each anchored place holds its piece, which the piece's own anchor carries along.
    auto holder = [this](const char* piece) {
        // Gives the name of the direct parent only, so an extra object inserted between an
        // anchored place and its piece fails these checks.
        return Part(piece).transform().parent()->gameObject()->name();
    };
    EXPECT_NE(Part("SpellButtons").GetComponent<gillwick::SpellController>(), nullptr);
    EXPECT_EQ(holder("SpellButtons"), "Spells");
    EXPECT_NE(Part("AbilityBar").GetComponent<gillwick::Ability>(), nullptr);
    EXPECT_EQ(holder("AbilityBar"), "Ability");
    EXPECT_NE(Part("QuestList").GetComponent<gillwick::QuestManager>(), nullptr);
    EXPECT_EQ(holder("QuestList"), "Quests");
    for (const char* button : {"Ghost", "Growth", "Slowdown"}) {
        EXPECT_EQ(holder(button), "SpellButtons") << button;
    }
}

// A count on the button's rim was half hidden: each one sits on its button's face, drawn in
// front of the face, the cooldown cover and everything else of the button.
TEST_F(GameUITest, EachPowerUpCountSitsOnItsButtonFaceInFrontOfTheRest) {
    Open();
    for (const char* name : {"Ghost", "Growth", "Slowdown"}) {
        SCOPED_TRACE(name);
        GameObject& button = Part(name);
        const engine::TextMesh& count = *button.GetComponent<gillwick::Spell>()->countText;
        const engine::Vec3 at = count.transform()->position();
        // ui/button_round.svg is 160 x 168: a face of radius 72 centred 6 above the middle.
        const engine::Bounds picture = button.GetComponent<engine::SpriteRenderer>()->bounds();
        // The picture's size in world units scales the drawing's numbers. A picture 1.6 wide and
        // 1.68 high gives a radius of 0.72 and a face centre 0.06 above the middle. Changing the
        // drawing's proportions means changing these constants.
        const float radius = picture.Size().x * 72.0f / 160.0f;
        const engine::Vec2 face{picture.center.x,
                                picture.center.y + picture.Size().y * 6.0f / 168.0f};
        // Measures the text's position, not its extent, so a wide count could still reach past the
        // face.
        EXPECT_LT((at.XY() - face).Length(), radius);
        for (const auto* part : button.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            SCOPED_TRACE(part->gameObject()->name());
            // A smaller z is nearer the camera, hence strictly less than every sprite found on the
            // button.
            EXPECT_LT(at.z, part->transform()->position().z);
        }
    }
}

TEST_F(GameUITest, ItsOwnCameraDrawsOnlyTheInterfaceLayerOverThePlay) {
    Open();
    const engine::Camera& camera = Camera();
    // The mask holds one bit per layer, so equality with a single shifted bit rules out any second
    // layer.
    EXPECT_EQ(camera.cullingMask, 1u << gillwick::content::LayerTable::UI);
    // Clearing nothing keeps the picture already drawn underneath.
    EXPECT_EQ(camera.clearFlags, engine::Camera::ClearFlags::Nothing);
    // A stack of objects still to visit replaces recursion. The visiting order is irrelevant
    // because each object is judged alone.
    std::vector<GameObject*> open{display};
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        // The ghost's puff plays at the player's fish in the stage, so the level camera draws it.
        const int layer = object->name() == "GhostEffect" ? gillwick::content::LayerTable::DEFAULT
                                                          : gillwick::content::LayerTable::UI;
        EXPECT_EQ(object->layer(), layer) << object->name();
        for (int i = 0; i < object->transform().childCount(); ++i) {
            open.push_back(object->transform().GetChild(i)->gameObject());
        }
    }
}

TEST_F(GameUITest, CountersFollowTheCachedBalancesAndOpenTheShop) {
    int shopCoin = 0;
    int shopGem = 0;
    struct Counter {
        int* heard;
        void Heard() { ++*heard; }
    } coinTap{&shopCoin}, gemTap{&shopGem};
    engine::Events::Add(gillwick::GameEvents::ON_SHOP_COIN, &coinTap, &Counter::Heard);
    engine::Events::Add(gillwick::GameEvents::ON_SHOP_GEM, &gemTap, &Counter::Heard);
    // Set before opening, so the label must read the balance as it starts. The diamond balance
    // stays at NOT_LOADED to cover the other case.
    gillwick::App::goldCachedBalance.value = 120;
    Open();
    const auto shown = [this](const char* counter) {
        return Part(counter).GetComponent<engine::TextMesh>()->text;
    };
    EXPECT_EQ(shown("Coins"), "120");
    EXPECT_EQ(shown("Gems"), "0") << "a balance not loaded yet shows 0";

    gillwick::App::diamondCachedBalance.value = 3;
    gillwick::App::TakeByCachedCurrency(gillwick::Assets::DIAMOND_CURRENCY_ITEM_ID, 1);
    // 120 + 123336 = 123456, which is shown as 123k. No step runs between these calls and the
    // checks, so the labels must change within the calls themselves.
    gillwick::App::GiveToCachedCurrency(gillwick::Assets::GOLD_CURRENCY_ITEM_ID, 123336);
    EXPECT_EQ(shown("Gems"), "2") << "a paid second chance shows at once";
    EXPECT_EQ(shown("Coins"), "123k");

    auto& router = runtime.Service<engine::TouchRouter>();
    for (const char* counter : {"Coin", "Gem"}) {
        const engine::Vec2 at =
            Camera().WorldToScreenPoint(Part(counter).transform().position()).XY();
        // Began and Ended at one point with the same finger id make a tap.
        router.Feed(0, engine::TouchRouter::Phase::Began, at);
        router.Feed(0, engine::TouchRouter::Phase::Ended, at);
    }
    EXPECT_EQ(shopCoin, 1);
    EXPECT_EQ(shopGem, 1);
    // The listeners are locals of this test, so they must be unregistered before they go out of
    // scope.
    engine::Events::Remove(gillwick::GameEvents::ON_SHOP_COIN, &coinTap, &Counter::Heard);
    engine::Events::Remove(gillwick::GameEvents::ON_SHOP_GEM, &gemTap, &Counter::Heard);
}

TEST(CurrencyButtonsTest, LongBalancesAreCutToThousandsOrMillions) {
    struct Case {
        const char* value;
        const char* shown;
    };
    // Up to five digits stay whole. From 100000 the last three digits are dropped, from 1000000
    // the last six. Digits are cut, not rounded: 999999 gives 999k, not 1m.
    const Case cases[] = {
        {"0", "0"},          {"5000", "5000"},      {"99999", "99999"},      {"100000", "100k"},
        {"123456", "123k"},  {"999999", "999k"},    {"1000000", "1m"},       {"1234567", "1m"},
        {"12345678", "12m"}, {"123456789", "123m"}, {"2147483647", "2147m"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gillwick::CurrencyButtons::GetFormattedText(c.value), c.shown) << c.value;
    }
}

TEST_F(GameUITest, ThePauseButtonAsksForThePause) {
    Open();
    const engine::Vec2 at = Camera().WorldToScreenPoint(Part("Pause").transform().position()).XY();
    auto& router = runtime.Service<engine::TouchRouter>();
    router.Feed(0, engine::TouchRouter::Phase::Began, at);
    router.Feed(0, engine::TouchRouter::Phase::Ended, at);
    EXPECT_EQ(pauseClicks, 1);
}

// Left and right edges of a part in world units, from where its anchor put it.
struct Span {
    float left;
    float right;
};

struct Aspect {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    int width;
    int height;
};

class GameUIAspectTest : public GameUITest, public ::testing::WithParamInterface<Aspect> {};

// The bar in the middle, the pause button at the left and the counters at the right stay
// inside the view and clear of each other.
TEST_P(GameUIAspectTest, TheTopRowFitsTheView) {
    // The size comes before Open() so that the anchors place the parts for this screen.
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Open();
    const engine::Camera& camera = Camera();
    // orthographicSize is half the view's height, so multiplying by the aspect gives half its
    // width: a size of 5 at 1280 x 720 gives about 8.89.
    const float halfWidth = camera.orthographicSize * camera.aspect();
    const float center = camera.transform()->position().x;

    auto x = [this](const char* name) { return Part(name).transform().position().x; };
    const engine::SpriteRenderer& line = *Part("Line").GetComponent<engine::SpriteRenderer>();
    // The button is taken as one unit wide, centred on its position.
    const Span pause{x("Pause") - 0.5f, x("Pause") + 0.5f};
    const Span bar{x("Hungry") - line.size.x * 0.5f, x("Hungry") + line.size.x * 0.5f};
    // Icon edge to the end of a five-digit balance.
    const Span counters{x("CoinIcon") - 0.3f, x("Coins") + 5 * 0.3f};

    EXPECT_GT(pause.left, center - halfWidth);
    EXPECT_LT(pause.right, bar.left);
    EXPECT_LT(bar.right, counters.left);
    EXPECT_LT(counters.right, center + halfWidth);
    EXPECT_FLOAT_EQ(x("Hungry"), center);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameUIAspectTest,
                         ::testing::Values(Aspect{"Wide", 1280, 720}, Aspect{"Classic", 960, 720},
                                           Aspect{"WideHiDpi", 2560, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
