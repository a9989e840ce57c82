#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace gillwick::content {

struct LevelData;

// Makes a level scene from its checked level file. The scene's objects, found by these names:
//   Background   the stage's picture
//   GameCamera   the level camera (tagged "MainCamera"), following the player's fish
//   Walls        LeftWall, UpWall, RightWall, DownWall around the swimming area
//   ComicsPool   the eat effects
//   ScorePool    the floating score texts
//   FishRules    the fish rule table; its inactive "Kinds" child holds one fish of each kind
//   FishPool     every idle enemy, parked far below the stage
//   Enemies      the enemies on the stage
//   BonusPool, AfterLevelBonusPool, Bonuses, MusicPool   the bonus spawner's bonuses and the
//                music schools
//   DangerRules, DangerPool, Dangers                       the danger spawner's table and
//                dangers
//   MusicEffectGO, AlertGO   the music note and the shark's warning, in levels that have them
//   Controls     the steering set-up; ControlHints shows the "joystick" in the stick scheme
//   Tutorial     the lessons of a level that has a tutorial
//   Controller   the level controller, the growth bar, the combo, and the bonus and danger
//                spawners of levels that have bonuses or dangers
//   UI           the window root, with the camera that shows windows while the display is shut
// Every object is made inactive and wired first, then woken in this order, so that each one
// finds what it looks up by name when it wakes. The in-level display (the growth bar's icons
// on "FishSprites", the combo counter) is a window the menu controller opens over the scene.
class LevelSceneBuilder {
  public:
    static constexpr std::string_view BACKGROUND = "Background";
    static constexpr std::string_view GAME_CAMERA = "GameCamera";
    static constexpr std::string_view WALLS = "Walls";
    static constexpr std::string_view COMICS_POOL = "ComicsPool";
    static constexpr std::string_view SCORE_POOL = "ScorePool";
    static constexpr std::string_view FISH_RULES = "FishRules";
    static constexpr std::string_view FISH_POOL = "FishPool";
    static constexpr std::string_view ENEMIES = "Enemies";
    static constexpr std::string_view BONUS_POOL = "BonusPool";
    static constexpr std::string_view AFTER_LEVEL_BONUS_POOL = "AfterLevelBonusPool";
    static constexpr std::string_view BONUSES = "Bonuses";
    static constexpr std::string_view MUSIC_POOL = "MusicPool";
    static constexpr std::string_view DANGER_RULES = "DangerRules";
    static constexpr std::string_view DANGER_POOL = "DangerPool";
    static constexpr std::string_view DANGERS = "Dangers";
    static constexpr std::string_view CONTROLS = "Controls";
    static constexpr std::string_view JOYSTICK = "joystick";
    static constexpr std::string_view CONTROLLER = "Controller";
    // Eat effects that can play at once: a meal's effect lasts well under a second.
    static constexpr int EAT_EFFECTS = 6;

    static void Build(engine::Scene& scene, const LevelData& level);
};

}  // namespace gillwick::content
