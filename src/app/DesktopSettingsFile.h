#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/SettingsUpdate.h"
#include "core/DesktopSettings.h"

namespace engine {
class SdlPlatform;
}

namespace gillwick::app {

// The settings window's choices, kept in the player's settings file as they are made: only the
// lines of the changed keys are touched (see SettingsUpdate), so whatever else the player
// wrote there stays. A file that cannot be written is named in the log and the choice still
// holds for this run.
class DesktopSettingsFile : public DesktopSettings {
  public:
    // The window is null in a run without one: fullscreen is then only kept in the file.
    DesktopSettingsFile(std::filesystem::path file, engine::SdlPlatform* window, bool fullscreen,
                        bool reduceMotion, std::string language);

    bool IsFullscreen() const override;
    void SetFullscreen(bool on) override;
    bool ReduceMotion() const override;
    void SetReduceMotion(bool on) override;
    void SaveLanguage(std::string_view code) override;
    std::string KeyName(engine::KeyCode key) const override;
    void SaveKeys(const std::vector<KeyChange>& changes) override;

  private:
    void Write(std::string_view section, const SettingsUpdate::Values& values,
               std::string_view what);

    std::filesystem::path file_;
    engine::SdlPlatform* window_;
    bool fullscreen_;
    bool reduceMotion_;
    std::string language_;
};

}  // namespace gillwick::app
