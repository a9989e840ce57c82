/*
 * Keeps the player's choices in memory, applies fullscreen to the window and saves changes to the
 * settings file. The setters update their state first and write afterwards, so a failed write
 * leaves the new choice in force. Saving goes through the private Write, which hands one section
 * and its changed values to SettingsUpdate and turns a failure into a warning. Values are passed
 * as finished TOML text: strings go through Quoted, booleans are written bare.
 */
#include "app/DesktopSettingsFile.h"

#include <utility>

#include "app/Settings.h"
#include "app/SettingsUpdate.h"
#include "engine/log/Log.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/sdl/SdlPlatform.h"

namespace gillwick::app {
namespace {

// A TOML string of a value the game made itself: key names and language codes hold no quotes
// or backslashes, but a key name may hold a space.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // An unescaped quote would end the TOML string early, and a backslash would start an
        // escape: a"b is written as "a\"b".
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

// The window is borrowed: it is not deleted here and has to outlive this object.
DesktopSettingsFile::DesktopSettingsFile(std::filesystem::path file, engine::SdlPlatform* window,
                                         bool fullscreen, bool reduceMotion, std::string language)
    : file_(std::move(file)),
      window_(window),
      fullscreen_(fullscreen),
      reduceMotion_(reduceMotion),
      language_(std::move(language)) {}

bool DesktopSettingsFile::IsFullscreen() const {
    // With a window, its own state is the answer; fullscreen_ counts only in a run without one.
    return window_ != nullptr ? window_->isFullscreen() : fullscreen_;
}

void DesktopSettingsFile::SetFullscreen(bool on) {
    if (window_ != nullptr) {
        window_->SetFullscreen(on);
    }
    fullscreen_ = on;
    const Settings::WindowMode mode =
        on ? Settings::WindowMode::Fullscreen : Settings::WindowMode::Windowed;
    Write("window", {{"mode", Quoted(Settings::WindowModeName(mode))}}, "the window's mode");
}

bool DesktopSettingsFile::ReduceMotion() const {
    return reduceMotion_;
}

void DesktopSettingsFile::SetReduceMotion(bool on) {
    reduceMotion_ = on;
    Write("game", {{"reduce_motion", on ? "true" : "false"}}, "reduce_motion");
}

void DesktopSettingsFile::SaveLanguage(std::string_view code) {
    // Choosing the current language again leaves the file untouched.
    if (code == language_) {
        return;
    }
    language_ = code;
    Write("game", {{"language", Quoted(code)}}, "the language");
}

std::string DesktopSettingsFile::KeyName(engine::KeyCode key) const {
    return engine::SdlKeyMap::NameOf(key);
}

void DesktopSettingsFile::SaveKeys(const std::vector<KeyChange>& changes) {
    // The changes go out in a single Write, so a failure gives one warning for them all.
    SettingsUpdate::Values values;
    for (const KeyChange& change : changes) {
        values.emplace_back(change.control, Quoted(KeyName(change.key)));
    }
    Write("keys", values, "the keys");
}

void DesktopSettingsFile::Write(std::string_view section, const SettingsUpdate::Values& values,
                                std::string_view what) {
    std::string error;
    if (!SettingsUpdate::Write(file_, section, values, error)) {
        engine::Log::Warning(error + "; " + std::string(what) + " holds for this run only");
    }
}

}  // namespace gillwick::app
