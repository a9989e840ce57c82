/*
 * Holds the bonuses back, shows a hint worded for the current control scheme, and polls each frame
 * until the ability is in use. Then it releases the pauses and completes the lesson.
 */
#include "ui/AbilityPart.h"

#include "core/App.h"
#include "engine/core/GameObject.h"
#include "level/Ability.h"
#include "level/AbilityController.h"
#include "level/BonusController.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

constexpr std::string_view STICK_TIP = "hint_ability";
constexpr std::string_view TILT_TIP = "hint_ability_tilt";

}  // namespace

AbilityPart::~AbilityPart() = default;

void AbilityPart::Start() {
    gc = Level();
    if (gc) {
        hc = gc->hungryController;
        bonusC = gc->GetComponent<BonusController>();
    }
    if (bonusC) {
        bonusC->pause = true;
    }
    if (hint != nullptr) {
        if (auto* words = hint->GetComponentInChildren<Localize>(true)) {
            // The wording is chosen before the hint is shown, and only here, so a later change of
            // controls leaves it as it is.
            words->SetTerm(App::isTilt ? TILT_TIP : STICK_TIP);
        }
    }
    ShowHint(hint, true);
}

void AbilityPart::Update() {
    if (completed || !gc || gc->ac == nullptr || !gc->ac->ability || !gc->ac->ability->inUse) {
        return;
    }
    // Set first, so that later frames return early and Complete runs once.
    completed = true;
    if (hc) {
        hc->pause = false;
    }
    if (bonusC) {
        bonusC->pause = false;
    }
    Complete();
}

void AbilityPart::DeleteAll() {
    // Repeats the release for a lesson removed before the ability was used.
    if (bonusC) {
        bonusC->pause = false;
    }
    ShowHint(hint, false);
}

}  // namespace gillwick
