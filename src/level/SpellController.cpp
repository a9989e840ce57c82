/*
 * Turns a press on a power-up button into a spent good and a timed effect, and keeps the buttons'
 * balances in step with the currency cache. SpellClick starts the effect and takes the good, then
 * UseSpell runs frame by frame through duration and recharge. The two paths meet in inUse: while
 * it is set, UpdateCount refreshes the number but leaves the button's state to UseSpell.
 */
#include "level/SpellController.h"

#include <algorithm>
#include <string>

#include "core/App.h"
#include "core/CachedCurrency.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadialSprite.h"
#include "engine/ui/TouchItem.h"
#include "level/Spell.h"

namespace gillwick {

SpellController::~SpellController() = default;

void SpellController::OnEnable() {
    engine::Events::Add(GameEvents::ON_GOODS_CHANGE, this, &SpellController::UpdateCount);
}

void SpellController::Start() {
    for (const Spell* spell : spells) {
        if (spell != nullptr && (spell->progressBar == nullptr || spell->radialSprite == nullptr)) {
            engine::Log::Error("Spell '" + spell->gameObject()->name() +
                               "': no progressBar or radialSprite, so pressing it does nothing");
        }
    }
    UpdateCount();
}

void SpellController::OnDisable() {
    engine::Events::Remove(GameEvents::ON_GOODS_CHANGE, this, &SpellController::UpdateCount);
}

void SpellController::SpellClick(engine::TouchItem& item) {
    auto found = std::find_if(spells.begin(), spells.end(), [&item](const Spell* spell) {
        return spell != nullptr && spell->uiItem == &item;
    });
    if (found == spells.end()) {
        engine::Log::Error("SpellController on '" + gameObject()->name() + "': the button '" +
                           item.gameObject()->name() + "' is not one of its spells");
        return;
    }
    Spell& spell = **found;
    // UseSpell reads both the bar and the cover without a check, so a spell lacking either is
    // turned away here, before anything is spent.
    if (!spell.CanUse() || spell.progressBar == nullptr || spell.radialSprite == nullptr) {
        return;
    }
    // Set before the good is taken, so an UpdateCount caused by the spending cannot uncover the
    // button through SetState.
    spell.inUse = true;
    spell.Use();
    App::TakeByCachedCurrency(spell.id, 1);
    StartRoutine(UseSpell(&spell));
}

void SpellController::UpdateCount() {
    for (Spell* spell : spells) {
        if (spell == nullptr) {
            continue;
        }
        const CachedCurrency* cached = App::GetCachedCurrencyById(spell->id);
        if (cached == nullptr) {
            engine::Log::ErrorOnce("Spell '" + spell->gameObject()->name() + "': id '" + spell->id +
                                   "' is not a cached balance; it counts as 0");
        }
        // A balance not loaded yet is unknown, and an unknown balance buys nothing.
        spell->count =
            cached != nullptr && cached->value != CachedCurrency::NOT_LOADED ? cached->value : 0;
        spell->SetCount(std::to_string(spell->count));
        if (!spell->inUse) {
            spell->SetState();
        }
    }
}

engine::Routine SpellController::UseSpell(engine::Weak<Spell> spell) {
    // Game time throughout, so a paused game holds both the effect and the recharge. The
    // button outlives no wait when the display closes.
    spell->tempTime = 0.0f;
    // The bar must be above 0 on entry, or the effect ends at once. With time 4 and tempTime 1 it
    // shows 0.75; a time of 0 empties it on the first pass and the effect lasts a single frame.
    while (spell->progressBar->value() > 0.0f) {
        spell->progressBar->SetValue(spell->time > 0.0f ? 1.0f - spell->tempTime / spell->time
                                                        : 0.0f);
        co_await engine::NextFrame{};
        if (!spell) {
            co_return;
        }
        spell->tempTime += engine::Time::deltaTime();
    }
    spell->Stop();
    if (spell->cooldown > 0.0f) {
        spell->tempTime = 0.0f;
        // Use left the cover full, which lets this loop start. With cooldown 8 and tempTime 2 the
        // cover stands at 0.75.
        while (spell->radialSprite->visibleAmount() > 0.0f) {
            spell->radialSprite->SetVisibleAmount(1.0f - spell->tempTime / spell->cooldown);
            co_await engine::NextFrame{};
            if (!spell) {
                co_return;
            }
            spell->tempTime += engine::Time::deltaTime();
        }
        // count may have changed during the effect, so the state is chosen afresh; at 0 the button
        // is covered in full again.
        spell->SetState();
        spell->inUse = false;
        // canUse now tells whether any are left, so the ready effect does not play on an empty
        // button.
        if (spell->canUse && spell->endCooldownEffect != nullptr) {
            spell->endCooldownEffect->Play();
        }
    } else {
        spell->inUse = false;
        spell->SetState();
    }
    // Refilled for the next press, whose duration loop needs a value above 0.
    spell->progressBar->SetValue(1.0f);
}

}  // namespace gillwick
