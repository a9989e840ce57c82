/*
 * Shows the player's settings and writes each change back to where it is kept. Start fills the
 * controls from the stored values; after that each handler stores the new value and redraws what
 * depends on it. Choosing a key runs through capture_: ChooseKey starts Waiting, TakeKey moves on
 * to Releasing, and Update returns to None once the key is let go. The key rows are a window onto
 * controls_, placed by page_. The last message is kept as terms and names, so a language change
 * can write it again.
 */
#include "ui/SettingsWindow.h"

#include <algorithm>

#include "core/App.h"
#include "core/DesktopSettings.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "platform/ConsentRegion.h"
#include "platform/Localization.h"
#include "ui/KeyBindings.h"
#include "ui/Localize.h"
#include "ui/PrivacyPolicy.h"

namespace gillwick {
namespace {

using engine::KeyCode;

constexpr std::string_view DEFAULT_LANGUAGE = "English";
constexpr std::string_view NEXT = "next";

// Capitals of the Latin and Cyrillic letters the game's languages use, in UTF-8; everything
// else stays as it is.
std::string InCapitals(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
            continue;
        }
        // In UTF-8 the lead bytes D0 and D1 cover U+0400 to U+047F. The two bytes are joined into
        // one code, raised to the capital and split again, because the capital may need the other
        // lead byte: U+044F (D1 8F) becomes U+042F (D0 AF).
        if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            const unsigned code =
                ((c & 0x1Fu) << 6u) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            unsigned upper = code;
            if (code >= 0x430 && code <= 0x44F) {
                upper = code - 0x20;
            } else if (code >= 0x450 && code <= 0x45F) {
                // The second group of small letters lies 0x50 above its capitals, not 0x20: U+0451
                // becomes U+0401.
                upper = code - 0x50;
            }
            out += static_cast<char>(0xC0u | (upper >> 6u));
            out += static_cast<char>(0x80u | (upper & 0x3Fu));
            // The second byte has been used up here, so the loop must not see it again.
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::string Replaced(std::string text, std::string_view mark, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that contains the mark cannot
    // loop forever. The mark must not be empty, since an empty one is found at every position.
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
    return text;
}

std::string LanguageName(const platform::Localization& texts) {
    const std::vector<std::string> codes = texts.languageCodes();
    const std::vector<std::string> names = texts.languageNames();
    // Codes and names are paired by position; the double bound keeps both reads in range if the
    // lists differ in length.
    for (std::size_t i = 0; i < codes.size() && i < names.size(); ++i) {
        if (codes[i] == texts.currentLanguage()) {
            return names[i];
        }
    }
    // An empty name makes SetCurrentLanguage show the default and OnLangChange start from outside
    // the list.
    return {};
}

}  // namespace

SettingsWindow::~SettingsWindow() = default;

std::string_view SettingsWindow::PadTerm(std::string_view control) {
    using engine::Input;
    static constexpr std::pair<std::string_view, std::string_view> PAD[] = {
        {Input::CONTROL_UP, "pad_up"},           {Input::CONTROL_DOWN, "pad_down"},
        {Input::CONTROL_LEFT, "pad_left"},       {Input::CONTROL_RIGHT, "pad_right"},
        {Input::CONTROL_ABILITY, "pad_ability"}, {Input::CONTROL_PAUSE, "pad_back"},
    };
    for (const auto& [name, term] : PAD) {
        if (name == control) {
            return term;
        }
    }
    return "pad_none";
}

void SettingsWindow::Start() {
    SetTiltEnabled(App::isTilt);
    if (engine::Slider* sound = soundBar.Get()) {
        // The bar is set without notice and before its handler is attached, so filling it neither
        // stores a volume nor raises the change event.
        sound->SetValueWithoutNotify(App::soundVolume);
        sound->onChange = [this](engine::Slider&) { OnSoundChange(); };
    }
    if (engine::Slider* music = musicBar.Get()) {
        music->SetValueWithoutNotify(App::musicVolume);
        music->onChange = [this](engine::Slider&) { OnMusicChange(); };
    }
    // This list must be filled before SetCurrentLanguage, which looks the current name up in it.
    languages = platform::Localization::Current().languageNames();
    SetCurrentLanguage();
    // The rows drawn by ShowKeyRows and the page count both come from this list, so it is read
    // before them.
    controls_ = KeyBindings::Controls();
    ShowGeneral();
    ShowSwitch(reduceMotionOn.Get(), reduceMotionOff.Get(),
               DesktopSettings::Current().ReduceMotion());
    fullscreenShown_ = DesktopSettings::Current().IsFullscreen();
    ShowSwitch(fullscreenOn.Get(), fullscreenOff.Get(), fullscreenShown_);
    ShowKeyRows();
    ShowMessage({});
}

void SettingsWindow::OnEnable() {
    // The returned number is kept because OnDisable needs it to remove this listener, which
    // captures the window.
    languageListener_ = platform::Localization::Current().AddLanguageChanged([this] { Retext(); });
}

// Changes of capture_ go through here, so the focus navigator gives up the keys exactly while a
// key is awaited or still held.
void SettingsWindow::SetCapture(Capture capture) {
    capture_ = capture;
    engine::Runtime::Current().Service<engine::FocusNavigator>().SetKeysTaken(capture !=
                                                                              Capture::None);
}

void SettingsWindow::OnDisable() {
    // A window switched off in mid-capture would otherwise leave the navigator without its keys.
    if (capture_ != Capture::None) {
        SetCapture(Capture::None);
    }
    platform::Localization::Current().RemoveLanguageChanged(languageListener_);
    languageListener_ = 0;
}

void SettingsWindow::Update() {
    // F11 changes the window behind the settings' back.
    if (const bool fullscreen = DesktopSettings::Current().IsFullscreen();
        fullscreen != fullscreenShown_) {
        fullscreenShown_ = fullscreen;
        ShowSwitch(fullscreenOn.Get(), fullscreenOff.Get(), fullscreen);
    }
    if (capture_ == Capture::Waiting) {
        // Code 0 is left out and Back is passed over, so neither can be bound. If two keys go down
        // in one frame, the one with the lower code is taken.
        for (int code = 1; code < static_cast<int>(KeyCode::Count); ++code) {
            const auto key = static_cast<KeyCode>(code);
            if (key != KeyCode::Back && engine::Input::GetKeyDown(key)) {
                TakeKey(key);
                break;
            }
        }
    } else if (capture_ == Capture::Releasing && !engine::Input::GetKey(releasing_) &&
               !engine::Input::GetKeyUp(releasing_)) {
        // The capture ends only when the key is neither held nor reported as released in this
        // frame, so the frame of the release is still covered.
        SetCapture(Capture::None);
    }
}

// --- The steering ---

void SettingsWindow::SetTiltEnabled(bool en) {
    auto show = [](const engine::Weak<engine::GameObject>& object, bool active) {
        if (engine::GameObject* shown = object.Get();
            shown != nullptr && shown->activeSelf() != active) {
            shown->SetActive(active);
        }
    };
    // Each choice has an on and an off object, and one of each pair shows: with tilt chosen these
    // are tiltOn and touchOff.
    show(tiltOn, en);
    show(touchOff, en);
    show(tiltOff, !en);
    show(touchOn, !en);
}

void SettingsWindow::OnControlChange(engine::GameObject* control) {
    // Only the two off objects react. Pressing tiltOff chooses tilt and pressing touchOff chooses
    // touch; pressing the choice already in force does nothing.
    if (control == nullptr || (control != tiltOff.Get() && control != touchOff.Get())) {
        return;
    }
    const bool tilt = control == tiltOff.Get();
    SetTiltEnabled(tilt);
    App::isTilt = tilt;
    ProgressManager::SetControlTilt(tilt);
}

// --- The language ---

void SettingsWindow::SetCurrentLanguage() {
    engine::TextMesh* field = languageField.Get();
    if (field == nullptr) {
        return;
    }
    const std::string current = LanguageName(platform::Localization::Current());
    const bool offered = std::find(languages.begin(), languages.end(), current) != languages.end();
    field->text = InCapitals(offered ? current : std::string(DEFAULT_LANGUAGE));
}

void SettingsWindow::OnLangChange(engine::GameObject* control) {
    if (languages.empty()) {
        return;
    }
    platform::Localization& texts = platform::Localization::Current();
    const auto found = std::find(languages.begin(), languages.end(), LanguageName(texts));
    // A current language outside the list counts as -1: next then gives 0, and previous gives the
    // last entry.
    int i = found == languages.end() ? -1 : static_cast<int>(found - languages.begin());
    const int count = static_cast<int>(languages.size());
    if (control != nullptr && control->name() == NEXT) {
        // Both directions wrap around: with three languages, next goes from 2 to 0 and previous
        // from 0 to 2.
        i = i + 1 >= count ? 0 : i + 1;
    } else {
        i = i - 1 < 0 ? count - 1 : i - 1;
    }
    const std::vector<std::string> names = texts.languageNames();
    const std::vector<std::string> codes = texts.languageCodes();
    // The list was copied in Start, so the chosen name is looked up again in the present names to
    // find the code at the same position.
    const auto name = std::find(names.begin(), names.end(), languages[i]);
    if (name != names.end()) {
        texts.SetLanguage(codes[name - names.begin()]);
    }
    SetCurrentLanguage();
}

// --- The volumes ---

void SettingsWindow::OnSoundChange() {
    if (engine::Slider* sound = soundBar.Get()) {
        ProgressManager::SetSoundVolume(sound->value());
        // The shared volume is set before the event is raised, so a listener that reads it gets
        // the new value.
        App::soundVolume = sound->value();
        engine::Events::Raise(GameEvents::ON_SOUND_CHANGE);
    }
}

void SettingsWindow::OnMusicChange() {
    if (engine::Slider* music = musicBar.Get()) {
        ProgressManager::SetMusicVolume(music->value());
        App::musicVolume = music->value();
        engine::Events::Raise(GameEvents::ON_MUSIC_CHANGE);
    }
}

// --- The policy and closing ---

void SettingsWindow::OpenPolicy() {
    using Method = platform::ConsentRegion::Method;
    // The callback captures nothing, so it does not need this window to exist when the answer
    // comes. A status other than Inside opens the policy page instead of the consent window.
    platform::ConsentRegion::Current().Validate(
        {Method::Telephony, Method::AdvertisingService},
        [](platform::ConsentRegion::Status status) {
            if (status == platform::ConsentRegion::Status::Inside) {
                engine::Events::Raise(GameEvents::ON_OPEN_CONSENT);
            } else {
                PrivacyPolicy::Open();
            }
        });
}

void SettingsWindow::Close() {
    StopWaiting();
    engine::Events::Raise(GameEvents::ON_SETTINGS_CLOSED);
}

void SettingsWindow::Back() {
    // While a key is awaited, going back cancels only the wait. While the taken key is still being
    // released nothing happens, so that same press cannot also close the window.
    if (capture_ == Capture::Waiting) {
        StopWaiting();
        ShowMessage({});
    } else if (capture_ == Capture::None) {
        Close();
    }
}

// --- The desktop's page ---

void SettingsWindow::ShowGeneral() {
    // A wait must not outlive its page: the next key pressed would be bound with no row in view.
    StopWaiting();
    if (generalPage) {
        generalPage->SetActive(true);
    }
    if (controlsPage) {
        controlsPage->SetActive(false);
    }
    // Only the tab's off object is handed over, so the chosen tab is the one whose off object is
    // hidden.
    ShowSwitch(nullptr, generalTabOff.Get(), true);
    ShowSwitch(nullptr, controlsTabOff.Get(), false);
}

void SettingsWindow::ShowControls() {
    if (generalPage) {
        generalPage->SetActive(false);
    }
    if (controlsPage) {
        controlsPage->SetActive(true);
    }
    ShowSwitch(nullptr, generalTabOff.Get(), false);
    ShowSwitch(nullptr, controlsTabOff.Get(), true);
    ShowKeyRows();
}

void SettingsWindow::ToggleFullscreen() {
    DesktopSettings& settings = DesktopSettings::Current();
    settings.SetFullscreen(!settings.IsFullscreen());
    // The state is read back from the settings, so the switch shows what they report. Storing it
    // here also keeps Update from taking this change for one made elsewhere.
    fullscreenShown_ = settings.IsFullscreen();
    ShowSwitch(fullscreenOn.Get(), fullscreenOff.Get(), fullscreenShown_);
}

void SettingsWindow::ToggleReduceMotion() {
    DesktopSettings& settings = DesktopSettings::Current();
    settings.SetReduceMotion(!settings.ReduceMotion());
    ShowSwitch(reduceMotionOn.Get(), reduceMotionOff.Get(), settings.ReduceMotion());
}

void SettingsWindow::ShowSwitch(engine::GameObject* on, engine::GameObject* off, bool state) {
    if (on != nullptr) {
        on->SetActive(state);
    }
    if (off != nullptr) {
        off->SetActive(!state);
    }
}

// --- Keys ---

int SettingsWindow::keyPageCount() const {
    // At least one slot is assumed, which keeps the division below valid when there are no rows.
    const int slots = std::max(1, static_cast<int>(keyRows.size()));
    // The division rounds up: 7 controls on 3 rows give (7 + 2) / 3 = 3 pages. An empty list still
    // counts as one page.
    return std::max(1, (static_cast<int>(controls_.size()) + slots - 1) / slots);
}

int SettingsWindow::ControlIndex(int slot) const {
    // With 4 rows, slot 2 of page 1 (the second page) is control 6.
    return page_ * static_cast<int>(keyRows.size()) + slot;
}

std::string SettingsWindow::ActionName(std::string_view control) const {
    const platform::Localization& texts = platform::Localization::Current();
    const std::string term = "control_" + std::string(control);
    // A control without a translated term goes by its raw name.
    return texts.Has(term) ? texts.Get(term) : std::string(control);
}

void SettingsWindow::ShowKeyRows() {
    const platform::Localization& texts = platform::Localization::Current();
    for (std::size_t slot = 0; slot < keyRows.size(); ++slot) {
        const KeyRow& row = keyRows[slot];
        const int index = ControlIndex(static_cast<int>(slot));
        // The last page may have fewer controls than rows; the rows left over are hidden.
        const bool used = index < static_cast<int>(controls_.size());
        if (row.row) {
            row.row->SetActive(used);
        }
        if (!used) {
            continue;
        }
        const std::string& control = controls_[index];
        if (row.row) {
            row.row->SetName(control);
        }
        if (Localize* action = row.action.Get()) {
            const std::string term = "control_" + control;
            action->SetTerm(texts.Has(term) ? term : "");
            if (!texts.Has(term)) {
                // The raw name is written after the term is set, so it is the text that stays. The
                // object needs a TextMesh beside its Localize.
                action->GetComponent<engine::TextMesh>()->text = control;
            }
        }
        if (Localize* pad = row.pad.Get()) {
            pad->SetTerm(PadTerm(control));
        }
        if (engine::TextMesh* key = row.key.Get()) {
            // The wait is matched by the control's index, not by the slot, so the prompt appears
            // only at the control being changed.
            key->text = capture_ == Capture::Waiting && index == waitingControl_
                            ? texts.Get("press_key")
                            : DesktopSettings::Current().KeyName(KeyBindings::KeyOf(control));
        }
    }
    if (keyPager) {
        keyPager->SetActive(keyPageCount() > 1);
    }
    if (engine::TextMesh* field = pageField.Get()) {
        field->text = std::to_string(page_ + 1) + "/" + std::to_string(keyPageCount());
    }
}

void SettingsWindow::ChooseKey(int slot) {
    const int index = ControlIndex(slot);
    // A slot beyond the last control, such as a hidden row of the last page, is ignored.
    if (slot < 0 || index >= static_cast<int>(controls_.size())) {
        return;
    }
    SetCapture(Capture::Waiting);
    // The index has to be set before the redraw, which uses it to place the prompt. Choosing
    // another row during a wait simply moves the wait there.
    waitingControl_ = index;
    ShowMessage({.term = "keys_waiting", .control = controls_[index]});
    ShowKeyRows();
}

void SettingsWindow::TakeKey(KeyCode key) {
    // The key's release must not reach the menus as well: Escape's would close the window.
    SetCapture(Capture::Releasing);
    releasing_ = key;
    // The name is copied before the index is cleared. Index -1 matches no row, so the redraw below
    // shows a key name again in place of the prompt.
    const std::string control = controls_[waitingControl_];
    waitingControl_ = -1;
    const DesktopSettings& settings = DesktopSettings::Current();
    // Escape cancels the choice and is never handed to Rebind.
    if (key == KeyCode::Escape) {
        ShowMessage({});
        ShowKeyRows();
        return;
    }
    const KeyBindings::Result result = KeyBindings::Rebind(control, key);
    switch (result.outcome) {
        case KeyBindings::Outcome::Same:
        case KeyBindings::Outcome::Bound:
            ShowMessage({.term = "keys_bound", .control = control, .key = key});
            break;
        case KeyBindings::Outcome::Swapped:
            // A swap touches two controls, so this message also carries the other control and its
            // key, for the marks {other} and {other_key}.
            ShowMessage({"keys_swapped", control, key, result.other, result.otherKey});
            break;
        // A refusal ends the wait too; to try another key the player has to choose the row again.
        case KeyBindings::Outcome::Refused:
            engine::Log::Info("keys: " + settings.KeyName(key) + " always steers " + result.other +
                              "; " + control + " keeps its key");
            ShowMessage(
                {.term = "keys_refused", .control = control, .key = key, .other = result.other});
            break;
    }
    ShowKeyRows();
}

void SettingsWindow::StopWaiting() {
    // The Releasing state is left alone, so a key that was just taken stays hidden from the menus
    // until it is let go.
    if (capture_ == Capture::Waiting) {
        SetCapture(Capture::None);
        waitingControl_ = -1;
        ShowKeyRows();
    }
}

void SettingsWindow::ResetKeys() {
    StopWaiting();
    KeyBindings::ResetToDefaults();
    ShowMessage({.term = "keys_reset"});
    ShowKeyRows();
}

void SettingsWindow::NextKeyPage() {
    // The wait is ended before the page turns, so no key is awaited for a control that is out of
    // sight.
    StopWaiting();
    // Wraps around: with three pages, page 2 is followed by page 0.
    page_ = page_ + 1 >= keyPageCount() ? 0 : page_ + 1;
    ShowKeyRows();
}

void SettingsWindow::PreviousKeyPage() {
    StopWaiting();
    // The other way round, page 0 of three is followed by page 2.
    page_ = page_ - 1 < 0 ? keyPageCount() - 1 : page_ - 1;
    ShowKeyRows();
}

void SettingsWindow::ShowMessage(Message message) {
    // Stored even when there is no text field, and before the texts are looked up, since Retext
    // shows it again from here.
    message_ = std::move(message);
    engine::TextMesh* line = hint.Get();
    if (line == nullptr) {
        return;
    }
    const DesktopSettings& settings = DesktopSettings::Current();
    std::string text = platform::Localization::Current().Get(message_.term);
    // The order is free of clashes because each mark includes its opening brace: "{key}" does not
    // occur inside "{other_key}", nor does "{other}".
    text = Replaced(std::move(text), "{action}", ActionName(message_.control));
    text = Replaced(std::move(text), "{key}", settings.KeyName(message_.key));
    text = Replaced(std::move(text), "{other_key}", settings.KeyName(message_.otherKey));
    line->text = Replaced(std::move(text), "{other}", ActionName(message_.other));
}

void SettingsWindow::Retext() {
    SetCurrentLanguage();
    ShowKeyRows();
    // The message is passed by value, so ShowMessage moves from a copy and not from message_ into
    // itself.
    ShowMessage(message_);
}

}  // namespace gillwick
