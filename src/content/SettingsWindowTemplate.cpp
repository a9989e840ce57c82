/*
 * Builds the settings dialog with a general page and a keys page, one shown at a time by the tabs.
 * Small helpers make the labels, pills, switches and sliders. The page builders place them and
 * store pointers to the changing parts in the SettingsWindow component, while presses call back
 * into that same component. The component is therefore added first, and the callbacks hold a
 * reference to it, so they must not outlive it. Both pages are built up front, and the keys page
 * is hidden last.
 */
#include "content/SettingsWindowTemplate.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchCollider.h"
#include "ui/KeyBindings.h"
#include "ui/LangSwitch.h"
#include "ui/Localize.h"
#include "ui/LocalizeFontSize.h"
#include "ui/MenuButton.h"
#include "ui/SettingsWindow.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float TAB_WIDTH = Parts::TAB_WIDTH;
constexpr float TAB_HEIGHT = Parts::TAB_HEIGHT;
constexpr float TAB_Y = Parts::TAB_Y;
constexpr float TAB_X = 1.85f;
// Labels start at the panel's left border; the controls fill the rest of the row.
constexpr float LABEL_X = -5.25f;
constexpr float LABEL_WIDTH = 3.7f;
constexpr float LABEL_SIZE = 0.44f;
// Russian labels run longer; a little smaller they keep the size of their neighbours' words.
constexpr engine::Vec3 RUSSIAN_LABEL_SCALE{0.92f, 0.92f, 1.0f};
constexpr float CONTROL_X = 2.0f;
// The general page's rows.
constexpr float SOUND_Y = 1.6f;
constexpr float MUSIC_Y = 0.7f;
constexpr float STEERING_Y = -0.2f;
constexpr float LANGUAGE_Y = -1.1f;
constexpr float SWITCHES_Y = -2.0f;
constexpr float POLICY_Y = -3.1f;
constexpr float POLICY_WIDTH = 3.4f;
// ui/progress_frame.svg is 512 x 64: the track; ui/joystick_knob.svg the thumb.
constexpr float TRACK_WIDTH = 6.0f;
// Follows the picture's proportions: 6 x 64 / 512 = 0.75.
constexpr float TRACK_HEIGHT = TRACK_WIDTH * 64.0f / 512.0f;
constexpr float KNOB = 0.8f;
// ui/choice_on.svg and ui/choice_off.svg are 300 x 100, label areas 240 x 60.
constexpr float CHOICE_ASPECT = 100.0f / 300.0f;
constexpr float CHOICE_LABEL_WIDTH = 240.0f / 300.0f;
constexpr float CHOICE_LABEL_HEIGHT = 60.0f / 100.0f;
constexpr float SCHEME_WIDTH = 2.8f;
// Centre to centre. With pills 2.8 wide this leaves 0.2 between the two steering choices, which
// lie at x 0.5 and 3.5.
constexpr float SCHEME_SPACING = 3.0f;
constexpr float ARROW = 0.8f;
constexpr float LANGUAGE_WIDTH = 3.4f;
// Measured from the field's centre: 1.7 + 0.65 = 2.35, so the arrows lie at x -0.35 and 4.35.
constexpr float ARROW_X = LANGUAGE_WIDTH * 0.5f + 0.65f;
// The two switches share a row, each with its label; their pills and the key buttons are
// drawn a little longer than the picture, which keeps its round ends.
constexpr engine::Vec2 SWITCH_SIZE{1.7f, 0.66f};
constexpr float SWITCH_LABEL_WIDTH = 2.95f;
constexpr float SECOND_SWITCH_X = 0.3f;
constexpr float SWITCH_GAP = 0.15f;
// The keys page: a header, a page of rows and the line under them.
constexpr int KEY_ROWS = 6;
constexpr float HEADER_Y = 1.75f;
constexpr float FIRST_KEY_Y = 1.2f;
// Key buttons are 0.6 high, so 0.06 stays free between rows. The six rows run from y 1.2 down to
// -2.1, above the foot line at -3.15.
constexpr float KEY_STEP = 0.66f;
constexpr float ACTION_WIDTH = 4.4f;
constexpr float KEY_X = 0.9f;
constexpr engine::Vec2 KEY_SIZE{2.8f, 0.6f};
constexpr float PAD_X = 3.85f;
constexpr float PAD_WIDTH = 2.6f;
constexpr float KEY_TEXT_SIZE = 0.36f;
constexpr float FOOT_Y = -3.15f;
constexpr float PAGE_X = -4.35f;
constexpr float PAGE_ARROW = 0.62f;
constexpr float HINT_X = 0.25f;
// The hint's room ends at 0.25 + 2.5 = 2.75, just short of the reset button, which begins at 4.2 -
// 1.25 = 2.95. Widening either one needs the other moved.
constexpr float HINT_WIDTH = 5.0f;
constexpr float RESET_X = 4.2f;
constexpr float RESET_WIDTH = 2.5f;

