/*
 * Translates keys through one table that is read in both directions: from SDL key code to KeyCode
 * for events and settings, and back again to find a key's name. ApplyBindings takes control and
 * key names from the settings, checks the control against Input's default bindings, turns the key
 * name into a KeyCode through FromName and FromSdl, and hands the pair to Input. Entries that fail
 * are logged and skipped, so one bad entry does not stop the others. Nothing is kept here between
 * calls.
 */
#include "engine/sdl/SdlKeyMap.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Each SDL code and each KeyCode stands in one row only, which lets a name from NameOf lead back
// to the same key. With a second row for a KeyCode, NameOf would find just the first.
// KeyCode::None has no row, since it marks a miss.
constexpr std::pair<SDL_Keycode, KeyCode> KEYS[] = {
    {SDLK_a, KeyCode::A},
    {SDLK_b, KeyCode::B},
    {SDLK_c, KeyCode::C},
    {SDLK_d, KeyCode::D},
    {SDLK_e, KeyCode::E},
    {SDLK_f, KeyCode::F},
    {SDLK_g, KeyCode::G},
    {SDLK_h, KeyCode::H},
    {SDLK_i, KeyCode::I},
    {SDLK_j, KeyCode::J},
    {SDLK_k, KeyCode::K},
    {SDLK_l, KeyCode::L},
    {SDLK_m, KeyCode::M},
    {SDLK_n, KeyCode::N},
    {SDLK_o, KeyCode::O},
    {SDLK_p, KeyCode::P},
    {SDLK_q, KeyCode::Q},
    {SDLK_r, KeyCode::R},
    {SDLK_s, KeyCode::S},
    {SDLK_t, KeyCode::T},
    {SDLK_u, KeyCode::U},
    {SDLK_v, KeyCode::V},
    {SDLK_w, KeyCode::W},
    {SDLK_x, KeyCode::X},
    {SDLK_y, KeyCode::Y},
    {SDLK_z, KeyCode::Z},
    {SDLK_0, KeyCode::Alpha0},
    {SDLK_1, KeyCode::Alpha1},
    {SDLK_2, KeyCode::Alpha2},
    {SDLK_3, KeyCode::Alpha3},
    {SDLK_4, KeyCode::Alpha4},
    {SDLK_5, KeyCode::Alpha5},
    {SDLK_6, KeyCode::Alpha6},
    {SDLK_7, KeyCode::Alpha7},
    {SDLK_8, KeyCode::Alpha8},
    {SDLK_9, KeyCode::Alpha9},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},
    {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_BACKQUOTE, KeyCode::Backquote},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_AC_BACK, KeyCode::Back},
};

std::string KeyList() {
    return "such as \"Up\", \"Space\", \"W\", \"F11\" or \"Left Shift\"";
}

}  // namespace

// The first match wins. Keypad digits have rows of their own, so SDLK_KP_1 gives Keypad1 while
// SDLK_1 gives Alpha1.
KeyCode SdlKeyMap::FromSdl(SDL_Keycode key) {
    for (const auto& [sdl, code] : KEYS) {
        if (sdl == key) {
            return code;
        }
    }
    return KeyCode::None;
}

std::string SdlKeyMap::NameOf(KeyCode key) {
    for (const auto& [sdl, code] : KEYS) {
        if (code == key) {
            // SDL may reuse its name buffer on the next call, so the text is returned as a copy.
            return SDL_GetKeyName(sdl);
        }
    }
    return {};
}

std::optional<KeyCode> SdlKeyMap::FromName(std::string_view name) {
    // SDL reads the name up to its first NUL: "Space\0junk" would pass for "Space".
    if (name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // A string_view need not end in a NUL, which SDL's C interface relies on, so a temporary
    // string supplies one for the call.
    SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    // Both kinds of failure end as None: a name SDL does not know, and a key without a row, such
    // as "F13".
    KeyCode code = key == SDLK_UNKNOWN ? KeyCode::None : FromSdl(key);
    if (code == KeyCode::None) {
        return std::nullopt;
    }
    return code;
}

void SdlKeyMap::ApplyBindings(Input& input, const std::map<std::string, std::string>& keys,
                              std::string_view origin) {
    for (const auto& binding : keys) {
        // Named, not bound: the lambda below captures it.
        const std::string& control = binding.first;
        const std::string& name = binding.second;
        // With origin "settings" and control "jump", the messages start "settings: keys.jump".
        std::string where = std::string(origin) + ": keys." + control;
        const auto& controls = Input::DefaultBindings();
        // The control is checked before the key, so an entry wrong in both gets only this message.
        if (std::none_of(controls.begin(), controls.end(),
                         [&control](const auto& entry) { return entry.first == control; })) {
            Log::Error(where + ": the game has no control of that name; it is ignored");
            continue;
        }
        std::optional<KeyCode> key = FromName(name);
        if (!key) {
            Log::Error(where + ": \"" + name + "\" is not a key the game knows (" + KeyList() +
                       "); the control keeps its key");
            continue;
        }
        // Only a known control with a key from the table gets here, never KeyCode::None.
        input.BindControl(control, *key);
    }
}

}  // namespace engine
