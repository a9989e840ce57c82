/*
 * Ties the window names of MenuController to the functions that build the windows. Register hands
 * each name and its builder to engine::Resources, and a builder later receives an empty root
 * object to fill with components and children. The main screen, the error windows, the quit
 * question and the advert wait are built here; the rest come from templates of their own. The
 * dialogs built here share one path: Frame lays down the veil and panel and returns their
 * measures, from which the ribbon, texts and buttons take their places. Button handlers call back
 * into the window component on the same root.
 */
#include "content/WindowCatalogue.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/AttentionWindowTemplates.h"
#include "content/CharacterWindowTemplate.h"
#include "content/CurrencyButtonsTemplate.h"
#include "content/DailyRewardWindowTemplate.h"
#include "content/FishWindowTemplates.h"
#include "content/GameOverWindowTemplate.h"
#include "content/GameUITemplate.h"
#include "content/ItemsWindowTemplate.h"
#include "content/LayerTable.h"
#include "content/LoadingWindowTemplate.h"
#include "content/MenuStage.h"
#include "content/NeedMoneyWindowTemplate.h"
#include "content/PrivacyRatingWindowTemplates.h"
#include "content/ResultWindowTemplate.h"
#include "content/SettingsWindowTemplate.h"
#include "content/ShopWindowTemplate.h"
#include "content/SkinOfferWindowTemplate.h"
#include "content/UnlockWindowTemplates.h"
#include "content/WindowParts.h"
#include "content/WorldWindowTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CameraAnchor.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "services/GoogleAdsHelper.h"
#include "ui/ErrorWindow.h"
#include "ui/LoadingWindow.h"
#include "ui/MainScreen.h"
#include "ui/MenuButton.h"
#include "ui/MenuController.h"
#include "ui/QuitWindow.h"
#include "ui/UIAutoAnchor.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;
using Menu = MenuController;

// Dialogs: a 9-unit panel (6 high) over a veil.
constexpr float DIALOG_WIDTH = 9.0f;
// Height over width: a panel 8 units wide is 5.33 high, and one 6 wide is 4 high.
constexpr float PANEL_ASPECT = 2.0f / 3.0f;
constexpr float CLOSE_SIZE = 1.0f;
constexpr float MAX_RIBBON_WIDTH = 6.4f;
// A spinner turns once a second.
constexpr int SPINNER_SPEED = 360;

// --- The main screen ---

void BuildMainScreen(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& screen = root.AddComponent<MainScreen>();
    // This is the name given to the button below; rename one and the other has to follow. The
    // dialogs' firstFocus works the same way.
    screen.firstFocus = {"Play"};

    Parts::TitlePlate(root, MenuStage::TITLE);
    Parts::Text(root, "Tagline", "tagline", MenuStage::TAGLINE, 0.55f, {MenuStage::TAGLINE_WIDTH},
                MenuStage::TAGLINE_COLOR, Parts::SHADOW);

    // The captured reference names the component itself, not a local of this function, so it stays
    // good after the builder returns, for as long as the component lives. Locals such as a
    // DialogFrame must not be captured by reference like this.
    Parts::WideButton(root, "Play", {0.0f, -1.55f, Parts::STEP}, 4.8f, "play",
                      [&screen] { screen.PlayClicked(); });

    // The settings button keeps to the lower right corner of whatever camera shows the menus.
    engine::GameObject& corner = Parts::Child(root, "SettingsCorner", {0.0f, 0.0f, Parts::STEP});
    auto& anchor = corner.AddComponent<engine::CameraAnchor>();
    anchor.anchor = engine::CameraAnchor::Anchor::LowerRight;
    // The button is 1.4 across, so a centre 1.1 in from both edges leaves a margin of 0.4.
    anchor.offset = {-1.1f, 1.1f};
    corner.AddComponent<UIAutoAnchor>().anchor = &anchor;
    Parts::RoundButton(corner, "Settings", {}, 1.4f, "ui/icon_settings.svg",
                       [&screen] { screen.SettingsClicked(); });
    CurrencyButtonsTemplate::Build(root);
}

// --- Windows with a behaviour of their own ---

