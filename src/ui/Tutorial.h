#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "ui/TutorialPart.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class BonusController;
class GameController;
class MenuController;
class PartBase;

// Teaches the game inside a level: runs its lessons one after the other, each showing its hints
// until its goal is met, and saves the tutorial as done once the last one is. There are three
// tutorials (the first, the second and the third), each run once in the game's life; a level
// that leaves before the end runs its tutorial again next time.
class Tutorial : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "Tutorial";
    // Seconds of game time between the level's start and the first lesson.
    static constexpr double START_DELAY = 1.0;

    GameController* gc = nullptr;
    // Null in a level without bonuses.
    BonusController* bc = nullptr;
    engine::Weak<MenuController> mc;
    std::vector<TutorialPart> parts;
    // The lessons still to run; the head is the running one.
    std::deque<TutorialPart> queue;
    // Lesson objects made and not yet removed.
    std::vector<engine::Weak<engine::GameObject>> partsToRemove;
    TutorialPart currentPart;
    engine::Weak<engine::GameObject> currentPartGO;
    bool firstTutorial = true;
    bool secondTutorial = false;
    bool tutorialCompleted = false;

    ~Tutorial() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RunNextPart();
    void OnPartComplete(PartBase* part);
    void OnTutorialComplete();
    void Remove(engine::GameObject* object);
    void RemoveAll();
    // The player's fish died in a lesson that keeps the level going: the stage is cleared and
    // the same lesson starts again.
    void DieOnTutor();
    // The running lesson, or null.
    PartBase* CurrentPart() const;

  private:
    engine::Routine StartTutorial();
    // "MOVE_started" in every tutorial; the first one puts the running lesson's place in the
    // list in front ("0_MOVE_started"), so that two lessons of one kind stay apart.
    std::string EventName(std::string_view what) const;
    // Set once the player leaves the level: the old level may play on behind the loading
    // window for a while, and no lesson may start there.
    bool left_ = false;
};

}  // namespace gillwick