// Makes a text without a Localize, for words that are not a fixed term, such as a key's name or a
// page number. Whoever keeps the returned reference sets the text. It shrinks to fit its room
// unless the room asks for wrapping.
engine::TextMesh& Plain(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                        float size, Parts::Room room, engine::Color color) {
    auto& text = Parts::Child(parent, name, local).AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.color = color;
    text.bold = true;
    text.box = {room.width, room.height};
    text.overflow =
        room.wrap ? engine::TextMesh::Overflow::Wrap : engine::TextMesh::Overflow::Shrink;
    return text;
}

// A row's name, from its left edge.
Localize& Label(engine::GameObject& parent, const std::string& name, std::string_view term,
                engine::Vec3 local, float width, float size = LABEL_SIZE) {
    Localize& label = Parts::Text(parent, name, term, local, size, {width, size * 1.4f}, Parts::INK,
                                  engine::Color::Clear(), true);
    // Parts::Text must put the TextMesh on the same object as the Localize, since the result is
    // used without a check.
    auto& text = *label.GetComponent<engine::TextMesh>();
    // With this anchor the given x is where the words begin, so labels of different lengths line
    // up.
    text.anchor = engine::TextMesh::Anchor::MiddleLeft;
    auto& scale = label.gameObject()->AddComponent<LocalizeFontSize>();
    scale.size = RUSSIAN_LABEL_SCALE;
    scale.mesh = &text;
    return label;
}

engine::Vec2 ChoiceSize(float width) {
    return {width, width * CHOICE_ASPECT};
}

// The label area of a pill drawn at that size: its round ends keep their share of the height.
Parts::Room ChoiceRoom(engine::Vec2 size) {
    // Takes a fixed share of the height off the width: 0.2 / (1/3) = 0.6 of it. A 3 x 1 pill keeps
    // 2.4, the picture's own 240 of 300. The longer 2.8 x 0.6 key button keeps 2.8 - 0.36 = 2.44,
    // where a plain 80 percent would give only 2.24.
    return {size.x - size.y * (1.0f - CHOICE_LABEL_WIDTH) / CHOICE_ASPECT,
            size.y * CHOICE_LABEL_HEIGHT};
}

float ChoiceTextSize(engine::Vec2 size) {
    return size.y * 0.5f;
}

// Makes an object pressable over a box of the given size. The touch itself is dropped, so actions
// that need to know what was pressed must capture it.
void Clickable(engine::GameObject& button, engine::Vec2 size, std::function<void()> action) {
    button.AddComponent<engine::TouchCollider>().size = size;
    button.AddComponent<MenuButton>().onClick = [action = std::move(action)](engine::TouchItem&) {
        action();
    };
}

// A pill with a label: the chosen look (no press) or the one a press chooses.
engine::GameObject& Choice(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                           engine::Vec2 size, std::string_view term, bool chosen) {
    engine::GameObject& pill = Parts::Child(parent, name, local);
    Parts::Picture(pill, chosen ? "ui/choice_on.svg" : "ui/choice_off.svg", size);
    // The label sits slightly below the middle on the chosen look and slightly above it on the
    // other, by 2 percent of the height.
    Parts::Text(pill, "Label", term, {0.0f, size.y * (chosen ? -0.02f : 0.02f), STEP},
                ChoiceTextSize(size), ChoiceRoom(size),
                chosen ? engine::Color::White() : Parts::INK,
                chosen ? Parts::GREEN_SHADOW : engine::Color::Clear(), true);
    return pill;
}

// The "On" and "Off" objects of a choice at one place: On marks it, Off is pressed to choose it.
struct Pair {
    engine::GameObject* on;
    engine::GameObject* off;
};

Pair ChoicePair(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                float width, std::string_view term,
                std::function<void(engine::GameObject&)> press) {
    engine::GameObject& on = Choice(parent, name + "On", local, ChoiceSize(width), term, true);
    engine::GameObject& off = Choice(parent, name + "Off", local, ChoiceSize(width), term, false);
    // Only the Off pill takes presses, so pressing the choice already in force does nothing. The
    // pill passes itself on, which lets one handler serve several pairs.
    Clickable(off, ChoiceSize(width), [&off, press = std::move(press)] { press(off); });
    return {&on, &off};
}

