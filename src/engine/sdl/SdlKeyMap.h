#pragma once

#include <SDL_keycode.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

class Input;

// Between SDL's keys and the game's KeyCode. Keys are looked up by what they type (SDL key
// codes), so W is the key labelled W whatever the layout; names are SDL's key names ("Up",
// "Space", "F11", "Left Shift", "W"), which is what the settings file holds.
class SdlKeyMap {
  public:
    // KeyCode::None for a key the game does not use.
    static KeyCode FromSdl(SDL_Keycode key);
    // Nothing for a name SDL does not know or a key the game does not use.
    static std::optional<KeyCode> FromName(std::string_view name);
    // SDL's name of the key, which FromName reads back; empty for KeyCode::None.
    static std::string NameOf(KeyCode key);

    // Binds each control to the key the settings name. A control the game does not have, or
    // a name that is no key, is reported naming origin (the settings file), the control and the
    // value; that control keeps the key it had.
    static void ApplyBindings(Input& input, const std::map<std::string, std::string>& keys,
                              std::string_view origin);
};

}  // namespace engine
