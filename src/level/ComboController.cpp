/*
 * Counts a combo up and ends it when its window runs out. Increment sets tempTime to 0 and starts
 * StartCooldown only if inCD is false; a countdown already running picks up the new time on its
 * next frame.
 */
#include "level/ComboController.h"

#include <string>

#include "core/App.h"
#include "economy/PlayedCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RadialSprite.h"
#include "level/ComboQuest.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "services/SoundManager.h"

namespace gillwick {

ComboController::~ComboController() = default;

void ComboController::Start() {
    const int upgrade = PlayedCharacter::ComboLevel();
    if (upgrade > 0) {
        // With comboCD 2, comboBonus 0.1 and upgrade 3, the window becomes 2 + 2 * 0.3 = 2.6
        // seconds.
        comboCD = comboCD + comboCD * (App::comboBonus * static_cast<float>(upgrade));
    }
    if (comboCD <= 0.0f) {
        engine::Log::Error("ComboController on '" + gameObject()->name() + "': comboCD is " +
                           std::to_string(comboCD) +
                           " seconds; every combo ends in the frame it starts");
    }
    comboCount = 0;
}

void ComboController::Increment() {
    if (comboCount < MAX_COMBO) {
        ++comboCount;
    }
    if (combo) {
        combo->SetText(comboCount);
    }
    // Missions are told of a meal even when the count is held at MAX_COMBO, so their own counts
    // can pass it.
    for (ComboQuest* quest : comboQuests) {
        quest->Apply();
    }
    if (comboCount == 1 && combo) {
        combo->Enable();
    }
    // Testing for equality starts the frenzy sound and music as the count reaches 20, not again at
    // 21.
    if (comboCount == countForModifier) {
        SetModifyer(true);
    }
    tempTime = 0.0f;
    // The last countdown left timeLeft at 0 or less; without this the new routine's loop would not
    // run.
    ShowTimeLeft(1.0f);
    if (!inCD) {
        StartRoutine(StartCooldown());
    }
}

void ComboController::SetModifyer(bool s) {
    isModifyOn = s;
    if (MainFish* fish = gc != nullptr ? gc->mainFish : nullptr) {
        fish->frenzied = s;
        if (s) {
            fish->SetFrenzyMaterial();
        } else {
            fish->SetNormalMaterial();
        }
    } else {
        engine::Log::ErrorOnce("ComboController on '" + gameObject()->name() +
                               "': gc gives no player's fish to show the frenzy on");
    }
    if (SoundManager* sm = SoundManager::instance()) {
        sm->OnSound(s ? sm->frenzyInSound : sm->frenzyOutSound);
        sm->OnFrenzyMusic(s);
    }
}

engine::Routine ComboController::StartCooldown() {
    inCD = true;
    // Every meal sets the time back to 0 and fills the ring, so one countdown serves the
    // whole combo and ends comboCD seconds after the last meal.
    while (timeLeft > 0.0f) {
        // With comboCD 2, a tempTime of 0.5 shows 0.75. A meal during the wait below puts timeLeft
        // back to 1, so the loop continues even after the share has reached 0.
        ShowTimeLeft(comboCD > 0.0f ? 1.0f - tempTime / comboCD : 0.0f);
        co_await engine::NextFrame{};
        tempTime += engine::Time::deltaTime();
    }
    inCD = false;
    if (combo) {
        combo->Disable();
    }
    comboCount = 0;
    for (ComboQuest* quest : comboQuests) {
        quest->Clear();
    }
    // A combo that never reached the frenzy ends without the frenzy-out sound.
    if (isModifyOn) {
        SetModifyer(false);
    }
}

void ComboController::ShowTimeLeft(float share) {
    timeLeft = share;
    if (combo && combo->radialSprite != nullptr) {
        combo->radialSprite->SetVisibleAmount(share);
    }
}

}  // namespace gillwick
