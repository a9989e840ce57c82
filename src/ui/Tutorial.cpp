/*
 * Works through a queue of lessons inside a level. Awake copies the list and reads whether this
 * tutorial is done; Start then either destroys the object or starts a delayed routine that ends in
 * RunNextPart, which makes the lesson at the head of the queue. A completed lesson is popped and
 * the next one made, a death makes the head again, and an empty queue saves the tutorial as done.
 * Once the level begins to leave, left_ keeps further lessons from starting.
 */
#include "ui/Tutorial.h"

#include <algorithm>
#include <string>

#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "level/BonusController.h"
#include "level/GameController.h"
#include "services/MyAnalytics.h"
#include "ui/MenuController.h"
#include "ui/MovePart.h"
#include "ui/PartBase.h"

namespace gillwick {

Tutorial::~Tutorial() = default;

void Tutorial::Awake() {
    // The queue is a copy because lessons are popped from it, while EventName needs the full
    // length of parts to work out a lesson's place.
    queue.assign(parts.begin(), parts.end());
    // firstTutorial wins over secondTutorial, and neither set means the third; OnTutorialComplete
    // tests in the same order, so that the flag read here is the one saved there.
    if (firstTutorial) {
        tutorialCompleted = ProgressManager::IsTutorialCompleted();
    } else if (secondTutorial) {
        tutorialCompleted = ProgressManager::IsTutorial2Completed();
    } else {
        tutorialCompleted = ProgressManager::IsTutorial3Completed();
    }
}

void Tutorial::OnEnable() {
    engine::Events::Add(GameEvents::ON_PART_COMPLETE, this, &Tutorial::OnPartComplete);
    engine::Events::Add(GameEvents::START_LOADING_FROM_GAME, this, &Tutorial::RemoveAll);
    engine::Events::Add(GameEvents::DIE_ON_TUTOR, this, &Tutorial::DieOnTutor);
}

void Tutorial::OnDisable() {
    engine::Events::Remove(GameEvents::ON_PART_COMPLETE, this, &Tutorial::OnPartComplete);
    engine::Events::Remove(GameEvents::START_LOADING_FROM_GAME, this, &Tutorial::RemoveAll);
    engine::Events::Remove(GameEvents::DIE_ON_TUTOR, this, &Tutorial::DieOnTutor);
}

void Tutorial::OnDestroy() {
    // A level torn down in the middle of a lesson leaves no death handled by a tutorial that
    // is gone.
    App::onTutor = false;
}

void Tutorial::Start() {
    if (tutorialCompleted) {
        engine::Object::Destroy(gameObject());
        return;
    }
    StartRoutine(StartTutorial());
}

engine::Routine Tutorial::StartTutorial() {
    if (firstTutorial) {
        // The stage stays empty until the player has swum, and no bonus comes until the end.
        if (gc != nullptr) {
            gc->pause = true;
        }
        if (bc != nullptr) {
            bc->pause = true;
        }
    }
    mc = MenuController::instance();
    co_await engine::Seconds{START_DELAY};
    // Leaving during the delay has to end the routine here: RunNextPart would refuse the lesson by
    // itself, but the first tutorial would already have been reported as started.
    if (left_) {
        co_return;
    }
    if (firstTutorial) {
        MyAnalytics::EventTutorial(MyAnalytics::STARTED);
    }
    RunNextPart();
}

std::string Tutorial::EventName(std::string_view what) const {
    std::string name = std::string(TutorialPart::Name(currentPart.part)) + std::string(what);
    if (!firstTutorial) {
        return name;
    }
    // With four parts, a full queue gives 0 and a queue of three gives 1. The place is right only
    // while the running lesson is still at the head.
    return std::to_string(parts.size() - queue.size()) + "_" + name;
}

void Tutorial::RunNextPart() {
    if (left_) {
        return;
    }
    while (!queue.empty()) {
        currentPart = queue.front();
        engine::GameObject* object = engine::Object::Instantiate(currentPart.go);
        PartBase* lesson = object != nullptr ? object->GetComponent<PartBase>() : nullptr;
        if (lesson != nullptr) {
            lesson->part = currentPart;
            partsToRemove.emplace_back(object);
            currentPartGO = object;
            MyAnalytics::EventTutorial(EventName("_started"));
            return;
        }
        // A lesson that cannot be made is skipped rather than left waiting for ever.
        engine::Log::Error("Tutorial: no lesson object for " +
                           std::string(TutorialPart::Name(currentPart.part)) + "; skipped");
        if (object != nullptr) {
            engine::Object::Destroy(object);
        }
        queue.pop_front();
    }
    if (bc != nullptr) {
        bc->pause = false;
    }
    OnTutorialComplete();
}

void Tutorial::OnPartComplete(PartBase* part) {
    // Only the running lesson may pop the queue. A report from any other object would drop a
    // lesson that has not been finished.
    if (part == nullptr || part->gameObject() != currentPartGO.Get()) {
        return;
    }
    if (dynamic_cast<MovePart*>(part) != nullptr && gc != nullptr) {
        gc->pause = false;
    }
    // Reported before the pop, since EventName counts the queue; popping first would give the
    // finished event a higher number than its started event.
    MyAnalytics::EventTutorial(EventName("_finished"));
    queue.pop_front();
    Remove(part->gameObject());
    RunNextPart();
}

void Tutorial::OnTutorialComplete() {
    if (firstTutorial) {
        ProgressManager::SetTutorialComplete();
        MyAnalytics::EventTutorial(MyAnalytics::FINISHED);
    } else if (secondTutorial) {
        ProgressManager::SetTutorial2Complete();
    } else {
        ProgressManager::SetTutorial3Complete();
    }
}

void Tutorial::Remove(engine::GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* lesson = object->GetComponent<PartBase>()) {
        lesson->DeleteAll();
    }
    // Entries whose object is already gone are dropped along with this one.
    std::erase_if(partsToRemove, [object](const engine::Weak<engine::GameObject>& made) {
        return !made || made.Get() == object;
    });
    if (currentPartGO.Get() == object) {
        currentPartGO = nullptr;
    }
    // Off at once, so that it hears nothing more in the frame it goes in.
    object->SetActive(false);
    engine::Object::Destroy(object);
}

void Tutorial::RemoveAll() {
    // Set before any lesson is taken down, so that RunNextPart refuses to start another from here
    // on.
    left_ = true;
    while (!partsToRemove.empty()) {
        // Remove erases from partsToRemove as well, so the entry is copied and popped first. The
        // list then shrinks on each pass, even when the object is gone and Remove returns at once.
        engine::Weak<engine::GameObject> made = partsToRemove.back();
        partsToRemove.pop_back();
        Remove(made.Get());
    }
}

void Tutorial::DieOnTutor() {
    if (left_) {
        return;
    }
    if (gc != nullptr) {
        gc->ToPoolAll();
    }
    Remove(currentPartGO.Get());
    // The lesson that was running has not been popped, so it is still the head and RunNextPart
    // makes a fresh object for it.
    RunNextPart();
}

PartBase* Tutorial::CurrentPart() const {
    return currentPartGO ? currentPartGO->GetComponent<PartBase>() : nullptr;
}

}  // namespace gillwick
