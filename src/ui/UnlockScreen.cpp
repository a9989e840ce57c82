/*
 * Shows how much of a gate's item the player still lacks, worked out once in Start, and turns the
 * window's close and buy actions into events for others to act on.
 */
#include "ui/UnlockScreen.h"

#include <string>

#include "core/GameEvents.h"
#include "economy/LevelUpAssets.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "platform/BalanceGate.h"
#include "platform/Inventory.h"
#include "platform/Progression.h"

namespace gillwick {

UnlockScreen::~UnlockScreen() = default;

void UnlockScreen::CloseUnlockWindow() {
    engine::Events::Raise(GameEvents::CLOSE_UNLOCK_WORLD_WINDOW);
}

void UnlockScreen::BuyUnlockWorld() {
    engine::Events::Raise(GameEvents::BUY_UNLOCK_WORLD_WINDOW);
}

void UnlockScreen::Start() {
    const auto* gate = dynamic_cast<const platform::BalanceGate*>(
        platform::Progression::Current().FindGate(LevelUpAssets::BALANCE_GATE_WORLD2));
    // Null means either no such gate or a gate of another type, as the cast fails for both; the
    // label then keeps its text.
    if (gate == nullptr) {
        engine::Log::Error("UnlockScreen: the progression store has no balance gate '" +
                           std::string(LevelUpAssets::BALANCE_GATE_WORLD2) + "'");
        return;
    }
    if (text) {
        const int owned = platform::Inventory::Current().GetBalance(gate->itemId());
        // A gate wanting 40 with 25 owned shows 15.
        text->text = std::to_string(gate->desiredBalance() - owned);
    }
}

}  // namespace gillwick
