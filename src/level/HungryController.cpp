/*
 * Counts eaten fish as points and turns them into growth levels and a moving bar. Inc looks up the
 * fish's rule, adds its score, shows the gain, moves the bar and then compares the total with the
 * current level's target; reaching it raises the fish's level or the level-end event. The bar
 * keeps its own running total, apart from the points, and one fill routine at a time chases it.
 * Start copies the level controller's fish once, so that pointer must be set by then.
 */
#include "level/HungryController.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UITime.h"
#include "level/ComboController.h"
#include "level/Fish.h"
#include "level/GameController.h"
#include "level/HungryRules.h"
#include "level/LevelRule.h"
#include "level/LevelRules.h"
#include "level/MainFish.h"
#include "level/ScoreController.h"

namespace gillwick {
namespace {

// The shortest plain decimal form of a gain: 15 gives "15", 10.5 gives "10.5".
std::string GeneralNumber(float value) {
    std::ostringstream text;
    // The classic locale keeps the decimal point a point and adds no digit grouping, whatever
    // locale the program runs in.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

}  // namespace

HungryController::~HungryController() = default;

void HungryController::Awake() {
    if (hr == nullptr) {
        engine::Log::Error("HungryController on '" + gameObject()->name() +
                           "': hr names no growth targets; meals will count nothing");
        return;
    }
    summ = hr->levelBonus;
    for (std::size_t level = 0; level < hr->nextLevelScore.size(); ++level) {
        if (hr->nextLevelScore[level] <= 0) {
            engine::Log::Error("HungryRules on '" + hr->gameObject()->name() +
                               "': nextLevelScore[" + std::to_string(level) + "] is " +
                               std::to_string(hr->nextLevelScore[level]) +
                               "; a growth target must be positive");
        }
    }
    if (time <= 0.0f) {
        engine::Log::Error("HungryController on '" + gameObject()->name() + "': time is " +
                           std::to_string(time) + "; the bar will jump to its value");
    }
}

void HungryController::Start() {
    fish = gc != nullptr ? gc->mainFish : nullptr;
    currentScore = 0.0f;
    if (engine::GameObject* hungry = engine::GameObject::Find(HUNGRY)) {
        progressBar = hungry->GetComponent<engine::ProgressBar>();
    }
}

void HungryController::Inc(Fish* target) {
    if ((gc != nullptr && gc->isLevelComplete) || pause || target == nullptr) {
        return;
    }
    if (gc == nullptr || fish == nullptr || hr == nullptr) {
        engine::Log::ErrorOnce("HungryController on '" + gameObject()->name() +
                               "': gc, hr and the player's fish must all be set to count meals");
        return;
    }
    const LevelRule* rule =
        gc->fishRules != nullptr ? gc->fishRules->GetLevelRuleByFish(target) : nullptr;
    if (rule == nullptr) {
        engine::Log::Error("HungryController: no fish rule for '" + target->gameObject()->name() +
                           "'; the meal counts nothing");
        return;
    }
    currentModifier = cc != nullptr && cc->isModifyOn ? comboModifier : 1.0f;
    // A fish worth 10 gives 10 points, or 15 during a combo with the modifier at 1.5.
    float gain = currentModifier * static_cast<float>(rule->score);
    currentScore += gain;
    CreateText(gain, target->transform());
    // Must come before the level goes up, because the bar divides the gain by the target of the
    // level it was earned on.
    IncProgressBar(gain);
    float goal = CurrentTarget();
    // A target of 0 means CurrentTarget found none, so the points cannot complete the level.
    if (goal <= 0.0f || currentScore < goal) {
        return;
    }
    if (fish->currentLevel >= LAST_LEVEL) {
        engine::Events::Raise(GameEvents::ON_LEVEL_END);
        return;
    }
    // The level rises before the event, so listeners such as Grouth read the new level when they
    // refresh.
    fish->IncreaseLevel();
    engine::Events::Raise(GameEvents::ON_LEVEL_CHANGE);
    // Points past the target are lost to the score; the bar keeps them.
    currentScore = 0.0f;
}

void HungryController::IncProgressBar(float v) {
    float goal = CurrentTarget();
    if (goal <= 0.0f) {
        return;
    }
    // With a target of 100, a gain of 15 adds 0.15 * 0.333, about 0.05 of the bar.
    currentValue += v / goal * LEVEL_SHARE;
    // The newest fill takes over from the bar's present value, so quick meals keep the bar
    // moving toward the latest value at one length per `time`.
    StopRoutine(fill);
    fill = StartRoutine(FillToValue(currentValue));
}

engine::Routine HungryController::FillToValue(float val) {
    tempTime = 0.0f;
    engine::Weak<engine::ProgressBar> bar = Bar();
    if (!bar) {
        co_return;
    }
    float start = bar->value();
    // A bar stops at full, so a last meal that overshoots its target must not fill for ever.
    float goal = std::min(val, 1.0f);
    if (time <= 0.0f) {
        bar->SetValue(goal);
        co_return;
    }
    // The bar is held weakly and tested again after each wait, as it may go away between frames. A
    // goal at or below the present value ends the loop at once, so the bar does not move back.
    while (bar && bar->value() < goal) {
        // Travel depends on elapsed time, not on distance: with time at 0.5, a bar starting at 0.2
        // stands at 0.4 after 0.1 seconds, if its goal is that far.
        bar->SetValue(std::clamp(start + tempTime / time, 0.0f, goal));
        co_await engine::NextFrame{};
        tempTime += engine::UITime::deltaTime();
    }
}

void HungryController::CreateText(float value, engine::Transform* target) {
    if (sc == nullptr) {
        engine::Log::ErrorOnce("HungryController on '" + gameObject()->name() +
                               "': sc names no score texts; meals show no points");
        return;
    }
    sc->CreateText(target, "+" + GeneralNumber(value));
}

float HungryController::CurrentTarget() const {
    if (hr == nullptr || fish == nullptr) {
        return 0.0f;
    }
    int level = fish->currentLevel;
    // The level is used as an index, so one outside the target table is reported and answered with
    // 0, which the callers take as no target.
    if (level < 0 || level >= static_cast<int>(hr->nextLevelScore.size())) {
        engine::Log::ErrorOnce("HungryController: the player's fish is at growth level " +
                               std::to_string(level) + ", which has no target");
        return 0.0f;
    }
    return static_cast<float>(hr->nextLevelScore[static_cast<std::size_t>(level)]);
}

engine::ProgressBar* HungryController::Bar() {
    // The level display may open after the level has started.
    if (!progressBar) {
        if (engine::GameObject* hungry = engine::GameObject::Find(HUNGRY)) {
            progressBar = hungry->GetComponent<engine::ProgressBar>();
        }
    }
    if (!progressBar) {
        engine::Log::ErrorOnce(std::string("HungryController: no progress bar on '") +
                               std::string(HUNGRY) + "'; growth is not shown");
    }
    return progressBar.Get();
}

}  // namespace gillwick