// A switch: one button showing "On" or "Off"; a press flips it.
Pair Switch(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
            std::function<void()> press) {
    engine::GameObject& button = Parts::Child(parent, name, local);
    engine::GameObject& on = Choice(button, "On", {}, SWITCH_SIZE, "switch_on", true);
    engine::GameObject& off = Choice(button, "Off", {}, SWITCH_SIZE, "switch_off", false);
    // The collider sits on the parent of both looks, so the switch can be pressed whichever of
    // them is shown.
    Clickable(button, SWITCH_SIZE, std::move(press));
    return {&on, &off};
}

engine::Slider& Bar(engine::GameObject& parent, const std::string& name, float y) {
    engine::GameObject& bar = Parts::Child(parent, name, {CONTROL_X, y, 0.0f});
    Parts::Picture(bar, "ui/progress_frame.svg", {TRACK_WIDTH, TRACK_HEIGHT});
    engine::GameObject& knob = Parts::Child(bar, "Knob", {0.0f, 0.0f, STEP});
    Parts::Picture(knob, "ui/joystick_knob.svg", {KNOB, KNOB});
    // The box reaches past the track's ends, so that a press just beyond an end still sets 0
    // or 1.
    bar.AddComponent<engine::TouchCollider>().size = {TRACK_WIDTH + KNOB, KNOB};
    auto& slider = bar.AddComponent<engine::Slider>();
    // The thumb's travel stops half a track height before each end of the picture, at -2.625 and
    // 2.625, which keeps its centre within the rounded frame. The touch box reaches 3.4 to either
    // side.
    slider.trackStart = -TRACK_WIDTH * 0.5f + TRACK_HEIGHT * 0.5f;
    slider.trackEnd = TRACK_WIDTH * 0.5f - TRACK_HEIGHT * 0.5f;
    slider.thumb = &knob;
    return slider;
}

// Stacks the chosen look, the other look and the label, each one step further in depth. The chosen
// look always stays; hiding the other one reveals it, so the window needs only the reference
// stored in `other`.
void Tab(engine::GameObject& root, const std::string& name, float x, std::string_view term,
         engine::Weak<engine::GameObject>& other, std::function<void()> choose) {
    engine::GameObject& tab = Parts::Child(root, name, {x, TAB_Y, 2.5f * STEP});
    Parts::Picture(Parts::Child(tab, "Chosen"), "ui/tab_on.svg", {TAB_WIDTH, TAB_HEIGHT});
    engine::GameObject& look = Parts::Child(tab, "Other", {0.0f, 0.0f, STEP});
    Parts::Picture(look, "ui/tab_off.svg", {TAB_WIDTH, TAB_HEIGHT});
    other = &look;
    Parts::Text(tab, "Label", term, {0.0f, 0.05f, 2 * STEP}, 0.38f,
                {TAB_WIDTH * 0.8f, TAB_HEIGHT * 0.5f}, Parts::INK, engine::Color::Clear(), true);
    Clickable(tab, {TAB_WIDTH, TAB_HEIGHT}, std::move(choose));
}

