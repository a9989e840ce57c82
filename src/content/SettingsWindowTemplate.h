#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// "Prefabs/Menu/Settings": two tabs over one panel (GeneralTab, ControlsTab), and Close.
// General: the sound and music sliders (SoundBar, MusicBar), the steering (TouchOff, TiltOff
// choose a scheme; TouchOn, TiltOn mark the one in use), the language (previous, next, and the
// name itself, LanguageField, which flips English and Russian), the Fullscreen and ReduceMotion
// switches and the privacy policy (Policy). Controls: a page of controls, each a row named
// after the control with its key button (Key) and the gamepad's button; KeysPrevious and
// KeysNext turn the pages, ResetKeys puts every key back.
class SettingsWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
