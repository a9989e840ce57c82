/*
 * Drives the real menu scene through taps and frame steps, and checks the world cards, the level
 * grid, the unlocking of the second world and the ways back. Tests set up progress, stars or gems
 * first, then open the screen and tap controls by name. Results are read from the live screen, the
 * main camera, the window stack and an event listener that gathers chosen worlds and levels.
 * Camera slides and card glides take several frames, so most position checks come after
 * SETTLE_FRAMES steps. Indices in code count from 0, while control names such as WorldCard1 and
 * Level1 count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "content/AssetFolders.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "economy/LevelUpStore.h"
#include "engine/art/SvgRasterizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/Events.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TouchCollider.h"
#include "level/Quest.h"
#include "level/TimeQuest.h"
#include "platform/Inventory.h"
#include "platform/Level.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"
#include "ui/LevelItem.h"
#include "ui/LevelScreen.h"
#include "ui/MenuFixture.h"
#include "ui/SnapScrollArea.h"
#include "ui/WorldScreen.h"
#include "ui/WorldScreenItem.h"

namespace gillwick {
namespace {

// What a level button shows: its lock, its lit stars, its grey star places, and whether it
// takes taps.
struct Look {
    bool lock = false;
    int stars = 0;
    bool places = false;
    bool takesTaps = false;
    bool operator==(const Look&) const = default;
};

// GoogleTest picks this operator up when a comparison of two looks fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{lock " << look.lock << ", stars " << look.stars << ", places " << look.places
               << ", taps " << look.takesTaps << "}";
}

// Values follow the field order: lock, stars, places, takesTaps. An open level shows its grey
// places even with no star lit, while a locked one hides them.
constexpr Look OPEN_NO_STAR{false, 0, true, true};
constexpr Look LOCKED{true, 0, false, false};

// The real menu scene with settled consent, so the main screen is the only window at start.
class WorldScreenTest : public test::MenuFixture {
  protected:
    // Long enough for the camera to slide between the views and a card glide to settle.
    static constexpr int SETTLE_FRAMES = 40;

    // Keeps the event arguments in the order they arrive, so a test can check both which choice
    // was sent and that it was sent once.
    struct LevelEar {
        std::vector<int> levels;
        std::vector<int> worlds;
        void Level(int i) { levels.push_back(i); }
        void World(int i) { worlds.push_back(i); }
    };

    void SetUp() override {
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
        // Subscribed after the menus open, so events sent during the opening are not recorded.
        engine::Events::Add(GameEvents::ON_LEVEL_SELECT, &ear, &LevelEar::Level);
        engine::Events::Add(GameEvents::ON_WORLD_SELECT, &ear, &LevelEar::World);
    }
    void TearDown() override {
        // The listener is registered by address and lives inside the fixture, so it has to be
        // removed before the fixture goes, or a later event would call into a dead object.
        engine::Events::Remove(GameEvents::ON_LEVEL_SELECT, &ear, &LevelEar::Level);
        engine::Events::Remove(GameEvents::ON_WORLD_SELECT, &ear, &LevelEar::World);
        MenuFixture::TearDown();
    }

    void OpenWorlds() {
        Tap("Play");
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_NE(Screen(), nullptr);
    }
    // From the main screen to the level grid of the first world.
    void OpenFirstWorld() {
        OpenWorlds();
        Tap("WorldCard1");
        Step(SETTLE_FRAMES);
    }

    // Looked up afresh on each call, because loading the scene or moving to another window
    // replaces the screen. The result is null while no world screen is open, for instance on the
    // main screen.
    WorldScreen* Screen() { return Menu().GetMenu<WorldScreen>(); }
    int Snapped() { return Screen()->scrollableArea->snappedUILayoutItemIndex; }
    static float CameraY() { return engine::Camera::main()->transform()->position().y; }
    // The levels lie 1.6 stage heights below the cards, whose view is at y 0: a stage 10 units
    // high would put the camera at -16.
    static float LevelViewY() { return -1.6f * App::stageDimensions.y; }
    // An empty reference counts as not shown, and the short circuit keeps activeInHierarchy from
    // being called through it.
    static bool Shown(const engine::Weak<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    // The amount written on a control (on its face or on the tag pinned to it).
    static std::string PriceOn(const std::string& control) {
        // Missing controls and missing prices come back as bracketed texts, so a failed comparison
        // says what was absent instead of following a null pointer.
        const engine::GameObject* found = engine::GameObject::Find(control);
        if (found == nullptr) {
            return "(no " + control + ")";
        }
        for (const auto* text : found->GetComponentsInChildren<engine::TextMesh>()) {
            if (text->gameObject()->name() == "Price") {
                return text->text;
            }
        }
        return "(no price)";
    }
    static std::string WorldPrice() {
        // Taken from the good itself, so the expected texts follow a change of price.
        return std::to_string(Assets::WORLD2_OPEN_GOOD.price->amount);
    }

    // Reads the button as it stands now; index counts from 0 and must lie within levelItems. Lit
    // stars are counted one by one, but places stays true only if all three grey places show. A
    // won level with one mission met gives {false, 1, true, true}.
    Look LevelLook(int index) {
        const LevelItem& item = *Screen()->levelScreen->levelItems[static_cast<std::size_t>(index)];
        Look look{Shown(item.lockObj), 0, true, item.boxCollider->enabled()};
        for (std::size_t s = 0; s < 3; ++s) {
            look.stars += Shown(item.stars[s]) ? 1 : 0;
            look.places = look.places && Shown(item.inactiveStars[s]);
        }
        return look;
    }

    LevelEar ear;
};

TEST_F(WorldScreenTest, AFreshGameShowsTheFirstLevelOpenWithoutStarsAndTheOthersLocked) {
    OpenFirstWorld();

    EXPECT_EQ(ear.worlds, std::vector<int>{0});
    EXPECT_EQ(App::currentWorld, 0);
    EXPECT_FALSE(Screen()->isWorld);
    EXPECT_FLOAT_EQ(CameraY(), LevelViewY()) << "the camera slid down to the levels";
    EXPECT_EQ(LevelLook(0), OPEN_NO_STAR);
    // Together with level 0 above, this covers the first fifteen buttons.
    for (int level = 1; level < 15; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LevelLook(level), LOCKED);
    }
    EXPECT_FALSE(Shown("PrevWorld"));
    EXPECT_FALSE(Shown("NextWorld"));
    EXPECT_FALSE(Screen()->items[0]->itemCollider->enabled()) << "the cards stay inert below";
}

TEST_F(WorldScreenTest, TheLockedSecondWorldOffersItsUnlockButtonAndTakesNoTaps) {
    OpenWorlds();
    const WorldScreenItem& second = *Screen()->items[1];
    EXPECT_FALSE(Shown(second.unlockButton)) << "not while another card is in focus";

    Tap("NextWorld");
    Step(SETTLE_FRAMES);
    ASSERT_EQ(Snapped(), 1);
    EXPECT_TRUE(Shown(second.unlockButton));
    EXPECT_FALSE(second.itemCollider->enabled());
    EXPECT_TRUE(Shown(second.lockedElements[0]));

    // A tap on the locked card must leave no trace: no event, still the card view, and the camera
    // where it was.
    Tap("WorldCard2");
    EXPECT_TRUE(ear.worlds.empty());
    EXPECT_TRUE(Screen()->isWorld);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(WorldScreenTest, TheArrowsShowOnlyWhereAnotherCardLies) {
    struct Case {
        int card;
        bool prev;
        bool next;
    };
    // Cards must be listed in rising order, because the loop below taps forward only and never
    // returns to an earlier card between cases.
    const Case cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    OpenWorlds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // The loop ends because taps move the snapped index; the glide itself is given time to
        // settle afterwards.
        while (Snapped() < c.card) {
            Tap("NextWorld");
        }
        Step(SETTLE_FRAMES);
        EXPECT_EQ(Snapped(), c.card);
        EXPECT_EQ(Shown(Screen()->prevArrow), c.prev);
        EXPECT_EQ(Shown(Screen()->nextArrow), c.next);
    }
    // The arrow is hidden at the last card, so the handler is called directly to reach its limit;
    // the same is done for the first card below.
    Screen()->OnNextWorld();
    EXPECT_EQ(Snapped(), 2) << "no card past the last";
    while (Snapped() > 0) {
        Tap("PrevWorld");
    }
    Screen()->OnPrevWorld();
    EXPECT_EQ(Snapped(), 0) << "no card before the first";
}

TEST_F(WorldScreenTest, EachLevelShowsTheStarsOfItsMissionsMet) {
    struct Case {
        std::initializer_list<int> reached;
        int stars;
    };
    // The position in the array is the level, and reached lists the missions met there. Missions 1
    // and 3 without 2 give two stars, so the count matters and not an unbroken run.
    const Case cases[] = {{{}, 0}, {{2}, 1}, {{1, 3}, 2}, {{1, 2, 3}, 3}};
    for (int level = 0; level < 4; ++level) {
        // Won before the screen opens, so the grid has this progress to show from the start.
        WinLevel(0, level, cases[level].reached);
    }

    OpenFirstWorld();

    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LevelLook(level), (Look{false, cases[level].stars, true, true}));
    }
    // Levels 0 to 3 are won, which opens level 4 and leaves level 5 locked.
    EXPECT_EQ(LevelLook(4), OPEN_NO_STAR) << "the level after the last won";
    EXPECT_EQ(LevelLook(5), LOCKED);
}

TEST_F(WorldScreenTest, TappingAnOpenLevelChoosesItAndOpensTheCharacterScreen) {
    // Winning level 0 opens level 1, the button named Level2; Level3 stays locked for the refused
    // tap.
    WinLevel(0, 0, {1});
    OpenFirstWorld();

    Tap("Level3");
    EXPECT_TRUE(ear.levels.empty()) << "a locked level takes no tap";
    Tap("Level2");

    EXPECT_EQ(ear.levels, std::vector<int>{1});
    EXPECT_EQ(TopName(), "CharacterScreen");
    EXPECT_EQ(Menu().windows().size(), 1u) << "it replaced the world screen";
    EXPECT_EQ(App::currentLevelIndex, 1);
    EXPECT_EQ(App::currentLevel, LevelUpStore::GetLevelByIndex(0, 1));
    EXPECT_FLOAT_EQ(CameraY(), 0.0f) << "the next screen is drawn at the top of the menus";
}

TEST_F(WorldScreenTest, BackFromALevelOpensTheLevelsOfTheLastWorldAtOnce) {
    // Thirty stars are what the second world asks for: the unlock window test holds 22 and is told
    // that 8 are missing.
    ASSERT_TRUE(platform::Inventory::Current().Give(Assets::STAR_ITEM_ID, 30));
    WinLevel(1, 0, {1, 2});
    // The menu state and world are set by hand in place of a played level, and must be in place
    // before the scene loads and picks its first view.
    App::menuState = App::MenuState::LEVEL;
    App::currentWorld = 1;

    runtime.scenes().LoadScene(MenuController::MENU_SCENE);
    // A single step instead of SETTLE_FRAMES: the camera must already stand at the levels, with no
    // slide to wait for.
    Step();

    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->isWorld);
    EXPECT_FLOAT_EQ(CameraY(), LevelViewY());
    EXPECT_EQ(Snapped(), 1);
    EXPECT_EQ(LevelLook(0), (Look{false, 2, true, true}));
    EXPECT_EQ(LevelLook(1), OPEN_NO_STAR);
    EXPECT_FALSE(Shown(Screen()->prevArrow));
    EXPECT_FALSE(Screen()->items[1]->itemCollider->enabled()) << "the cards are inert below";

    Tap("LevelBack");
    Step(SETTLE_FRAMES);

    EXPECT_TRUE(Screen()->isWorld);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
    EXPECT_TRUE(Screen()->items[1]->itemCollider->enabled());
    // Back among the cards, the one in focus takes taps while its neighbour stays inert.
    EXPECT_FALSE(Screen()->items[0]->itemCollider->enabled());
    EXPECT_TRUE(Shown(Screen()->prevArrow));
    EXPECT_TRUE(Shown(Screen()->nextArrow));
}

TEST_F(WorldScreenTest, TheBackKeyGoesWhereTheBackControlGoes) {
    struct Case {
        std::string name;
        bool fromLevels;
        std::function<void()> back;
        std::string topAfter;
    };
    const Case cases[] = {
        {"levels, back key", true, [this] { PressBack(); }, "WorldScreen"},
        {"levels, back control", true, [this] { Tap("LevelBack"); }, "WorldScreen"},
        {"worlds, back key", false, [this] { PressBack(); }, "MainScreen"},
        {"worlds, back control", false, [this] { Tap("Back"); }, "MainScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly loaded menu, since the one before may have ended on
        // another window.
        runtime.scenes().LoadScene(MenuController::MENU_SCENE);
        Step();
        if (c.fromLevels) {
            OpenFirstWorld();
        } else {
            OpenWorlds();
        }

        c.back();
        Step(SETTLE_FRAMES);

        EXPECT_EQ(TopName(), c.topAfter);
        EXPECT_FLOAT_EQ(CameraY(), 0.0f);
        // Null for the two cases that end on the main screen, where there are no cards to check.
        if (Screen() != nullptr) {
            EXPECT_TRUE(Screen()->isWorld);
            EXPECT_TRUE(Screen()->items[0]->itemCollider->enabled()) << "the cards take taps";
            EXPECT_FALSE(Shown(Screen()->level)) << "no level shows under the cards";
        }
    }
}

TEST_F(WorldScreenTest, EveryWayBackShowsTheBackArrow) {
    // Gives the sprite name of the control's Icon child. A missing control or icon yields a
    // readable text, so the comparison fails with a message instead of a null access.
    auto icon = [](const engine::Transform* back) {
        const engine::Transform* picture = back != nullptr ? back->Find("Icon") : nullptr;
        return picture != nullptr
                   ? picture->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite()
                   : std::string("(no back control)");
    };
    OpenFirstWorld();
    EXPECT_EQ(icon(Screen()->level->transform().Find("LevelBack")), "ui/icon_back.svg");
    EXPECT_EQ(icon(Screen()->world->transform().Find("WorldObjects")->Find("Back")),
              "ui/icon_back.svg");
    Tap("Level1");
    ASSERT_EQ(TopName(), "CharacterScreen");
    EXPECT_EQ(icon(Top()->transform()->Find("Back")), "ui/icon_back.svg");
}

TEST_F(WorldScreenTest, ACardTappedWhileTheCameraRisesStillLeadsToItsLevels) {
    OpenFirstWorld();
    Tap("LevelBack");
    // Two frames are far fewer than the forty allowed for settling, so the tap lands while the
    // rise is still running. Both slides move the same camera, and the later one has to decide
    // where it ends.
    Step(2);

    Tap("WorldCard1");
    Step(SETTLE_FRAMES);

    EXPECT_FALSE(Screen()->isWorld);
    EXPECT_FLOAT_EQ(CameraY(), LevelViewY()) << "the second slide won over the first";
    EXPECT_TRUE(Shown(Screen()->level));
}

// The faults players met: stars touching the row below, the last row on the screen's edge with
// the water above empty.
TEST_F(WorldScreenTest, TheLevelGridFillsItsViewWithRoomBetweenTheRows) {
    constexpr float ROOM = 0.3f;
    OpenFirstWorld();
    const engine::Camera& camera = *engine::Camera::main();
    // The orthographic size is half the height of the view: with the camera at -16 and a size of
    // 5, the view runs from -21 to -11.
    const float top = CameraY() + camera.orthographicSize;
    const float bottom = CameraY() - camera.orthographicSize;
    auto box = [](const engine::Weak<engine::GameObject>& object) {
        return object->GetComponent<engine::SpriteRenderer>()->bounds();
    };
    const auto& items = Screen()->levelScreen->levelItems;
    auto button = [&items](std::size_t i) {
        return items[i]->GetComponent<engine::SpriteRenderer>()->bounds();
    };
    // Both start at the opposite edge of the view, so the first button checked inside it replaces
    // them.
    float highest = bottom;
    float lowest = top;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Becomes the lowest edge among the star places of this level; they hang under the button
        // and so decide how close the next row may come.
        float starsBottom = top;
        for (const auto& place : items[i]->inactiveStars) {
            starsBottom = std::min(starsBottom, box(place).Min().y);
        }
        highest = std::max(highest, button(i).Max().y);
        lowest = std::min(lowest, starsBottom);
        for (std::size_t j = 0; j < items.size(); ++j) {
            // Buttons whose centres differ by less than 0.01 in x share a column. Each one lower
            // in that column is compared: stars ending at 2.0 above a button top at 1.6 leave 0.4,
            // more than ROOM, and pass.
            const bool sameColumn = std::abs(button(j).center.x - button(i).center.x) < 0.01f;
            if (sameColumn && button(j).center.y < button(i).center.y) {
                EXPECT_GT(starsBottom - button(j).Max().y, ROOM) << "above level " << j + 1;
            }
        }
    }
    const engine::Bounds ribbon = Screen()
                                      ->level->transform()
                                      .Find("Ribbon")
                                      ->gameObject()
                                      ->GetComponent<engine::SpriteRenderer>()
                                      ->bounds();
    EXPECT_GT(lowest - bottom, ROOM) << "the last row keeps off the edge";
    EXPECT_GT(ribbon.Min().y - highest, ROOM) << "the first row keeps off the ribbon";
    EXPECT_LT(top - ribbon.Max().y, ROOM * 2.0f) << "the ribbon sits at the top";
    EXPECT_NEAR(ribbon.Min().y - highest, lowest - bottom, 0.5f) << "as much water above as below";
}

TEST_F(WorldScreenTest, EachCardFrameHidesTheSquareCornersOfItsPicture) {
    OpenWorlds();
    // Bounds alone cannot show where the frame is see-through, so its artwork is drawn here and
    // its alpha sampled.
    engine::SvgRasterizer art(content::AssetFolders::Current().Art());
    for (const auto& card : Screen()->items) {
        SCOPED_TRACE(card->gameObject()->name());
        auto part = [&card](const char* name) {
            return card->transform()
                ->Find(name)
                ->gameObject()
                ->GetComponent<engine::SpriteRenderer>();
        };
        const engine::SpriteRenderer& frame = *part("Frame");
        const engine::Bounds over = frame.bounds();
        const engine::Bounds picture = part("Picture")->bounds();
        EXPECT_LT(over.center.z, picture.center.z) << "drawn over the picture";
        EXPECT_LT(over.center.z, part("Shade")->bounds().center.z) << "and over the lock shade";

        // The frame's picture at 100 pixels a unit, and where the card's picture falls on it.
        constexpr float PIXELS = 100.0f;
        // The image takes the frame's size in the scene: 4.2 units across become 420 pixels, with
        // fractions cut off.
        const engine::RgbaImage drawn =
            art.Rasterize(frame.sprite(), static_cast<int>(over.Size().x * PIXELS),
                          static_cast<int>(over.Size().y * PIXELS));
        // Turns a scene point into a pixel of the frame. Scene y grows upwards while image rows
        // run down, so y is measured from the top edge: a point 0.25 below it falls on row 25.
        auto alphaAt = [&](float x, float y) {
            return drawn
                .At(static_cast<int>((x - over.Min().x) * PIXELS),
                    static_cast<int>((over.Max().y - y) * PIXELS))
                .a;
        };
        // One pixel inwards, so the samples lie just inside the picture's corners and not on its
        // border.
        const float inset = 1.0f / PIXELS;
        const engine::Vec3 low = picture.Min();
        const engine::Vec3 high = picture.Max();
        // Alpha 255 means the frame is fully opaque there and covers the corner; the centre sample
        // further down must be 0 to let the picture through.
        EXPECT_EQ(alphaAt(low.x + inset, low.y + inset), 255);
        EXPECT_EQ(alphaAt(low.x + inset, high.y - inset), 255);
        EXPECT_EQ(alphaAt(high.x - inset, low.y + inset), 255);
        EXPECT_EQ(alphaAt(high.x - inset, high.y - inset), 255);
        EXPECT_EQ(alphaAt(picture.center.x, picture.center.y), 0) << "the picture shows inside";
    }
}

TEST_F(WorldScreenTest, TheUnlockWindowCountsTheStarsStillMissing) {
    // With 30 stars needed, 22 in hand leave the 8 expected in the window.
    ASSERT_TRUE(platform::Inventory::Current().Give(Assets::STAR_ITEM_ID, 22));
    OpenWorlds();
    Tap("NextWorld");
    Step(SETTLE_FRAMES);

    Tap("Unlock");

    ASSERT_EQ(TopName(), "UnlockWindow");
    EXPECT_EQ(engine::GameObject::Find("StarsMissing")->GetComponent<engine::TextMesh>()->text,
              "8");
    EXPECT_EQ(PriceOn("BuyNow"), WorldPrice()) << "the other way in shows its price at once";
    Tap("Close");
    EXPECT_EQ(TopName(), "WorldScreen");
    EXPECT_TRUE(Shown(Screen()->items[1]->unlockButton));
}

TEST_F(WorldScreenTest, BuyingTheSecondWorldNeedsItsPriceInGems) {
    struct Case {
        const char* name;
        int short_;  // gems below the price
        bool opens;
    };
    // The failing case has to come first: a completed purchase stays in the inventory, and the
    // card would then have no unlock button left to tap.
    const Case cases[] = {{"one gem short", 1, false}, {"the exact price", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.scenes().LoadScene(MenuController::MENU_SCENE);
        Step();
        platform::Inventory& inventory = platform::Inventory::Current();
        const std::string_view gem = Assets::DIAMOND_CURRENCY_ITEM_ID;
        const int wanted = Assets::WORLD2_OPEN_GOOD.price->amount - c.short_;
        const int had = inventory.GetBalance(gem);
        // Brings the balance to exactly the wanted number, whatever was there: with 39 wanted, 5
        // held gains 34 and 100 held loses 61. An equal balance short-circuits to true, so Take is
        // not called with zero.
        ASSERT_TRUE(had < wanted ? inventory.Give(gem, wanted - had)
                                 : had == wanted || inventory.Take(gem, had - wanted));
        OpenWorlds();
        Tap("NextWorld");
        Step(SETTLE_FRAMES);
        Tap("Unlock");
        Tap("BuyNow");
        ASSERT_EQ(TopName(), "BuyUnlockWindow");
        EXPECT_EQ(PriceOn("Buy"), WorldPrice());

        Tap("Buy");

        EXPECT_EQ(LevelUpStore::CanWorldBeOpened(1), c.opens);
        // The purchase is recorded as an item: one after a completed buy, none after a refused
        // one.
        EXPECT_EQ(inventory.GetBalance(Assets::OPENW2_BYGEM_ITEM_ID), c.opens ? 1 : 0);
        if (!c.opens) {
            EXPECT_EQ(TopName(), "NeedMoney");
            EXPECT_EQ(Menu().windows().size(), 2u) << "in place of the buy window";
            continue;
        }
        EXPECT_EQ(inventory.GetBalance(gem), 0);
        ASSERT_EQ(TopName(), "WorldScreen");
        const WorldScreenItem& second = *Screen()->items[1];
        EXPECT_FALSE(Shown(second.lockedElements[0]));
        EXPECT_FALSE(Shown(second.unlockButton));
        Tap("WorldCard2");
        Step(SETTLE_FRAMES);
        // The listener spans both cases, but the refused one never enters a world, so a single
        // entry is expected.
        EXPECT_EQ(ear.worlds, std::vector<int>{1});
        EXPECT_EQ(App::currentWorld, 1);
        EXPECT_EQ(LevelLook(0), OPEN_NO_STAR);
    }
}

}  // namespace
}  // namespace gillwick