void GeneralPage(engine::GameObject& page, SettingsWindow& window) {
    Label(page, "SoundLabel", "sound", {LABEL_X, SOUND_Y, 0.0f}, LABEL_WIDTH);
    window.soundBar = &Bar(page, "SoundBar", SOUND_Y);
    Label(page, "MusicLabel", "music", {LABEL_X, MUSIC_Y, 0.0f}, LABEL_WIDTH);
    window.musicBar = &Bar(page, "MusicBar", MUSIC_Y);

    Label(page, "SteeringLabel", "steering", {LABEL_X, STEERING_Y, 0.0f}, LABEL_WIDTH);
    // One handler serves both steering pairs and is copied into each. The window receives the
    // pressed object, TouchOff or TiltOff.
    auto choose = [&window](engine::GameObject& control) { window.OnControlChange(&control); };
    const Pair touch =
        ChoicePair(page, "Touch", {CONTROL_X - SCHEME_SPACING * 0.5f, STEERING_Y, 0.0f},
                   SCHEME_WIDTH, "steering_touch", choose);
    const Pair tilt =
        ChoicePair(page, "Tilt", {CONTROL_X + SCHEME_SPACING * 0.5f, STEERING_Y, 0.0f},
                   SCHEME_WIDTH, "steering_tilt", choose);
    // The window gets all four pills, because choosing one scheme changes the look of both pairs.
    window.touchOn = touch.on;
    window.touchOff = touch.off;
    window.tiltOn = tilt.on;
    window.tiltOff = tilt.off;

    Label(page, "LanguageLabel", "language", {LABEL_X, LANGUAGE_Y, 0.0f}, LABEL_WIDTH);
    engine::GameObject& field = Parts::Child(page, "LanguageField", {CONTROL_X, LANGUAGE_Y, 0.0f});
    Parts::Picture(field, "ui/choice_off.svg", ChoiceSize(LANGUAGE_WIDTH));
    const engine::Vec2 fieldSize = ChoiceSize(LANGUAGE_WIDTH);
    window.languageField = &Plain(field, "Name", {0.0f, fieldSize.y * 0.02f, STEP},
                                  fieldSize.y * 0.42f, ChoiceRoom(fieldSize), Parts::INK);
    auto& flip = field.AddComponent<LangSwitch>();
    // Pressing the field itself goes through LangSwitch, while the arrows beside it call the
    // window.
    Clickable(field, ChoiceSize(LANGUAGE_WIDTH), [&flip] { flip.Switch(); });
    // The arrows are told apart by name: the one named "next" goes forward.
    MenuButton& previous = Parts::RoundButton(
        page, "previous", {CONTROL_X - ARROW_X, LANGUAGE_Y, 0.0f}, ARROW, "ui/icon_next.svg",
        [&window, &page] { window.OnLangChange(page.transform().Find("previous")->gameObject()); });
    // The same arrow, turned to point left.
    previous.transform()->Find("Icon")->SetLocalScale({-1.0f, 1.0f, 1.0f});
    Parts::RoundButton(
        page, "next", {CONTROL_X + ARROW_X, LANGUAGE_Y, 0.0f}, ARROW, "ui/icon_next.svg",
        [&window, &page] { window.OnLangChange(page.transform().Find("next")->gameObject()); });

    // Adds up label start, label room, gap and half a pill: -5.25 + 2.95 + 0.15 + 0.85 = -1.3. The
    // second switch comes to 4.25 in the same way, so its label at 0.3 starts clear of the first
    // pill, which ends at -0.45.
    const float firstSwitchX = LABEL_X + SWITCH_LABEL_WIDTH + SWITCH_GAP + SWITCH_SIZE.x * 0.5f;
    Label(page, "FullscreenLabel", "fullscreen", {LABEL_X, SWITCHES_Y, 0.0f}, SWITCH_LABEL_WIDTH);
    const Pair fullscreen = Switch(page, "Fullscreen", {firstSwitchX, SWITCHES_Y, 0.0f},
                                   [&window] { window.ToggleFullscreen(); });
    window.fullscreenOn = fullscreen.on;
    window.fullscreenOff = fullscreen.off;
    const float secondSwitchX =
        SECOND_SWITCH_X + SWITCH_LABEL_WIDTH + SWITCH_GAP + SWITCH_SIZE.x * 0.5f;
    Label(page, "ReduceMotionLabel", "reduce_motion", {SECOND_SWITCH_X, SWITCHES_Y, 0.0f},
          SWITCH_LABEL_WIDTH);
    const Pair motion = Switch(page, "ReduceMotion", {secondSwitchX, SWITCHES_Y, 0.0f},
                               [&window] { window.ToggleReduceMotion(); });
    window.reduceMotionOn = motion.on;
    window.reduceMotionOff = motion.off;

    Parts::WideButton(page, "Policy", {0.0f, POLICY_Y, 0.0f}, POLICY_WIDTH, "privacy_policy",
                      [&window] { window.OpenPolicy(); });
}

