#pragma once

#include <string_view>

#include "engine/core/Weak.h"
#include "ui/TutorialPart.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class GameController;
class MenuController;

// Base of every lesson object of a tutorial. A lesson shows its hints, watches for its goal
// and reports it once with "OnPartComplete"; the tutorial then removes it and starts the next.
class PartBase : public UIBase {
  public:
    // The entry of the tutorial's list this lesson was made for.
    TutorialPart part;

    ~PartBase() override;

    // Takes away whatever the lesson put on the stage. The tutorial calls it just before the
    // lesson goes, whether it was met, restarted after a death or left with the level.
    virtual void DeleteAll();

    bool isComplete() const { return complete_; }

  protected:
    // Reports the goal as met, once.
    void Complete();
    // Opens an attention window through the menu controller and freezes play while it is up;
    // false when it could not open.
    bool OpenAttention(std::string_view path);
    // Play goes on: called when the attention window has closed.
    void Unfreeze();
    // A lesson that goes while its window is still up closes it, so that play never stays
    // frozen behind a window nobody answers any more.
    void CloseAttention();
    MenuController* Menus() const;
    // The level controller of the running level, or null.
    static GameController* Level();
    // Shows or hides one of the lesson's hints, keeping it clear of the player's fish.
    static void ShowHint(engine::GameObject* hint, bool shown);

  private:
    bool complete_ = false;
    engine::Weak<engine::GameObject> attention_;
};

}  // namespace gillwick
