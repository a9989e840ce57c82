/*
 * Instantiates the catalogue's windows below a switched-off holder and inspects how they are put
 * together, without running them. The tests look at the window class on the root object, the terms
 * of the localized texts, the placing of pictures on their panel, and the references that spinners
 * and error windows depend on. Each test makes its own copies through Make, and looks through
 * switched-off children too wherever it searches below the root. Translations are loaded only by
 * the test that asks for terms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <typeindex>
#include <vector>

#include "content/AssetFolders.h"
#include "content/WindowCatalogue.h"
#include "content/WindowParts.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/math/Bounds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/TouchCollider.h"
#include "level/QuestManager.h"
#include "platform/Localization.h"
#include "support/EngineTest.h"
#include "ui/CharacterScreen.h"
#include "ui/ContestWindow.h"
#include "ui/DailyReward.h"
#include "ui/ErrorWindow.h"
#include "ui/FeedbackOffer.h"
#include "ui/GameOverScreen.h"
#include "ui/ItemsWindow.h"
#include "ui/LoadingIndicator.h"
#include "ui/LoadingScreen.h"
#include "ui/LoadingWindow.h"
#include "ui/Localize.h"
#include "ui/MainScreen.h"
#include "ui/MenuController.h"
#include "ui/NeedMoneyWindow.h"
#include "ui/QuitWindow.h"
#include "ui/RateWindow.h"
#include "ui/ResultScreen.h"
#include "ui/SettingsWindow.h"
#include "ui/Shop.h"
#include "ui/SkinOfferWindow.h"
#include "ui/StatWindow.h"
#include "ui/UnlockFish.h"
#include "ui/UnlockNowScreen.h"
#include "ui/UnlockScreen.h"
#include "ui/WorldScreen.h"

namespace gillwick {
namespace {

using Menu = MenuController;

// Every window of the catalogue, made under a switched-off holder so that it does not wake.
class WindowCatalogueTest : public testing_support::EngineTest {
  protected:
    WindowCatalogueTest() {
        content::WindowCatalogue::Register();
        holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
    }

    // Parenting to the holder in the same call as the instantiation means the window is at no time
    // active on its own.
    engine::GameObject* Make(std::string_view path) {
        return engine::Object::Instantiate(engine::Resources::Load(path), &holder->transform());
    }

    engine::GameObject* holder = nullptr;
};

TEST_F(WindowCatalogueTest, EachWindowCarriesItsWindowClass) {
    // Pairs a path with the exact class expected there. std::type_index is used because it can be
    // copied and compared as a value, which std::type_info does not allow.
    struct Case {
        std::string_view path;
        std::type_index windowClass;
    };
    const Case cases[] = {
        {Menu::MAIN_SCREEN, typeid(MainScreen)},
        {Menu::ERROR_WINDOW, typeid(ErrorWindow)},
        {Menu::ERROR_AD_SHOW_WINDOW, typeid(ErrorWindow)},
        {Menu::LOADING_AD_WINDOW, typeid(LoadingWindow)},
        {Menu::RESULT_WINDOW, typeid(ResultScreen)},
        {Menu::GAMEOVER_WINDOW, typeid(GameOverScreen)},
        {Menu::SETTINGS, typeid(SettingsWindow)},
        {Menu::DAILY_REWARD, typeid(DailyReward)},
        {Menu::LOADING_WINDOW, typeid(LoadingScreen)},
        {Menu::WORLD, typeid(WorldScreen)},
        {Menu::CHARACTER_SCREEN, typeid(CharacterScreen)},
        {Menu::UNLOCK_FISH_WINDOW, typeid(UnlockFish)},
        {Menu::STAT_WINDOW, typeid(StatWindow)},
        {Menu::UNLOCK_WORLD_WINDOW, typeid(UnlockScreen)},
        {Menu::BUY_UNLOCK_WORLD_WINDOW, typeid(UnlockNowScreen)},
        {Menu::QUIT_WINDOW, typeid(QuitWindow)},
        {Menu::SHOP_WINDOW, typeid(Shop)},
        {Menu::NEED_MONEY_WINDOW, typeid(NeedMoneyWindow)},
        {Menu::ITEMS_WINDOW, typeid(ItemsWindow)},
        {Menu::COLOR_OFFER_WINDOW, typeid(SkinOfferWindow)},
        {Menu::CONSENT_WINDOW, typeid(ContestWindow)},
        {Menu::RATE_WINDOW, typeid(RateWindow)},
        {Menu::FEEDBACK_OFFER_WINDOW, typeid(FeedbackOffer)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* window = Make(c.path);
        ASSERT_NE(window, nullptr);
        // The lookup goes through the shared base class, so a window carrying the wrong class is
        // still found and is then reported by the comparison below rather than as missing.
        const UIBase* ui = window->GetComponent<UIBase>();
        ASSERT_NE(ui, nullptr);
        // typeid is applied to the object and not to the pointer, so it yields the class the
        // object really has. The match is exact: a class derived from the expected one fails too.
        EXPECT_EQ(std::type_index(typeid(*ui)), c.windowClass);
        EXPECT_EQ(window->transform().localPosition().z, 0.0f) << "the stack places windows";
    }
}

TEST_F(WindowCatalogueTest, EveryTextOfEveryWindowHasATermInEachLanguage) {
    platform::Localization& texts = platform::Localization::Current();
    // Fatal, since without translations the term checks below would mean nothing.
    ASSERT_TRUE(texts.LoadFolder(std::filesystem::path(GILLWICK_TEST_ASSETS_DIR) / "lang").ok);
    std::vector<std::string_view> paths{Menu::MAIN_SCREEN,           Menu::SETTINGS,
                                        Menu::DAILY_REWARD,          Menu::WORLD,
                                        Menu::UNLOCK_WORLD_WINDOW,   Menu::BUY_UNLOCK_WORLD_WINDOW,
                                        Menu::CHARACTER_SCREEN,      Menu::ITEMS_WINDOW,
                                        Menu::UNLOCK_FISH_WINDOW,    Menu::STAT_WINDOW,
                                        Menu::SHOP_WINDOW,           Menu::NEED_MONEY_WINDOW,
                                        Menu::LOADING_WINDOW,        Menu::RESULT_WINDOW,
                                        Menu::GAMEOVER_WINDOW,       Menu::RATE_WINDOW,
                                        Menu::FEEDBACK_OFFER_WINDOW, Menu::ERROR_WINDOW,
                                        Menu::CONSENT_WINDOW,        Menu::COLOR_OFFER_WINDOW,
                                        Menu::LOADING_AD_WINDOW,     Menu::ERROR_AD_SHOW_WINDOW};
    paths.push_back(Menu::QUIT_WINDOW);
    // Copied from the array, so a window added to ATTENTION_WINDOWS is covered without a change
    // here.
    paths.insert(paths.end(), std::begin(Menu::ATTENTION_WINDOWS),
                 std::end(Menu::ATTENTION_WINDOWS));
    for (std::string_view path : paths) {
        SCOPED_TRACE(path);
        engine::GameObject* window = Make(path);
        ASSERT_NE(window, nullptr);
        const auto localized = window->GetComponentsInChildren<Localize>(true);
        EXPECT_FALSE(localized.empty()) << "every window says what it is";
        for (const Localize* text : localized) {
            // Both conditions are needed. An empty term is excused only below a QuestManager;
            // anywhere else it goes on to the language loop, and so does a mission row that
            // already has a term.
            if (text->term().empty() &&
                text->gameObject()->GetComponentInParent<QuestManager>() != nullptr) {
                // A mission row takes its mission's term when the list is filled.
                continue;
            }
            for (const std::string& language : texts.languageCodes()) {
                // Has takes only a term, so the language has to be switched before each question.
                // The loop leaves the last language set, which does no harm because the next text
                // starts again from the first.
                texts.SetLanguage(language);
                EXPECT_TRUE(texts.Has(text->term())) << language << ": " << text->term();
            }
        }
    }
}

// Hidden parts count too: a part that a state switches on is where a picture sticking out of
// its window waits to be seen.
TEST_F(WindowCatalogueTest, TheLevelWindowsKeepEveryPictureOnTheirPanelAndInTheView) {
    using Parts = content::WindowParts;
    // Edges that coincide count as inside, which lets the panel pass the check against its own
    // box.
    const auto inside = [](const engine::Bounds& box, engine::Vec2 low, engine::Vec2 high) {
        return box.Min().x >= low.x && box.Min().y >= low.y && box.Max().x <= high.x &&
               box.Max().y <= high.y;
    };
    // The view is centred on the origin, so one corner is enough: the opposite one is its
    // negative. A view 10 wide would run from -5 to 5.
    const engine::Vec2 viewHigh{Parts::VIEW_WIDTH * 0.5f, Parts::VIEW_HEIGHT * 0.5f};
    for (std::string_view path :
         {Menu::RESULT_WINDOW, Menu::GAMEOVER_WINDOW, Menu::SHOP_WINDOW, Menu::NEED_MONEY_WINDOW}) {
        SCOPED_TRACE(path);
        engine::GameObject* window = Make(path);
        ASSERT_NE(window, nullptr);
        const auto pictures = window->GetComponentsInChildren<engine::SpriteRenderer>(true);
        // The panel is recognised by its art, and the first match is taken as the measure for the
        // rest. Renaming that picture makes the assertion below fail, which also guards the
        // dereference of the iterator.
        const auto panel = std::find_if(pictures.begin(), pictures.end(), [](const auto* picture) {
            return picture->sprite() == "ui/window_panel.svg";
        });
        ASSERT_NE(panel, pictures.end());
        const engine::Bounds panelBox = (*panel)->bounds();
        // The panel is itself among these pictures, so its own place in the view is checked even
        // if nothing else lies on it.
        for (const engine::SpriteRenderer* picture : pictures) {
            const std::string& art = picture->sprite();
            if (art == "ui/shade.svg") {
                continue;  // the veil covers the level behind the window
            }
            const engine::Bounds box = picture->bounds();
            // The title ribbon sits on the panel's top edge; everything else lies on the panel.
            const bool placed = art == "ui/ribbon.svg"
                                    ? inside(box, -viewHigh, viewHigh)
                                    : inside(box, panelBox.Min().XY(), panelBox.Max().XY()) &&
                                          inside(panelBox, -viewHigh, viewHigh);
            EXPECT_TRUE(placed) << picture->gameObject()->name() << " (" << art << ") reaches from "
                                << box.Min().x << ", " << box.Min().y << " to " << box.Max().x
                                << ", " << box.Max().y;
        }
    }
}

// Looks at the wiring that these windows need before they can do their work. A spinner needs a
// part to turn and a speed above zero.
TEST_F(WindowCatalogueTest, TheLoadingWindowsSpinAndTheErrorWindowsSayWhatWentWrong) {
    for (std::string_view path : {Menu::LOADING_WINDOW, Menu::LOADING_AD_WINDOW}) {
        SCOPED_TRACE(path);
        const auto* spinner = Make(path)->GetComponentInChildren<LoadingIndicator>(true);
        ASSERT_NE(spinner, nullptr);
        EXPECT_NE(spinner->indicator, nullptr);
        EXPECT_GT(spinner->speed, 0);
    }
    for (std::string_view path : {Menu::ERROR_WINDOW, Menu::ERROR_AD_SHOW_WINDOW}) {
        SCOPED_TRACE(path);
        // Searched on the root object only, unlike the spinner, which may sit anywhere below its
        // window.
        const auto* error = Make(path)->GetComponent<ErrorWindow>();
        ASSERT_NE(error, nullptr);
        ASSERT_NE(error->title, nullptr);
        ASSERT_NE(error->descr, nullptr);
        // Both pointers are asserted first because they are read here. Equal terms would make the
        // window show the same sentence twice.
        EXPECT_NE(error->title->term(), error->descr->term());
    }
}

}  // namespace
}  // namespace gillwick
