/*
 * Provides the in-memory behaviour of the desktop settings: two flags are kept for the run, and
 * saving the language or the keys does nothing. Current returns the installed object, or one
 * shared fallback if none is installed, so callers need no null check.
 */
#include "core/DesktopSettings.h"

#include <string>

namespace gillwick {
namespace {

// A static inside a function is set up on first use, so the pointer is ready whenever Install or
// Current is first called.
DesktopSettings*& Installed() {
    static DesktopSettings* installed = nullptr;
    return installed;
}

}  // namespace

DesktopSettings::~DesktopSettings() = default;

bool DesktopSettings::IsFullscreen() const {
    return fullscreen_;
}

void DesktopSettings::SetFullscreen(bool on) {
    fullscreen_ = on;
}

bool DesktopSettings::ReduceMotion() const {
    return reduceMotion_;
}

void DesktopSettings::SetReduceMotion(bool on) {
    reduceMotion_ = on;
}

void DesktopSettings::SaveLanguage(std::string_view) {}

// Uses the key's number, so code 32 becomes "#32".
std::string DesktopSettings::KeyName(engine::KeyCode key) const {
    std::string name = std::to_string(static_cast<int>(key));
    name.insert(name.begin(), '#');
    return name;
}

void DesktopSettings::SaveKeys(const std::vector<KeyChange>&) {}

DesktopSettings& DesktopSettings::Current() {
    static DesktopSettings inMemory;
    DesktopSettings* installed = Installed();
    return installed != nullptr ? *installed : inMemory;
}

void DesktopSettings::Install(DesktopSettings* settings) {
    Installed() = settings;
}

}  // namespace gillwick
