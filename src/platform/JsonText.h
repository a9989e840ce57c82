#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads the JSON of the game's content files (levels, language tables), which a player or a
// modder may have edited by hand. It never throws and refuses documents nested deeper than
// MAX_DEPTH: printing, copying or comparing one nested thousands deep would run out of stack.
// A failure says which field it stopped at, so a number too large for any double is named
// like any other bad value.
class JsonText {
  public:
    // No content file of the game nests more than five deep.
    static constexpr std::size_t MAX_DEPTH = 32;

    struct Result {
        std::optional<nlohmann::json> value;
        // When there is no value: the field where reading stopped ("combo.comboCD", "" for
        // the text as a whole) and what is wrong there.
        std::string path;
        std::string error;
    };

    static Result Parse(std::string_view text);
};

}  // namespace platform
