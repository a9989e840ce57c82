/*
 * Drives the settings window through its four concerns: the language, the steering scheme, the
 * volumes and the key bindings. Each test opens the menus, raises the settings event or calls the
 * bindings directly, and taps or presses keys as a player would. Results are read from the
 * window's own fields and from the state behind them in App, ProgressManager, Localization and
 * Input. Key changes meant for the settings file end in a recorder, which has to be installed
 * before the menus open and removed after they are torn down.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/DesktopSettings.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Slider.h"
#include "services/SoundManager.h"
#include "ui/KeyBindings.h"
#include "ui/Localize.h"
#include "ui/MenuFixture.h"
#include "ui/SettingsWindow.h"

namespace gillwick {
namespace {

using engine::Input;
using engine::KeyCode;

// Keeps what the window hands on for the settings file, with plain key names.
class RecordedSettings : public DesktopSettings {
  public:
    std::string KeyName(KeyCode key) const override {
        // A key outside this table is named "?", so a test that binds another key needs an entry
        // here to get a telling name.
        static const std::map<KeyCode, std::string> names = {
            {KeyCode::Space, "Space"},   {KeyCode::LeftShift, "Left Shift"},
            {KeyCode::F11, "F11"},       {KeyCode::W, "W"},
            {KeyCode::Escape, "Escape"}, {KeyCode::Up, "Up"},
            {KeyCode::P, "P"},           {KeyCode::Down, "Down"},
        };
        auto found = names.find(key);
        return found != names.end() ? found->second : "?";
    }
    // Changes add up over several calls, and a later one for the same control replaces the
    // earlier. A test that wants only its own changes clears the map first.
    void SaveKeys(const std::vector<KeyChange>& changes) override {
        for (const KeyChange& change : changes) {
            saved[change.control] = KeyName(change.key);
        }
    }

    std::map<std::string, std::string> saved;
};

class SettingsWindowTest : public test::MenuFixture {
  protected:
    void SetUp() override {
        // Installed before the menus open, so that whatever they ask of the desktop settings
        // already reaches the recorder.
        DesktopSettings::Install(&recorded);
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
    }
    void TearDown() override {
        // The recorder stays installed while the fixture tears down, in case that still calls it.
        // The pointer is dropped afterwards because the recorder ends with this test object.
        MenuFixture::TearDown();
        DesktopSettings::Install(nullptr);
    }

    // The reference is good only while this window is open; after closing it, call Open() again
    // and use the new one.
    SettingsWindow& Open() {
        engine::Events::Raise(GameEvents::SETTINGS_CLICKED);
        Step();
        auto* window =
            Top() != nullptr ? Top()->gameObject()->GetComponent<SettingsWindow>() : nullptr;
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // This only closes the window and checks that the main screen is back. The callers open it
    // again themselves.
    void CloseAndReopen() {
        Tap("Close");
        ASSERT_EQ(TopName(), "MainScreen");
    }

    // The object at a path of names, the first found anywhere, each next one a child.
    static engine::GameObject* At(std::string_view path) {
        // For "Play/Label" the first slash is at 4, so "Play" is looked up anywhere, then "Label"
        // among its children. Without a slash the whole path is one name and the loop is skipped.
        // A missing step ends the search with null.
        std::size_t slash = path.find('/');
        engine::GameObject* found = engine::GameObject::Find(path.substr(0, slash));
        while (found != nullptr && slash != std::string_view::npos) {
            path.remove_prefix(slash + 1);
            slash = path.find('/');
            engine::Transform* child = found->transform().Find(path.substr(0, slash));
            found = child != nullptr ? child->gameObject() : nullptr;
        }
        return found;
    }
    // For an object whose own name does not tell which one is meant, such as the Key of one
    // control's row.
    void TapPath(std::string_view path) {
        engine::GameObject* target = At(path);
        ASSERT_NE(target, nullptr) << path;
        TapAt(target->transform().position());
    }

    static engine::GameObject* Object(const engine::Weak<engine::GameObject>& weak) {
        return weak.Get();
    }
    // An object that has been destroyed counts as not shown.
    static bool Shown(const engine::Weak<engine::GameObject>& weak) {
        return weak.Get() != nullptr && weak->activeSelf();
    }

    // A key goes down in one frame and comes up in the next, as a player presses it.
    void Press(KeyCode key) {
        // The key is copied into both feeds, so they hold nothing that ends with this call.
        feeds.emplace_back([key](Input& input) { input.SetKeyState(key, true); });
        Step();
        feeds.emplace_back([key](Input& input) { input.SetKeyState(key, false); });
        Step(2);
    }

    RecordedSettings recorded;
};

// --- The language ---

TEST_F(SettingsWindowTest, TheLanguageArrowsStepThroughTheListAndWrapAroundBothWays) {
    platform::Localization& texts = platform::Localization::Current();
    // With only two languages, next and previous would always land on the same one. A third makes
    // the direction visible.
    texts.AddLanguage("de", "Deutsch", {{"play", "Spielen"}});
    struct Case {
        const char* from;
        const char* arrow;
        const char* to;
        const char* field;
    };
    // The list is in code order: de, en, ru.
    const Case cases[] = {
        {"en", "next", "ru", "РУССКИЙ"},     {"ru", "next", "de", "DEUTSCH"},
        {"de", "previous", "ru", "РУССКИЙ"}, {"ru", "previous", "en", "ENGLISH"},
        {"de", "next", "en", "ENGLISH"},
    };
    SettingsWindow& window = Open();
    ASSERT_EQ(window.languages, (std::vector<std::string>{"Deutsch", "English", "Русский"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.arrow);
        // The language is set behind the window's back, so an arrow must start from the language
        // in use. Before the last row it was English: next from there would give Russian, but from
        // German it must give English.
        texts.SetLanguage(c.from);
        Tap(c.arrow);
        EXPECT_EQ(texts.currentLanguage(), c.to);
        EXPECT_EQ(window.languageField->text, c.field);
    }
}

TEST_F(SettingsWindowTest, SwitchingTheLanguageRetextsEveryOpenWindowAtOnce) {
    SettingsWindow& window = Open();
    // A missing object yields a text that matches no label, so the check fails with a readable
    // message instead of a crash.
    auto label = [](const char* path) {
        engine::GameObject* object = At(path);
        return object != nullptr ? object->GetComponent<engine::TextMesh>()->text : "(none)";
    };
    ASSERT_EQ(label("Play/Label"), "Play");
    ASSERT_EQ(label("SoundLabel"), "Sound");

    // Only English and Russian are listed here, so next leads to Russian.
    Tap("next");

    EXPECT_EQ(label("Play/Label"), "Играть") << "the main screen under the settings";
    EXPECT_EQ(label("SoundLabel"), "Звуки");
    EXPECT_FLOAT_EQ(At("SoundLabel")->transform().localScale().x, 0.92f)
        << "Russian labels are drawn a little smaller";
    EXPECT_EQ(window.languageField->text, "РУССКИЙ");
    Tap("previous");
    EXPECT_EQ(label("Play/Label"), "Play");
    // The size must come back to exactly 1, so the factor may not pile up over repeated switches.
    EXPECT_FLOAT_EQ(At("SoundLabel")->transform().localScale().x, 1.0f);
}

TEST_F(SettingsWindowTest, TheLanguageNameFlipsEnglishAndRussianAndAnyOtherLanguageToEnglish) {
    platform::Localization& texts = platform::Localization::Current();
    texts.AddLanguage("de", "Deutsch", {{"play", "Spielen"}});
    SettingsWindow& window = Open();
    // The German row tells a flip from a step through the list: any language but English goes to
    // English.
    const std::pair<const char*, const char*> cases[] = {{"en", "ru"}, {"ru", "en"}, {"de", "en"}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        texts.SetLanguage(from);
        Tap("LanguageField");
        EXPECT_EQ(texts.currentLanguage(), to);
        // Both sides are C strings, so one is made a std::string to compare the letters and not
        // the pointers.
        EXPECT_EQ(window.languageField->text, to == std::string("en") ? "ENGLISH" : "РУССКИЙ");
    }
}

TEST_F(SettingsWindowTest, ALanguageMissingFromTheListShowsEnglish) {
    SettingsWindow& window = Open();
    // With Russian alone in the list, English has no place to be found and the field must fall
    // back to it. The Russian half shows that a listed name is still used.
    window.languages = {"Русский"};
    platform::Localization::Current().SetLanguage("en");
    window.SetCurrentLanguage();
    EXPECT_EQ(window.languageField->text, "ENGLISH");
    platform::Localization::Current().SetLanguage("ru");
    window.SetCurrentLanguage();
    EXPECT_EQ(window.languageField->text, "РУССКИЙ");
}

// --- The steering ---

TEST_F(SettingsWindowTest, TheSchemeButtonsMarkTheSchemeInUseAndSaveIt) {
    // Each scheme has an On and an Off object, and one of the two shows. The Off object is the one
    // to tap: it belongs to the scheme not in use and switches to it.
    SettingsWindow& window = Open();
    ASSERT_FALSE(App::isTilt);
    auto shown = [&window] {
        return std::vector<bool>{Shown(window.tiltOn), Shown(window.tiltOff), Shown(window.touchOn),
                                 Shown(window.touchOff)};
    };
    // tiltOn, tiltOff, touchOn, touchOff
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));

    Tap("TiltOff");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(App::isTilt);
    EXPECT_TRUE(ProgressManager::IsControlTilt());

    // An On object and null are both passed by hand, and neither may change the scheme or the four
    // marks.
    window.OnControlChange(Object(window.tiltOn));
    window.OnControlChange(nullptr);
    EXPECT_TRUE(App::isTilt) << "only an Off object chooses a scheme";
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));

    CloseAndReopen();
    SettingsWindow& again = Open();
    EXPECT_TRUE(Shown(again.tiltOn)) << "the window opens on the scheme in use";
    Tap("TouchOff");
    EXPECT_FALSE(App::isTilt);
    EXPECT_FALSE(ProgressManager::IsControlTilt());
}

// --- The volumes ---

TEST_F(SettingsWindowTest, VolumesAreSavedHeardAtOnceAndKeptWithinZeroToOne) {
    SettingsWindow& window = Open();
    int soundChanges = 0;
    int musicChanges = 0;
    struct Ears {
        int* sound;
        int* music;
        void Sound() { ++*sound; }
        void Music() { ++*music; }
    } ears{&soundChanges, &musicChanges};
    // The listeners are added after the window has opened, so only changes made through the
    // sliders are counted.
    engine::Events::Add(GameEvents::ON_SOUND_CHANGE, &ears, &Ears::Sound);
    engine::Events::Add(GameEvents::ON_MUSIC_CHANGE, &ears, &Ears::Music);

    window.musicBar->SetValue(-3.0f);
    EXPECT_EQ(App::musicVolume, 0.0f) << "dragged past the left end";
    EXPECT_EQ(engine::Prefs::GetFloat("music_volume"), -1.0f) << "0 is stored as -1";
    EXPECT_EQ(SoundManager::instance()->music->volume(), 0.0f) << "the menu music stops at once";
    // The slider already stands at 1 and 1.7 is cut back to 1, so no event is raised. The move to
    // 0 below is the one change counted.
    window.soundBar->SetValue(1.7f);
    EXPECT_EQ(App::soundVolume, 1.0f) << "dragged past the right end";
    window.soundBar->SetValue(0.0f);
    EXPECT_EQ(App::soundVolume, 0.0f);
    EXPECT_EQ(SoundManager::instance()->sound->volume(), 0.0f);
    EXPECT_EQ(soundChanges, 1) << "1.7 kept the slider at 1, where it was";
    EXPECT_EQ(musicChanges, 1);

    CloseAndReopen();
    SettingsWindow& again = Open();
    // The reopened sliders must stand at 0, although the music's silence is stored as -1.
    EXPECT_EQ(again.soundBar->value(), 0.0f);
    EXPECT_EQ(again.musicBar->value(), 0.0f);
    // The listeners are local to this test, so they are removed before it returns.
    engine::Events::Remove(GameEvents::ON_SOUND_CHANGE, &ears, &Ears::Sound);
    engine::Events::Remove(GameEvents::ON_MUSIC_CHANGE, &ears, &Ears::Music);
}

// --- The keys ---

TEST_F(SettingsWindowTest, AKeyIsChangedByPressingTheNewKeyAndEscapeGivesUp) {
    SettingsWindow& window = Open();
    Tap("ControlsTab");
    TapPath("ability/Key");
    ASSERT_TRUE(window.waitingForKey());

    // Escape is also the key of the pause control, yet while the window waits it may neither be
    // bound nor close anything.
    Press(KeyCode::Escape);
    EXPECT_FALSE(window.waitingForKey());
    EXPECT_EQ(TopName(), "Settings") << "Escape gave up waiting; it did not close the window";
    EXPECT_EQ(Input::ControlKey(Input::CONTROL_ABILITY), KeyCode::Space);
    EXPECT_TRUE(recorded.saved.empty());

    TapPath("ability/Key");
    Press(KeyCode::LeftShift);
    EXPECT_FALSE(window.waitingForKey());
    EXPECT_EQ(Input::ControlKey(Input::CONTROL_ABILITY), KeyCode::LeftShift);
    // The whole map is compared: Left Shift was free, so no other control may have been saved.
    EXPECT_EQ(recorded.saved, (std::map<std::string, std::string>{{"ability", "Left Shift"}}));
    // The ability's row is the fifth on the first page, so this index changes if controls are
    // added before it or reordered.
    EXPECT_EQ(window.keyRows[4].key->text, "Left Shift");

    PressBack();
    EXPECT_EQ(TopName(), "MainScreen") << "not waiting, the back key closes the window";
}

TEST_F(SettingsWindowTest, AKeyInUseIsSwappedAndAKeyThatAlwaysSteersIsRefused) {
    struct Case {
        const char* name;
        const char* control;
        KeyCode key;
        std::map<std::string, KeyCode> after;
        std::map<std::string, std::string> saved;
    };
    // Taking F11 hands the ability's old Space to fullscreen. Taking Down swaps with the level's
    // control while menu_down keeps the same key, and confirm may share Space with the ability. W
    // is refused for pause but allowed for up, which it already steers. Where nothing changes,
    // nothing is saved.
    const Case cases[] = {
        {"swapped",
         "ability",
         KeyCode::F11,
         {{"ability", KeyCode::F11}, {"fullscreen", KeyCode::Space}},
         {{"ability", "F11"}, {"fullscreen", "Space"}}},
        {"swapped with the level's control only",
         "ability",
         KeyCode::Down,
         {{"ability", KeyCode::Down}, {"down", KeyCode::Space}, {"menu_down", KeyCode::Down}},
         {{"ability", "Down"}, {"down", "Space"}}},
        {"shared by a menu control",
         "confirm",
         KeyCode::Space,
         {{"confirm", KeyCode::Space}, {"ability", KeyCode::Space}},
         {{"confirm", "Space"}}},
        {"refused", "pause", KeyCode::W, {{"pause", KeyCode::Escape}, {"up", KeyCode::Up}}, {}},
        {"steering its own way", "up", KeyCode::W, {{"up", KeyCode::W}}, {{"up", "W"}}},
        {"unchanged", "pause", KeyCode::Escape, {{"pause", KeyCode::Escape}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBindings::ResetToDefaults();
        // A reset saves every control, so the record is cleared after it and before the one change
        // under test.
        recorded.saved.clear();

        KeyBindings::Rebind(c.control, c.key);

        for (const auto& [control, key] : c.after) {
            EXPECT_EQ(Input::ControlKey(control), key) << control;
        }
        EXPECT_EQ(recorded.saved, c.saved);
    }
}

// The texts that tell which key uses the ability name the key the player gave it.
TEST_F(SettingsWindowTest, TextsNameTheAbilitysKeyAsBound) {
    engine::GameObject& tip = *engine::GameObject::Create("Tip");
    tip.AddComponent<engine::TextMesh>();
    auto& localize = tip.AddComponent<Localize>();
    localize.SetTerm("fish_ability_about");
    EXPECT_EQ(tip.GetComponent<engine::TextMesh>()->text,
              "Its ability: hold Space to suck food in");

    KeyBindings::Rebind("ability", KeyCode::LeftShift);
    // The key's name is filled in when a term is set, so a new term set after the rebinding must
    // show Left Shift.
    localize.SetTerm("hint_ability");
    EXPECT_EQ(tip.GetComponent<engine::TextMesh>()->text,
              "Hold Left Shift or two fingers to suck food in");
    // The bindings are not owned by this test, so the first keys are put back before it ends.
    KeyBindings::ResetToDefaults();
}

TEST_F(SettingsWindowTest, TheKeysPagesShowEveryControlAndResetPutsBackTheFirstKeys) {
    SettingsWindow& window = Open();
    Tap("ControlsTab");
    std::vector<std::string> listed;
    // Pages reuse the same row objects, so names are gathered page by page and rows switched off
    // are skipped. Next is tapped after the last page too, which must bring the window back to
    // page 0.
    for (int page = 0; page < window.keyPageCount(); ++page) {
        for (const SettingsWindow::KeyRow& row : window.keyRows) {
            if (row.row->activeSelf()) {
                listed.push_back(row.row->name());
            }
        }
        Tap("KeysNext");
    }
    // The order counts as well as the names: a control shown twice or out of place fails here.
    EXPECT_EQ(listed, KeyBindings::Controls());
    EXPECT_EQ(window.keyPage(), 0) << "the last page's next goes back to the first";

    KeyBindings::Rebind("ability", KeyCode::P);
    Tap("ResetKeys");
    EXPECT_EQ(Input::ControlKey(Input::CONTROL_ABILITY), KeyCode::Space);
    // The rebinding had recorded P for the ability, so the reset must overwrite that entry.
    EXPECT_EQ(recorded.saved.at("ability"), "Space");
    // The reset saves all controls, including those that still had their first key.
    EXPECT_EQ(recorded.saved.size(), KeyBindings::Controls().size());
}

}  // namespace
}  // namespace gillwick
