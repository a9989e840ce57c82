/*
 * Indexes the tree of worlds by identifier, restores saved progress into it and carries each
 * change onwards. A new record can open gates, an open gate can open the lists that hold it and
 * complete its mission, and a mission gives rewards. Initialize has to run first, as the other
 * steps work on its indexes. Changes follow one pattern inside a session Run: write the row, set
 * the field in memory, register an undo for a rollback and leave events until after the commit. In
 * the bool steps false means that something failed, which callers pass up to Run.
 */
#include "platform/Progression.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"
#include "engine/storage/Transaction.h"
#include "platform/Inventory.h"
#include "platform/InventoryEvents.h"
#include "platform/ProgressionEvents.h"
#include "platform/RecordGate.h"
#include "platform/SaveSession.h"

namespace platform {
namespace {

// Completion and open gates never go back, so a row means "done".
constexpr std::string_view CREATE_TABLES =
    "CREATE TABLE progression_done ("
    "kind TEXT NOT NULL CHECK (kind IN ('world', 'mission', 'gate')), id TEXT NOT NULL, "
    "PRIMARY KEY (kind, id));"
    "CREATE TABLE progression_records (score_id TEXT PRIMARY KEY NOT NULL, record REAL NOT NULL);"
    "CREATE TABLE progression_rewards ("
    "reward_id TEXT PRIMARY KEY NOT NULL, times_given INTEGER NOT NULL)";

// These words are stored in the kind column and must match the CHECK list of progression_done, or
// the insert is refused.
constexpr std::string_view WORLD_DONE = "world";
constexpr std::string_view MISSION_DONE = "mission";
constexpr std::string_view GATE_DONE = "gate";

// For log messages only; the text is not escaped, and SQL values are bound instead.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

void TreeError(std::string_view text) {
    engine::Log::Error("progression tree: " + std::string(text));
}

// Registers id → object, refusing a second object under the same identifier.
template <class T>
bool Register(std::map<std::string, T*, std::less<>>& index, std::string_view kind, T& object,
              const std::string& id, bool& sound) {
    // emplace leaves an existing entry as it is, so the first object keeps the identifier. Meeting
    // the same object again is no error, but it also returns false, which tells IndexGate that the
    // gate is already listed.
    const auto [at, added] = index.emplace(id, &object);
    if (!added && at->second != &object) {
        TreeError(std::string(kind) + " identifier " + Quoted(id) +
                  " is used twice; the second one is not saved");
        sound = false;
        return false;
    }
    return added;
}

}  // namespace

const engine::SaveSchema Progression::SCHEMA{"progression", 1, CREATE_TABLES, "progress"};

Progression& Progression::Current() {
    return engine::Runtime::Current().Service<Progression>();
}

Progression::Progression() : session_(SaveSession::Current()) {}

template <class T>
T* Progression::FindIn(const std::map<std::string, T*, std::less<>>& index, std::string_view id) {
    const auto found = index.find(id);
    return found == index.end() ? nullptr : found->second;
}

World* Progression::FindWorld(std::string_view id) const {
    return FindIn(worlds_, id);
}
Score* Progression::FindScore(std::string_view id) const {
    return FindIn(scores_, id);
}
Mission* Progression::FindMission(std::string_view id) const {
    return FindIn(missions_, id);
}
Gate* Progression::FindGate(std::string_view id) const {
    return FindIn(gates_, id);
}

// An unsound tree is still loaded and used; false then only reports that errors were logged. The
// two early returns are different: they leave the existing state untouched.
bool Progression::Initialize(std::unique_ptr<World> root) {
    if (root == nullptr) {
        engine::Log::Error("progression: initialised without a root world");
        return false;
    }
    if (root_ != nullptr) {
        // Levels and missions of the first tree are held all over the game.
        engine::Log::Error("progression: already initialised with '" + root_->id() +
                           "'; the tree '" + root->id() + "' is ignored");
        return false;
    }
    root_ = std::move(root);
    bool sound = true;
    Index(*root_, sound);
    // Checked after the whole tree is indexed, because a record gate may be met before the score
    // it counts.
    for (const auto& [scoreId, gates] : recordGatesOf_) {
        if (scores_.contains(scoreId)) {
            continue;
        }
        for (const Gate* gate : gates) {
            TreeError("record gate " + Quoted(gate->id()) + " counts the score " + Quoted(scoreId) +
                      ", which is not in the tree; it never opens");
        }
        sound = false;
    }
    Inventory& inventory = Inventory::Current();
    for (const auto& [rewardId, reward] : rewards_) {
        // Before the inventory is set up each item would look missing, so the check is left out
        // then.
        if (inventory.IsInitialized() && inventory.GetItem(reward->itemId()) == nullptr) {
            TreeError("reward " + Quoted(rewardId) + " gives " + Quoted(reward->itemId()) +
                      ", which the inventory does not hold; completing its missions fails");
            sound = false;
        }
    }
    // Load finds its objects through the indexes, so it follows Index. Listening starts before
    // Recover, so that balance events raised while recovery gives rewards can still open item
    // gates.
    Load();
    Listen();
    Recover();
    engine::Log::Info("progression: " + std::to_string(worlds_.size()) + " worlds and levels, " +
                      std::to_string(missions_.size()) + " missions, " +
                      std::to_string(gates_.size()) + " gates");
    return sound;
}

// Walks the world, its scores, missions and gate, then its inner worlds. Objects get their store_
// pointer even when their identifier is refused as a duplicate.
void Progression::Index(World& world, bool& sound) {
    world.store_ = this;
    Register(worlds_, "world", world, world.id(), sound);
    for (const auto& score : world.scores_) {
        score->store_ = this;
        Register(scores_, "score", *score, score->id(), sound);
    }
    for (const auto& mission : world.missions_) {
        Register(missions_, "mission", *mission, mission->id(), sound);
        if (mission->gate() == nullptr) {
            TreeError("mission " + Quoted(mission->id()) + " has no gate; it never completes");
            sound = false;
        } else {
            IndexGate(*mission->gate(), nullptr, mission.get(), sound);
        }
        for (const auto& reward : mission->rewards()) {
            IndexReward(reward, sound);
        }
    }
    if (world.gate_ != nullptr) {
        IndexGate(*world.gate_, nullptr, nullptr, sound);
    }
    for (const auto& inner : world.innerWorlds_) {
        Index(*inner, sound);
    }
}

// list is the gate that holds this one as a member and mission is the one it completes; either may
// be null. Returns whether the gate was newly registered.
bool Progression::IndexGate(Gate& gate, Gate* list, Mission* mission, bool& sound) {
    gate.store_ = this;
    // Members come before the gate itself, so gateOrder_ runs from the inside out. A list L of A
    // and B gives A, B, L, and both A and B point to L in listsOf_.
    for (Gate* member : gate.members()) {
        IndexGate(*member, &gate, nullptr, sound);
    }
    // The links are recorded before the identifier check, so a gate that is already registered
    // still gets its link to a further list.
    if (list != nullptr) {
        listsOf_[&gate].push_back(list);
    }
    if (mission != nullptr) {
        missionOf_[&gate] = mission;
    }
    if (!Register(gates_, "gate", gate, gate.id(), sound)) {
        return false;
    }
    gateOrder_.push_back(&gate);
    if (const auto* record = dynamic_cast<const RecordGate*>(&gate)) {
        recordGatesOf_[record->scoreId()].push_back(&gate);
    }
    if (!gate.watchedItem().empty()) {
        itemGatesOf_[std::string(gate.watchedItem())].push_back(&gate);
    }
    return true;
}

void Progression::IndexReward(const std::shared_ptr<ItemReward>& reward, bool& sound) {
    Register(rewards_, "reward", *reward, reward->id(), sound);
}

// Needs a database; Load tests for null before calling it.
bool Progression::PrepareTables() {
    return session_.database()->PrepareSchema(SCHEMA);
}

// Both failures leave the tree in its fresh state and the game goes on.
void Progression::Load() {
    if (session_.database() == nullptr) {
        engine::Log::Warning(
            "progression: there is no usable save database, so progress is lost when the game "
            "quits");
        return;
    }
    if (!PrepareTables()) {
        engine::Log::Warning(
            "progression: the saved progress cannot be used; this run starts "
            "from a fresh progress");
        return;
    }
    LoadFlags();
    LoadRecords();
    LoadRewards();
}

// Sets the flags directly, without events, rewards or follow-up checks; Recover makes up for steps
// still open. A row whose identifier is no longer in the tree is passed over and stays in the
// save.
void Progression::LoadFlags() {
    engine::Statement rows = session_.database()->Prepare("SELECT kind, id FROM progression_done");
    while (rows.Step() == engine::Statement::StepResult::Row) {
        const std::string kind = rows.ColumnText(0);
        const std::string id = rows.ColumnText(1);
        if (kind == WORLD_DONE) {
            if (World* world = FindWorld(id)) {
                world->completed_ = true;
            }
        } else if (kind == MISSION_DONE) {
            if (Mission* mission = FindMission(id)) {
                mission->completed_ = true;
            }
        } else if (kind == GATE_DONE) {
            if (Gate* gate = FindGate(id)) {
                gate->open_ = true;
            }
        }
    }
}

void Progression::LoadRecords() {
    engine::Statement rows =
        session_.database()->Prepare("SELECT score_id, record FROM progression_records");
    while (rows.Step() == engine::Statement::StepResult::Row) {
        if (Score* score = FindScore(rows.ColumnText(0))) {
            score->record_ = rows.ColumnDouble(1);
        }
    }
}

void Progression::LoadRewards() {
    engine::Statement rows =
        session_.database()->Prepare("SELECT reward_id, times_given FROM progression_rewards");
    while (rows.Step() == engine::Statement::StepResult::Row) {
        if (ItemReward* reward = FindIn(rewards_, rows.ColumnText(0))) {
            // A negative count is read as 0, so a stored -3 means that the reward has not been
            // given yet.
            reward->timesGiven_ = static_cast<int>(std::max<std::int64_t>(0, rows.ColumnInt64(1)));
        }
    }
}

// Brings loaded progress in line with the present tree, for instance after a gate, mission or
// level was added or changed since the save was written.
void Progression::Recover() {
    session_.Run([this] {
        // Inside-out order means that the members of a list have been checked by the time the list
        // is.
        for (Gate* gate : gateOrder_) {
            if (!CheckGate(*gate)) {
                return false;
            }
        }
        // CheckGate returns at once for a gate loaded as open. If such a gate now belongs to a
        // mission not yet completed, only this pass completes it.
        for (Gate* gate : gateOrder_) {
            const auto mission = missionOf_.find(gate);
            if (gate->IsOpen() && mission != missionOf_.end() &&
                !CompleteMission(*mission->second)) {
                return false;
            }
        }
        return CheckWorld(*root_);
    });
}

void Progression::Listen() {
    if (listening_) {
        return;
    }
    listening_ = true;
    engine::Events::Add(InventoryEvents::CURRENCY_BALANCE_CHANGED, this,
                        &Progression::OnBalanceChanged);
    engine::Events::Add(InventoryEvents::GOOD_BALANCE_CHANGED, this,
                        &Progression::OnBalanceChanged);
    engine::Events::Add(InventoryEvents::ITEM_BOUGHT, this, &Progression::OnItemBought);
}

bool Progression::OpenGate(Gate& gate) {
    if (gate.IsOpen()) {
        return true;
    }
    // Acquire and the opening share one Run, so a failure in either fails both. An open gate has
    // returned above and is not acquired again.
    const bool opened = session_.Run([&] { return gate.Acquire(*this) && OpenNow(gate); });
    if (!opened) {
        engine::Log::Warning("progression: the gate " + Quoted(gate.id()) + " cannot open now");
    }
    return opened && gate.IsOpen();
}

// A level that was not completed only raises its event: no score is saved and nothing is marked.
bool Progression::EndLevel(Level& level, bool completed) {
    if (!completed) {
        engine::Events::Raise(ProgressionEvents::LEVEL_ENDED, level);
        return true;
    }
    return session_.Run([&] {
        // Scores go before the completion mark, and one failure fails the whole end of the level,
        // so it is not saved by halves.
        for (const auto& score : level.scores()) {
            if (!SaveScore(*score)) {
                return false;
            }
        }
        if (!MarkCompleted(level)) {
            return false;
        }
        // The event is registered last and waits for the commit, so its listeners see saved
        // records and flags. The level is held by reference and has to live until then.
        session_.AfterCommit(
            [&level] { engine::Events::Raise(ProgressionEvents::LEVEL_ENDED, level); });
        return true;
    });
}

bool Progression::ResetScore(Score& score) {
    return session_.Run([&] { return SaveScore(score); });
}

// Ends the score's current run. With a record of 50, a run of 80 stores 80, checks the record
// gates and clears the run, while a run of 30 or 50 is only cleared.
bool Progression::SaveScore(Score& score) {
    const double run = score.temp_;
    if (run > score.record_) {
        const bool written = session_.Write(
            "INSERT INTO progression_records (score_id, record) VALUES (?1, ?2) "
            "ON CONFLICT (score_id) DO UPDATE SET record = excluded.record",
            [&](engine::Statement& s) {
                return s.BindText(1, score.id()) && s.BindDouble(2, run);
            });
        if (!written) {
            return false;
        }
        // The new record is in place before the gates are asked, so their conditions can count it.
        // The undo is registered before the loop, as a failing gate returns early.
        const double before = score.record_;
        score.record_ = run;
        session_.OnRollback([&score, before] { score.record_ = before; });
        const auto gates = recordGatesOf_.find(score.id());
        if (gates != recordGatesOf_.end()) {
            for (Gate* gate : gates->second) {
                if (!CheckGate(*gate)) {
                    return false;
                }
            }
        }
    }
    score.temp_ = 0.0;
    session_.OnRollback([&score, run] { score.temp_ = run; });
    return true;
}

// True means that nothing failed, not that the gate opened: a gate already open and one whose
// condition is not met both give true.
bool Progression::CheckGate(Gate& gate) {
    if (gate.IsOpen() || !gate.ConditionMet(*this)) {
        return true;
    }
    return OpenNow(gate);
}

// Opens the gate without asking its condition, which the callers have dealt with, and then climbs.
// If A is open and B opens now, their list L is checked again, and if it opens too, L's mission
// completes in the same call chain.
bool Progression::OpenNow(Gate& gate) {
    if (!StoreDone(GATE_DONE, gate.id())) {
        return false;
    }
    // Set before the lists are checked, since their conditions may look at this member.
    gate.open_ = true;
    session_.OnRollback([&gate] { gate.open_ = false; });
    session_.AfterCommit([&gate] { engine::Events::Raise(ProgressionEvents::GATE_OPENED, gate); });
    const auto lists = listsOf_.find(&gate);
    if (lists != listsOf_.end()) {
        for (Gate* list : lists->second) {
            if (!CheckGate(*list)) {
                return false;
            }
        }
    }
    const auto mission = missionOf_.find(&gate);
    return mission == missionOf_.end() || CompleteMission(*mission->second);
}

bool Progression::CompleteMission(Mission& mission) {
    if (mission.completed_) {
        return true;
    }
    if (!StoreDone(MISSION_DONE, mission.id())) {
        return false;
    }
    // Marked before the rewards are given. A reward can change a balance and so open more gates,
    // and if that leads back here, the early return above keeps the rewards from being given
    // again.
    mission.completed_ = true;
    session_.OnRollback([&mission] { mission.completed_ = false; });
    session_.AfterCommit(
        [&mission] { engine::Events::Raise(ProgressionEvents::MISSION_COMPLETED, mission); });
    for (const auto& reward : mission.rewards()) {
        if (!GiveReward(*reward)) {
            return false;
        }
    }
    return true;
}

bool Progression::GiveReward(ItemReward& reward) {
    // A one-time reward that was already given counts as success, so another mission that shares
    // it can still complete.
    if (!reward.repeatable() && reward.timesGiven_ > 0) {
        return true;
    }
    if (!Inventory::Current().Give(reward.itemId(), reward.amount())) {
        return false;
    }
    const int times = reward.timesGiven_ + 1;
    const bool written = session_.Write(
        "INSERT INTO progression_rewards (reward_id, times_given) VALUES (?1, ?2) "
        "ON CONFLICT (reward_id) DO UPDATE SET times_given = excluded.times_given",
        [&](engine::Statement& s) { return s.BindText(1, reward.id()) && s.BindInt64(2, times); });
    if (!written) {
        return false;
    }
    // Counted only after the item is given and the row is written. Going from 2 to 3, a rollback
    // sets it back to 2.
    reward.timesGiven_ = times;
    session_.OnRollback([&reward, times] { reward.timesGiven_ = times - 1; });
    return true;
}

bool Progression::MarkCompleted(World& world) {
    if (world.completed_) {
        return true;
    }
    if (!StoreDone(WORLD_DONE, world.id())) {
        return false;
    }
    // Set before the parent is tested, because this world is one of the inner worlds that must all
    // be done. With two of three levels completed, finishing the third completes the parent, and
    // the same test then climbs towards the root.
    world.completed_ = true;
    session_.OnRollback([&world] { world.completed_ = false; });
    session_.AfterCommit(
        [&world] { engine::Events::Raise(ProgressionEvents::WORLD_COMPLETED, world); });
    World* parent = world.parent();
    if (parent == nullptr) {
        return true;
    }
    const bool allDone = std::all_of(parent->innerWorlds_.begin(), parent->innerWorlds_.end(),
                                     [](const auto& inner) { return inner->completed_; });
    return !allDone || MarkCompleted(*parent);
}

// Works from the innermost worlds outwards, so a parent is tested after its inner worlds have been
// brought up to date.
bool Progression::CheckWorld(World& world) {
    for (const auto& inner : world.innerWorlds_) {
        if (!CheckWorld(*inner)) {
            return false;
        }
    }
    // all_of is true for an empty list; without the first test each level with no inner worlds
    // would count as completed.
    const bool allDone = !world.innerWorlds_.empty() &&
                         std::all_of(world.innerWorlds_.begin(), world.innerWorlds_.end(),
                                     [](const auto& inner) { return inner->completed_; });
    return !allDone || MarkCompleted(world);
}

// OR IGNORE makes storing the same mark twice harmless, since the kind and id pair is the primary
// key.
bool Progression::StoreDone(std::string_view kind, const std::string& id) {
    return session_.Write(
        "INSERT OR IGNORE INTO progression_done (kind, id) VALUES (?1, ?2)",
        [&](engine::Statement& s) { return s.BindText(1, kind) && s.BindText(2, id); });
}

// The amounts are not used: the event only tells which gates to look at, and each gate's own
// condition decides.
void Progression::OnBalanceChanged(const StoreItem& item, int /*balance*/, int /*added*/) {
    CheckItemGates(item.id);
}

void Progression::OnItemBought(const StoreItem& item, const std::string& /*payload*/) {
    CheckItemGates(item.id);
}

void Progression::CheckItemGates(const std::string& itemId) {
    const auto gates = itemGatesOf_.find(itemId);
    if (gates == itemGatesOf_.end()) {
        return;
    }
    for (Gate* gate : gates->second) {
        if (!gate->IsOpen()) {
            // Each gate gets its own Run and the result is not passed on, so one gate that fails
            // does not keep the rest from being checked.
            session_.Run([&] { return CheckGate(*gate); });
        }
    }
}

}  // namespace platform
