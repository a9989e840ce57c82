#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveSchema.h"
#include "platform/Gate.h"
#include "platform/ItemReward.h"
#include "platform/Level.h"
#include "platform/Mission.h"
#include "platform/Score.h"
#include "platform/StoreItem.h"
#include "platform/World.h"

namespace platform {

class SaveSession;

// The level-progression store: a tree of worlds and levels with their scores, record missions,
// item rewards and gates. It keeps completion, records, open gates and given rewards in the save
// database, gives a mission's rewards when it completes, and opens balance and purchasable
// gates as the inventory changes. Every change (a level end with the missions and rewards it
// brings, a gate opened with what it buys) is one change of the save (see SaveSession), and its
// events (ProgressionEvents) go out once it is on disk.
//
// One store per runtime, reached through Current(); the inventory is initialised first.
class Progression {
  public:
    // The tables of progress in the save.
    static const engine::SaveSchema SCHEMA;

    static Progression& Current();

    Progression();
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // Takes the tree, loads its saved state and then opens whatever the saved state already
    // allows (a purchase or a star the store missed when the game was killed). Faulty trees
    // (identifiers used twice, a record mission without its score) are reported; the result is
    // false then, and the store works with what is sound.
    bool Initialize(std::unique_ptr<World> root);
    bool IsInitialized() const { return root_ != nullptr; }

    World* root() const { return root_.get(); }
    // Null when the store has no such identifier.
    World* FindWorld(std::string_view id) const;
    Score* FindScore(std::string_view id) const;
    Mission* FindMission(std::string_view id) const;
    Gate* FindGate(std::string_view id) const;

  private:
    friend class Gate;
    friend class Level;
    friend class Score;

    template <class T>
    static T* FindIn(const std::map<std::string, T*, std::less<>>& index, std::string_view id);

    void Index(World& world, bool& sound);
    bool IndexGate(Gate& gate, Gate* list, Mission* mission, bool& sound);
    void IndexReward(const std::shared_ptr<ItemReward>& reward, bool& sound);
    bool PrepareTables();
    void Load();
    void LoadFlags();
    void LoadRecords();
    void LoadRewards();
    void Recover();
    void Listen();

    bool OpenGate(Gate& gate);
    bool EndLevel(Level& level, bool completed);
    bool ResetScore(Score& score);

    bool SaveScore(Score& score);
    bool CheckGate(Gate& gate);
    bool OpenNow(Gate& gate);
    bool CompleteMission(Mission& mission);
    bool GiveReward(ItemReward& reward);
    bool MarkCompleted(World& world);
    bool CheckWorld(World& world);
    bool StoreDone(std::string_view kind, const std::string& id);

    void OnBalanceChanged(const StoreItem& item, int balance, int added);
    void OnItemBought(const StoreItem& item, const std::string& payload);
    void CheckItemGates(const std::string& itemId);

    SaveSession& session_;
    std::unique_ptr<World> root_;
    std::map<std::string, World*, std::less<>> worlds_;
    std::map<std::string, Score*, std::less<>> scores_;
    std::map<std::string, Mission*, std::less<>> missions_;
    std::map<std::string, Gate*, std::less<>> gates_;
    std::map<std::string, ItemReward*, std::less<>> rewards_;
    // Gates in the order they were found, members before their list.
    std::vector<Gate*> gateOrder_;
    std::map<Gate*, std::vector<Gate*>> listsOf_;
    std::map<Gate*, Mission*> missionOf_;
    std::map<std::string, std::vector<Gate*>, std::less<>> recordGatesOf_;
    std::map<std::string, std::vector<Gate*>, std::less<>> itemGatesOf_;
    bool listening_ = false;
};

}  // namespace platform
