#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"

namespace gillwick::content {

// Reads and checks the level files, assets/levels/W-L.json, one per level scene. A file is a
// JSON object of sections:
//   "stage"        background picture, its size, and the walls' rectangle      (required)
//   "fishRules"    the enemy kinds, their rule levels, limits, scores, pools   (required)
//   "growth"       the three growth targets and the level's coin bonus         (required)
//   "combo"        the combo window                                            (required)
//   "dangerRules", "bonuses", "schools", "powerUps", "ability", "tutorial"     (optional)
// A section or field it does not know is an error, with the known name it is most likely a
// misspelling of: a section that is silently skipped would leave its level without dangers or
// power-ups and nobody would know why. Every error names the file, the field's path and the
// value found.
class LevelFile {
  public:
    struct Result {
        // Set when the file has no error.
        std::optional<LevelData> level;
        std::vector<std::string> errors;
    };

    // Level scenes are named "W-L" for world 1..2 and level 1..15.
    static constexpr int WORLDS = 2;
    static constexpr int LEVELS_PER_WORLD = 15;
    static constexpr std::string_view EXTENSION = ".json";

    // Reads the file. Backgrounds are looked for in artFolder unless it is empty.
    static Result Load(const std::filesystem::path& file,
                       const std::filesystem::path& artFolder = {});
    // Checks the text of the level `name` ("1-1"); messages call the file `shownAs`.
    static Result Parse(std::string_view text, std::string_view name, const std::string& shownAs,
                        const std::filesystem::path& artFolder = {});
    // Every error of every level file in the folder (backgrounds looked for in the art folder
    // beside it); empty when the game may start.
    static std::vector<std::string> CheckAll(const std::filesystem::path& folder);

    // "1-1" for world 1, level 1; the file of that scene in the folder.
    static std::string SceneName(int world, int level);
    static std::filesystem::path PathOf(const std::filesystem::path& folder,
                                        std::string_view sceneName);
    // Whether a file name (without its extension) names a level scene.
    static bool IsSceneName(std::string_view name);
};

}  // namespace gillwick::content
