#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/input/KeyCode.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Slider;
class TextMesh;
}  // namespace engine

namespace gillwick {

class Localize;

// The settings: sound and music volume, touch or tilt steering, the language and the privacy
// policy on the first page; on the second, what the desktop adds: fullscreen, reduced motion
// and every control's key, changed by pressing the new key.
class SettingsWindow : public UIBase {
  public:
    // One line of the keys page: a control's name, its key (the button that changes it) and
    // what the gamepad does for it.
    struct KeyRow {
        engine::Weak<engine::GameObject> row;
        engine::Weak<Localize> action;
        engine::Weak<engine::TextMesh> key;
        engine::Weak<Localize> pad;
    };

    // The "On" object of a scheme marks the scheme in use; the "Off" object selects it.
    engine::Weak<engine::GameObject> tiltOff;
    engine::Weak<engine::GameObject> tiltOn;
    engine::Weak<engine::GameObject> touchOff;
    engine::Weak<engine::GameObject> touchOn;
    engine::Weak<engine::Slider> soundBar;
    engine::Weak<engine::Slider> musicBar;
    // The names of the languages the game has.
    std::vector<std::string> languages;
    engine::Weak<engine::TextMesh> languageField;

    engine::Weak<engine::GameObject> generalPage;
    engine::Weak<engine::GameObject> controlsPage;
    // The look of each tab while it is not chosen, over the chosen look.
    engine::Weak<engine::GameObject> generalTabOff;
    engine::Weak<engine::GameObject> controlsTabOff;
    engine::Weak<engine::GameObject> fullscreenOn;
    engine::Weak<engine::GameObject> fullscreenOff;
    engine::Weak<engine::GameObject> reduceMotionOn;
    engine::Weak<engine::GameObject> reduceMotionOff;
    // As many as a page of keys shows.
    std::vector<KeyRow> keyRows;
    engine::Weak<engine::GameObject> keyPager;
    engine::Weak<engine::TextMesh> pageField;
    // What the last key change did, or how to change a key.
    engine::Weak<engine::TextMesh> hint;

    ~SettingsWindow() override;

    // What a gamepad does for a control, as a term; the pad has no button for the desktop's
    // own keys.
    static std::string_view PadTerm(std::string_view control);

    void SetTiltEnabled(bool en);
    void OnControlChange(engine::GameObject* control);
    void SetCurrentLanguage();
    void OnLangChange(engine::GameObject* control);
    void OnSoundChange();
    void OnMusicChange();
    void OpenPolicy();
    void Close();

    void ShowGeneral();
    void ShowControls();
    void ToggleFullscreen();
    void ToggleReduceMotion();
    // Waits for the key of the control on that row of the page.
    void ChooseKey(int slot);
    void ResetKeys();
    void NextKeyPage();
    void PreviousKeyPage();
    // The back key: it gives up waiting for a key, and otherwise closes the window.
    void Back();

    bool waitingForKey() const { return capture_ == Capture::Waiting; }
    int keyPage() const { return page_; }
    int keyPageCount() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class Capture { None, Waiting, Releasing };
    // While the window waits for a key, and until that key is let go, the keys are its own:
    // the menu focus leaves them alone.
    void SetCapture(Capture capture);

    // A message of the hint line: its term, the controls it names ({action}, {other}) and
    // their keys ({key}, {other_key}); names are read in the language of the moment.
    struct Message {
        std::string term = "keys_hint";
        std::string control{};
        engine::KeyCode key = engine::KeyCode::None;
        std::string other{};
        engine::KeyCode otherKey = engine::KeyCode::None;
    };

    void ShowSwitch(engine::GameObject* on, engine::GameObject* off, bool state);
    void ShowKeyRows();
    void ShowMessage(Message message);
    void Retext();
    void TakeKey(engine::KeyCode key);
    void StopWaiting();
    std::string ActionName(std::string_view control) const;
    int ControlIndex(int slot) const;

    std::vector<std::string> controls_;
    int page_ = 0;
    Capture capture_ = Capture::None;
    int waitingControl_ = -1;
    engine::KeyCode releasing_ = engine::KeyCode::None;
    Message message_;
    bool fullscreenShown_ = false;
    int languageListener_ = 0;
};

}  // namespace gillwick
