#pragma once

#include <string_view>

namespace platform {
class Gate;
class World;
struct StoreItem;
}  // namespace platform

namespace gillwick {

// Turns what the inventory and the progression store report into the game's own refreshes,
// game events and analytics, and gives a new player the starting goods. Made once, before the
// stores are initialised; it listens from its creation for as long as the engine runs.
class EconomyEventHandler {
  public:
    // The handler of the running game, made (and listening) on the first call.
    static EconomyEventHandler& Create();

    // Subscribes; use Create, which makes exactly one per runtime.
    EconomyEventHandler();
    EconomyEventHandler(const EconomyEventHandler&) = delete;
    EconomyEventHandler& operator=(const EconomyEventHandler&) = delete;

    // The root world when one of its own missions has the identifier, else the first inner
    // world (depth first, in order) whose missions hold it; null when no world does.
    const platform::World* GetWorldContainingMission(std::string_view missionId) const;

  private:
    void OnInventoryInitialized();
    void OnCurrencyBalanceChanged(const platform::StoreItem& currency, int balance, int added);
    void OnGoodBalanceChanged(const platform::StoreItem& good, int balance, int added);
    void OnGoodUpgraded(const platform::StoreItem& good, const platform::StoreItem& upgrade);
    void OnGateOpened(const platform::Gate& gate);
    void OnWorldCompleted(const platform::World& world);
};

}  // namespace gillwick
