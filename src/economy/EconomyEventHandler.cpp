/*
 * Connects the platform's inventory and progression events to the game. The constructor subscribes
 * one method to each event; from then on a balance change or an upgrade refreshes the matching
 * values through App, while an opened gate or a completed world is reported to analytics. When the
 * inventory is ready, a new player first receives the starting goods, and then the values are
 * refreshed. A separate lookup finds the world that holds a given mission.
 */
#include "economy/EconomyEventHandler.h"

#include <algorithm>
#include <utility>

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "economy/LevelUpAssets.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "platform/Inventory.h"
#include "platform/InventoryEvents.h"
#include "platform/Progression.h"
#include "platform/ProgressionEvents.h"
#include "platform/SaveSession.h"
#include "services/MyAnalytics.h"

namespace gillwick {
namespace {

// What a new player starts with, given in this order.
constexpr std::pair<std::string_view, int> FIRST_START_GIFTS[] = {
    {Assets::FISH1_ITEM_ID, 1},
    {Assets::SPEED_FISH1_ITEM_ID, 1},
    {Assets::COMBO_FISH1_ITEM_ID, 1},
    {Assets::ABILITY_FISH1_ITEM_ID, 1},
    {Assets::BIG_ITEM_ID, 1},
    {Assets::GHOST_FISH_ITEM_ID, 1},
    {Assets::TIME_ITEM_ID, 1},
    {Assets::DIAMOND_CURRENCY_ITEM_ID, 3},
    {Assets::GOLD_CURRENCY_ITEM_ID, 400},
};

bool HoldsMission(const platform::World& world, std::string_view missionId) {
    return std::any_of(world.missions().begin(), world.missions().end(),
                       [&](const auto& mission) { return mission->id() == missionId; });
}

// Searches depth first: each inner world is tested, then everything nested in it, before its next
// sibling. If an identifier occurred twice, the first match in that order would win. The given
// world itself is not tested. The result points into the world tree, which keeps ownership.
const platform::World* FindInInner(const platform::World& world, std::string_view missionId) {
    for (const auto& inner : world.innerWorlds()) {
        if (HoldsMission(*inner, missionId)) {
            return inner.get();
        }
        if (const platform::World* found = FindInInner(*inner, missionId)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

EconomyEventHandler& EconomyEventHandler::Create() {
    return engine::Runtime::Current().Service<EconomyEventHandler>();
}

EconomyEventHandler::EconomyEventHandler() {
    using platform::InventoryEvents;
    using platform::ProgressionEvents;
    engine::Events::Add(InventoryEvents::INITIALIZED, this,
                        &EconomyEventHandler::OnInventoryInitialized);
    engine::Events::Add(InventoryEvents::CURRENCY_BALANCE_CHANGED, this,
                        &EconomyEventHandler::OnCurrencyBalanceChanged);
    engine::Events::Add(InventoryEvents::GOOD_BALANCE_CHANGED, this,
                        &EconomyEventHandler::OnGoodBalanceChanged);
    engine::Events::Add(InventoryEvents::GOOD_UPGRADED, this, &EconomyEventHandler::OnGoodUpgraded);
    engine::Events::Add(ProgressionEvents::GATE_OPENED, this, &EconomyEventHandler::OnGateOpened);
    engine::Events::Add(ProgressionEvents::WORLD_COMPLETED, this,
                        &EconomyEventHandler::OnWorldCompleted);
}

const platform::World* EconomyEventHandler::GetWorldContainingMission(
    std::string_view missionId) const {
    const platform::World* root = platform::Progression::Current().root();
    // Without a root world there is nothing to search, so the answer is the same null as for an
    // unknown mission.
    if (root == nullptr) {
        return nullptr;
    }
    // The root is tested here because FindInInner starts one level below it.
    return HoldsMission(*root, missionId) ? root : FindInInner(*root, missionId);
}

void EconomyEventHandler::OnInventoryInitialized() {
    engine::Log::Info("economy: the inventory is ready");
    platform::Inventory& inventory = platform::Inventory::Current();
    // Owning no first fish is what identifies a new player. Once the gifts are in, this balance is
    // 1 and later starts skip the block.
    if (inventory.GetBalance(Assets::FISH1_ITEM_ID) == 0) {
        // All or nothing: a start cut short must not leave a player with the fish but without
        // the coins, since the fish alone marks the gifts as given.
        platform::SaveSession::Current().Run([&] {
            // The walk stops at the first gift that fails, and the false it returns is how the
            // session learns that the start was not completed.
            return std::all_of(
                std::begin(FIRST_START_GIFTS), std::end(FIRST_START_GIFTS),
                [&](const auto& gift) { return inventory.Give(gift.first, gift.second); });
        });
    }
    // This skin is not among the starting gifts and has its own check, so a player who already
    // owns the fish but lacks the skin receives it too.
    if (inventory.GetBalance(Assets::SKIN_FISH1_1_ITEM_ID) == 0) {
        inventory.Give(Assets::SKIN_FISH1_1_ITEM_ID, 1);
    }
    App::ClearBuff();
    // The refreshes come after the gifts, so that the values they take up include what was just
    // given.
    App::UpdateBalances();
    App::UpdateGoods();
}

void EconomyEventHandler::OnCurrencyBalanceChanged(const platform::StoreItem& currency,
                                                   int /*balance*/, int /*added*/) {
    App::UpdateBalances();
    // The first call covers the balances as a whole; this one is told which currency changed.
    App::UpdateCachedBalancesFromDB(currency.id);
}

void EconomyEventHandler::OnGoodBalanceChanged(const platform::StoreItem& /*good*/, int /*balance*/,
                                               int /*added*/) {
    // The refresh is not limited to the good that changed, so the event's arguments are not
    // needed.
    App::UpdateGoods();
}

void EconomyEventHandler::OnGoodUpgraded(const platform::StoreItem& /*good*/,
                                         const platform::StoreItem& /*upgrade*/) {
    App::UpdateUpgrades();
}

void EconomyEventHandler::OnGateOpened(const platform::Gate& gate) {
    // Other gates are ignored entirely: they cause neither an analytics event nor a screen update.
    if (gate.id() != LevelUpAssets::GATES_LIST_OR_WORLD2) {
        return;
    }
    // Opened with gems: the shop has already reported the purchase.
    if (platform::Inventory::Current().GetBalance(Assets::OPENW2_BYGEM_ITEM_ID) == 0) {
        MyAnalytics::WorldsEvent({{std::string(MyAnalytics::OPENED), gate.id()}});
    }
    // Raised for both ways of opening the gate, since the world screen has to change either way.
    engine::Events::Raise(GameEvents::UPDATE_WORLD_SCREEN);
}

void EconomyEventHandler::OnWorldCompleted(const platform::World& world) {
    MyAnalytics::WorldsEvent({{std::string(MyAnalytics::WORLD_COMPLETED), world.id()}});
}

}  // namespace gillwick