// Lays out the keys page as a fixed set of rows that the window reuses for each page of controls,
// so the row count stays the same however many controls there are.
void ControlsPage(engine::GameObject& page, SettingsWindow& window) {
    Label(page, "ActionHeader", "keys_action", {LABEL_X, HEADER_Y, 0.0f}, ACTION_WIDTH, 0.32f);
    Parts::Text(page, "KeyHeader", "keys_key", {KEY_X, HEADER_Y, 0.0f}, 0.32f, {KEY_SIZE.x},
                Parts::INK, engine::Color::Clear(), true);
    Parts::Text(page, "PadHeader", "keys_pad", {PAD_X, HEADER_Y, 0.0f}, 0.32f, {PAD_WIDTH},
                Parts::INK, engine::Color::Clear(), true);
    const std::vector<std::string> controls = KeyBindings::Controls();
    for (int slot = 0; slot < KEY_ROWS; ++slot) {
        const float y = FIRST_KEY_Y - KEY_STEP * static_cast<float>(slot);
        engine::GameObject& row = Parts::Child(page, "Row" + std::to_string(slot), {0.0f, y, 0.0f});
        SettingsWindow::KeyRow keys;
        keys.row = &row;
        // The first page's controls; the window shows the others' on the other pages.
        const std::string control = slot < static_cast<int>(controls.size()) ? controls[slot] : "";
        keys.action =
            &Label(row, "Action", "control_" + control, {LABEL_X, 0.0f, 0.0f}, ACTION_WIDTH, 0.38f);
        engine::GameObject& key = Parts::Child(row, "Key", {KEY_X, 0.0f, 0.0f});
        Parts::Picture(key, "ui/choice_off.svg", KEY_SIZE);
        keys.key = &Plain(key, "Name", {0.0f, KEY_SIZE.y * 0.02f, STEP}, KEY_TEXT_SIZE,
                          ChoiceRoom(KEY_SIZE), Parts::INK);
        // The slot is the row on screen, 0 to 5, and not the control's number across all pages.
        Clickable(key, KEY_SIZE, [&window, slot] { window.ChooseKey(slot); });
        keys.pad = &Parts::Text(row, "Pad", SettingsWindow::PadTerm(control), {PAD_X, 0.0f, 0.0f},
                                KEY_TEXT_SIZE, {PAD_WIDTH}, Parts::INK);
        // Rows are added in slot order, so a slot is also the index into keyRows.
        window.keyRows.push_back(keys);
    }

    engine::GameObject& pager = Parts::Child(page, "Pager", {PAGE_X, FOOT_Y, 0.0f});
    // The window holds the pager as one object, so both arrows and the page number can be shown or
    // hidden together.
    window.keyPager = &pager;
    MenuButton& previous =
        Parts::RoundButton(pager, "KeysPrevious", {-0.75f, 0.0f, 0.0f}, PAGE_ARROW,
                           "ui/icon_next.svg", [&window] { window.PreviousKeyPage(); });
    // Mirrors the picture inside the button only, so the button's own scale is untouched.
    previous.transform()->Find("Icon")->SetLocalScale({-1.0f, 1.0f, 1.0f});
    window.pageField = &Plain(pager, "Page", {}, 0.34f, {0.8f}, Parts::INK);
    Parts::RoundButton(pager, "KeysNext", {0.75f, 0.0f, 0.0f}, PAGE_ARROW, "ui/icon_next.svg",
                       [&window] { window.NextKeyPage(); });
    // The only plain text here that wraps: a longer sentence can fill the 5.0 x 0.85 room over
    // several lines at its full size.
    window.hint =
        &Plain(page, "Hint", {HINT_X, FOOT_Y, 0.0f}, 0.3f, {HINT_WIDTH, 0.85f, true}, Parts::INK);
    // Undoes the bold that Plain gives to its texts.
    window.hint->bold = false;
    Parts::WideButton(page, "ResetKeys", {RESET_X, FOOT_Y, 0.0f}, RESET_WIDTH, "keys_reset_button",
                      [&window] { window.ResetKeys(); });
}

}  // namespace

void SettingsWindowTemplate::Build(engine::GameObject& root) {
    auto& window = root.AddComponent<SettingsWindow>();
    Parts::Dialog(
        root, Parts::TABBED_WIDTH, "settings", [&window] { window.Close(); },
        Parts::TABBED_RIBBON_WIDTH);

    // The pages lie half a step in depth beyond the tabs, which stand at 2.5 steps. Each has its
    // own root object, so switching pages means activating one and deactivating the other.
    engine::GameObject& general = Parts::Child(root, "General", {0.0f, 0.0f, 3 * STEP});
    engine::GameObject& controls = Parts::Child(root, "Controls", {0.0f, 0.0f, 3 * STEP});
    window.generalPage = &general;
    window.controlsPage = &controls;
    Tab(root, "GeneralTab", -TAB_X, "settings_general", window.generalTabOff,
        [&window] { window.ShowGeneral(); });
    Tab(root, "ControlsTab", TAB_X, "settings_controls", window.controlsTabOff,
        [&window] { window.ShowControls(); });
    GeneralPage(general, window);
    ControlsPage(controls, window);
    // The dialog opens on the general page. The keys page is hidden only once it is complete, with
    // its rows and pointers already in the window.
    controls.SetActive(false);
}

}  // namespace gillwick::content
