#pragma once

#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

// The game's door to its preferences: forwards every call to the store the application
// installed. Without one, reads give the never-written values and writes are dropped with one
// logged error, so an early caller cannot crash the game.
class Prefs {
  public:
    // The store must stay alive until it is uninstalled with nullptr.
    static void Install(PrefsStore* store);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
