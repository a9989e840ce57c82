/*
 * Builds three dialogs of one width: the privacy consent, the request for a rating and the offer
 * to write feedback. Each builder puts its window component on the root, names the button that
 * gets the first focus, and then adds texts and buttons whose handlers call back into that
 * component by reference. RegisterAll files the builders under the menu controller's window names,
 * so the windows are made by name and not by calling the builders directly.
 */
#include "content/PrivacyRatingWindowTemplates.h"

#include <string>

#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchCollider.h"
#include "ui/ContestWindow.h"
#include "ui/FeedbackOffer.h"
#include "ui/MenuController.h"
#include "ui/RateWindow.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float WIDTH = 9.6f;
constexpr float CONTENT_WIDTH = WIDTH * Parts::PANEL_CONTENT_WIDTH;
constexpr float BUTTON_WIDTH = 3.8f;
// Each button of a pair spans 0.2 to 4.0 from the middle, so the two stay 0.4 apart and inside the
// panel's half width of 4.8.
constexpr float BUTTON_X = 2.1f;
constexpr float BUTTONS_Y = -1.95f;
// The switch is twice as wide as it is high (ui/switch_on.svg).
constexpr engine::Vec2 SWITCH_SIZE{1.7f, 0.85f};
// The switch covers 2.2 to 3.9. The text on its left, 5.6 wide around -0.95, ends at 1.85, so
// widening either one eats into a gap of 0.35.
constexpr float SWITCH_X = 3.05f;
constexpr float ROW_Y = 0.15f;

// An on/off switch: one picture for each state, a click flips it.
engine::Toggle& Switch(engine::GameObject& parent, const std::string& name, engine::Vec3 local) {
    // The holder carries the touch area and the toggle, while the pictures are its children. The
    // area to press thus stays the same whichever picture is showing.
    engine::GameObject& holder = Parts::Child(parent, name, local);
    engine::GameObject& on = Parts::Child(holder, "On");
    Parts::Picture(on, "ui/switch_on.svg", SWITCH_SIZE);
    engine::GameObject& off = Parts::Child(holder, "Off");
    Parts::Picture(off, "ui/switch_off.svg", SWITCH_SIZE);
    holder.AddComponent<engine::TouchCollider>().size = SWITCH_SIZE;
    auto& toggle = holder.AddComponent<engine::Toggle>();
    // The toggle needs both pictures to show its state; no starting state is chosen here.
    toggle.onState = &on;
    toggle.offState = &off;
    return toggle;
}

}  // namespace

// The dialog's own close action and the Ok button both call closeButton, so leaving either way
// treats the switch alike. A change to one way out should be made to the other too.
void PrivacyRatingWindowTemplates::BuildConsentWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<ContestWindow>();
    window.firstFocus = {"Ok"};
    Parts::Dialog(root, WIDTH, "privacy", [&window] { window.closeButton(); });
    Parts::Text(root, "Question", "consent_question", {0.0f, 1.2f, 3 * STEP}, 0.42f,
                {CONTENT_WIDTH, 0.95f, true}, Parts::INK);
    // The switch's row: what it allows on the left, the switch on the right.
    Parts::Text(root, "Personalised", "consent_personal", {-0.95f, ROW_Y, 3 * STEP}, 0.46f,
                {5.6f, 0.7f, true}, Parts::INK, engine::Color::Clear(), true);
    // Gives the window its link to the switch, which it has no other way to reach from here.
    window.toggle = &Switch(root, "Consent", {SWITCH_X, ROW_Y, 3 * STEP});
    Parts::Text(root, "Note", "consent_note", {0.0f, -0.85f, 3 * STEP}, 0.32f,
                {CONTENT_WIDTH, 0.8f, true}, Parts::INK);
    Parts::WideButton(root, "Policy", {-BUTTON_X, BUTTONS_Y, 3 * STEP}, BUTTON_WIDTH,
                      "privacy_policy", [&window] { window.OpenPolicy(); });
    Parts::WideButton(root, "Ok", {BUTTON_X, BUTTONS_Y, 3 * STEP}, BUTTON_WIDTH, "ok",
                      [&window] { window.closeButton(); });
}

// Closing the dialog and pressing NotNow call different methods, CloseWindow and CloseRateWindow,
// so keep the two handlers apart when editing.
void PrivacyRatingWindowTemplates::BuildRateWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<RateWindow>();
    window.firstFocus = {"Rate"};
    Parts::Dialog(root, WIDTH, "rate", [&window] { window.CloseWindow(); });
    Parts::Text(root, "Question", "rate_question", {0.0f, 0.7f, 3 * STEP}, 0.46f,
                {CONTENT_WIDTH, 1.5f, true}, Parts::INK);
    // There is no note under the question here, so the buttons sit 0.35 higher than in the consent
    // window, at -1.6.
    Parts::WideButton(root, "NotNow", {-BUTTON_X, BUTTONS_Y + 0.35f, 3 * STEP}, BUTTON_WIDTH,
                      "not_now", [&window] { window.CloseRateWindow(); });
    Parts::WideButton(root, "Rate", {BUTTON_X, BUTTONS_Y + 0.35f, 3 * STEP}, BUTTON_WIDTH,
                      "rate_now", [&window] { window.GoodReview(); });
}

// Laid out with the same numbers as the rating window, so a change of spacing there belongs here
// too. Here again closing the dialog and declining are separate calls, CloseOffer and NotNowClick.
void PrivacyRatingWindowTemplates::BuildFeedbackOffer(engine::GameObject& root) {
    auto& window = root.AddComponent<FeedbackOffer>();
    window.firstFocus = {"Write"};
    Parts::Dialog(root, WIDTH, "feedback", [&window] { window.CloseOffer(); });
    Parts::Text(root, "Question", "feedback_question", {0.0f, 0.7f, 3 * STEP}, 0.46f,
                {CONTENT_WIDTH, 1.5f, true}, Parts::INK);
    Parts::WideButton(root, "NotNow", {-BUTTON_X, BUTTONS_Y + 0.35f, 3 * STEP}, BUTTON_WIDTH,
                      "not_now", [&window] { window.NotNowClick(); });
    Parts::WideButton(root, "Write", {BUTTON_X, BUTTONS_Y + 0.35f, 3 * STEP}, BUTTON_WIDTH,
                      "write_feedback", [&window] { window.WriteFeedback(); });
}

// Only stores the builder functions, so no window is made yet. It has to run before the first of
// these windows is asked for by name.
void PrivacyRatingWindowTemplates::RegisterAll() {
    engine::Resources::Register(std::string(MenuController::CONSENT_WINDOW), BuildConsentWindow);
    engine::Resources::Register(std::string(MenuController::RATE_WINDOW), BuildRateWindow);
    engine::Resources::Register(std::string(MenuController::FEEDBACK_OFFER_WINDOW),
                                BuildFeedbackOffer);
}

}  // namespace gillwick::content
