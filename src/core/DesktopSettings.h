#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace gillwick {

// What the settings window changes beyond the saved preferences: the window's mode, the
// reduce-motion choice, the language and the keys, all kept in the player's settings file.
// The game installs the one that writes that file; without one (tests, tools) the choices
// live in memory for the run only and keys are named by the game's own names.
class DesktopSettings {
  public:
    struct KeyChange {
        std::string control;
        engine::KeyCode key = engine::KeyCode::None;
    };

    virtual ~DesktopSettings();

    virtual bool IsFullscreen() const;
    virtual void SetFullscreen(bool on);
    virtual bool ReduceMotion() const;
    virtual void SetReduceMotion(bool on);
    // Keeps the language for the next start.
    virtual void SaveLanguage(std::string_view code);
    // The name the settings file gives the key ("Left Shift").
    virtual std::string KeyName(engine::KeyCode key) const;
    // Keeps new keys for the controls; the input already uses them.
    virtual void SaveKeys(const std::vector<KeyChange>& changes);

    // The installed settings, or the in-memory ones when none is installed.
    static DesktopSettings& Current();
    // Null puts the in-memory ones back. The installer keeps the object alive while installed.
    static void Install(DesktopSettings* settings);

  private:
    bool fullscreen_ = false;
    bool reduceMotion_ = false;
};

}  // namespace gillwick