struct DialogFrame {
    float width = DIALOG_WIDTH;
    // The panel's upper edge, measured from its centre, so it is half the height.
    float top = 0.0f;
};

// Prepares the root for a dialog and returns the measures its contents are placed by. It has to
// run before anything that looks up the veil or the panel by name. For a width of 8 the top comes
// out at 8 * 2/3 * 0.5, about 2.67, which puts the ribbon at about 2.52.
DialogFrame Frame(engine::GameObject& root, float width, bool veil) {
    root.SetLayer(LayerTable::UI);
    Parts::InTheView(root);
    if (veil) {
        Parts::Veil(root);
    }
    Parts::Panel(root, width);
    return {width, width * PANEL_ASPECT * 0.5f};
}

// The title ribbon sits on the panel's top edge, over its header band.
float RibbonY(const DialogFrame& frame) {
    return frame.top - 0.15f;
}

float RibbonWidth(const DialogFrame& frame) {
    // An 8-unit panel gets a ribbon of 4.96; the cap of 6.4 takes over only for panels wider than
    // about 10.3.
    return std::min(frame.width * 0.62f, MAX_RIBBON_WIDTH);
}

// The width texts have inside the panel's border.
float ContentWidth(const DialogFrame& frame) {
    return frame.width * Parts::PANEL_CONTENT_WIDTH;
}

// One layout serves both error windows, which differ only in the two terms passed in. The window
// keeps pointers to its title and description texts, so both must stay part of the same root.
void BuildErrorWindow(engine::GameObject& root, std::string_view titleTerm,
                      std::string_view descriptionTerm) {
    auto& window = root.AddComponent<ErrorWindow>();
    window.firstFocus = {"Ok"};
    const DialogFrame frame = Frame(root, 8.0f, true);
    window.title = &Parts::Ribbon(root, titleTerm, RibbonY(frame), RibbonWidth(frame));
    window.descr =
        &Parts::Text(root, "Description", descriptionTerm, {0.0f, 0.35f, 3 * Parts::STEP}, 0.38f,
                     {ContentWidth(frame), 2.0f, true}, Parts::INK);
    Parts::WideButton(root, "Ok", {0.0f, -1.35f, 3 * Parts::STEP}, 3.0f, "ok",
                      [&window] { window.Close(); });
}

void BuildQuitWindow(engine::GameObject& root) {
    constexpr float WIDTH = 8.0f;
    constexpr float BUTTON_WIDTH = 3.2f;
    auto& window = root.AddComponent<QuitWindow>();
    // Staying is the answer that loses nothing.
    window.firstFocus = {"Stay"};
    // The veil is required here: the lookups below use what Find returns without a check, so the
    // veil and the panel must both exist under those names.
    const DialogFrame frame = Frame(root, WIDTH, true);
    // A tap beside the panel is a change of mind; the panel itself takes a tap without an
    // answer, so a near miss of a button decides nothing.
    engine::GameObject& veil = *root.transform().Find("Veil")->gameObject();
    // Half as large again as the view, the touch area reaches a quarter of the view's width past
    // each side, so a screen wider than the layout still answers at its edges.
    veil.AddComponent<engine::TouchCollider>().size = {Parts::VIEW_WIDTH * 1.5f,
                                                       Parts::VIEW_HEIGHT * 1.5f};
    veil.AddComponent<engine::TouchItem>().onClick = [&window](engine::TouchItem&) {
        window.Stay();
    };
    // The panel gets a collider but no TouchItem: it stops the tap from reaching the veil and has
    // no action of its own. Its size repeats the panel's, 8 x 5.33.
    root.transform().Find("Panel")->gameObject()->AddComponent<engine::TouchCollider>().size = {
        frame.width, frame.width * PANEL_ASPECT};
    Parts::Ribbon(root, "quit_title", RibbonY(frame), RibbonWidth(frame));
    Parts::Text(root, "Question", "quit_question", {0.0f, 0.35f, 3 * Parts::STEP}, 0.55f,
                {ContentWidth(frame), 1.2f, true}, Parts::INK);
    // At 3.2 wide and 1.8 either side of the middle, the buttons leave a gap of 0.4 between them
    // and 0.6 to the panel's edges.
    Parts::WideButton(root, "Quit", {-1.8f, -1.3f, 3 * Parts::STEP}, BUTTON_WIDTH, "quit",
                      [&window] { window.Quit(); });
    Parts::WideButton(root, "Stay", {1.8f, -1.3f, 3 * Parts::STEP}, BUTTON_WIDTH, "stay",
                      [&window] { window.Stay(); });
}

void BuildLoadingAdWindow(engine::GameObject& root) {
    root.AddComponent<LoadingWindow>();
    const DialogFrame frame = Frame(root, 6.0f, true);
    Parts::Spinner(root, {0.0f, 0.35f, 3 * Parts::STEP}, 1.6f, SPINNER_SPEED);
    Parts::Text(root, "Text", "loading", {0.0f, -1.15f, 3 * Parts::STEP}, 0.42f,
                {ContentWidth(frame)}, Parts::INK);
    // A player tired of waiting for an advert gives up here; the request waits for the next.
    const float corner = CLOSE_SIZE * 0.55f;
    // On a panel 6 wide the button's centre lands at 2.45, 1.45. Its half size of 0.5 then ends
    // 0.05 inside the panel's corner.
    Parts::CloseButton(root, {frame.width * 0.5f - corner, frame.top - corner, 4 * Parts::STEP},
                       CLOSE_SIZE,
                       [] {
                           // The helper is looked up at the moment of the tap, and without one the
                           // tap does nothing. The handler does not close the window itself; it
                           // only tells the helper to stop waiting.
                           if (GoogleAdsHelper* helper = GoogleAdsHelper::Find()) {
                               helper->StopWaiting();
                           }
                       })
        .gameObject()
        ->SetName("StopWaiting");
}

}  // namespace

void WindowCatalogue::Register() {
    engine::Resources::Register(std::string(Menu::MAIN_SCREEN), BuildMainScreen);
    // The lambda fixes the two terms, because a registered builder takes the root alone.
    engine::Resources::Register(std::string(Menu::ERROR_WINDOW), [](engine::GameObject& root) {
        BuildErrorWindow(root, "error_title", "error_description");
    });
    engine::Resources::Register(
        std::string(Menu::ERROR_AD_SHOW_WINDOW), [](engine::GameObject& root) {
            BuildErrorWindow(root, "ad_not_ready_title", "ad_not_ready_description");
        });
    engine::Resources::Register(std::string(Menu::LOADING_AD_WINDOW), BuildLoadingAdWindow);
    engine::Resources::Register(std::string(Menu::QUIT_WINDOW), BuildQuitWindow);
    engine::Resources::Register(std::string(Menu::LOADING_WINDOW), LoadingWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::RESULT_WINDOW), ResultWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::GAMEOVER_WINDOW), GameOverWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::WORLD), WorldWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::DAILY_REWARD), DailyRewardWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::CHARACTER_SCREEN),
                                CharacterWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::UNLOCK_FISH_WINDOW),
                                FishWindowTemplates::BuildUnlockFishWindow);
    engine::Resources::Register(std::string(Menu::STAT_WINDOW),
                                FishWindowTemplates::BuildStatWindow);
    engine::Resources::Register(std::string(Menu::UNLOCK_WORLD_WINDOW),
                                UnlockWindowTemplates::BuildUnlockWindow);
    engine::Resources::Register(std::string(Menu::BUY_UNLOCK_WORLD_WINDOW),
                                UnlockWindowTemplates::BuildBuyUnlockWindow);
    engine::Resources::Register(std::string(Menu::SETTINGS), SettingsWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::SHOP_WINDOW), ShopWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::ITEMS_WINDOW), ItemsWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::COLOR_OFFER_WINDOW),
                                SkinOfferWindowTemplate::Build);
    engine::Resources::Register(std::string(Menu::NEED_MONEY_WINDOW),
                                NeedMoneyWindowTemplate::Build);
    // These three register their own names, so a window not listed above is to be sought in their
    // templates.
    GameUITemplate::Register();
    AttentionWindowTemplates::RegisterAll();
    PrivacyRatingWindowTemplates::RegisterAll();
}

}  // namespace gillwick::content
