/*
 * Checks the progression tree of worlds, levels, scores, missions and gates against a real save
 * database in a temporary folder. SetUp opens the database, attaches it to the save session,
 * initialises the inventory and then gives the store a fresh tree; later steps rely on the earlier
 * ones. Tests play a level by starting it, setting run values and calling End, then compare
 * records, balances and the event lines kept by the recorder. A restart is played by a second
 * inventory and a second store that read the same database while the first pair still exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Events.h"
#include "engine/storage/SaveDatabase.h"
#include "platform/BalanceGate.h"
#include "platform/GatesListOr.h"
#include "platform/Inventory.h"
#include "platform/Progression.h"
#include "platform/ProgressionEvents.h"
#include "platform/PurchasableGate.h"
#include "platform/RecordMission.h"
#include "platform/SaveSession.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// The id doubles as the name. Without a price argument the item has no price, so tests hand such
// items out with Give or as mission rewards.
StoreItem Item(StoreItem::Kind kind, std::string id,
               std::optional<StoreItem::Price> price = std::nullopt) {
    StoreItem item;
    item.kind = kind;
    item.id = id;
    item.name = id;
    item.price = std::move(price);
    return item;
}

// The smallest shop that MakeTree needs. "star" and "medal" are mission rewards, "star" is also
// counted by the balance gate, and "key" at 5 gems is what the purchasable gate buys.
class Catalogue : public StoreAssets {
  public:
    int GetVersion() const override { return 1; }
    std::vector<StoreItem> GetCurrencies() const override {
        return {Item(StoreItem::Kind::Currency, "gems")};
    }
    std::vector<StoreItem> GetGoods() const override {
        return {Item(StoreItem::Kind::SingleUse, "star"),
                Item(StoreItem::Kind::Lifetime, "key", StoreItem::Price{"gems", 5}),
                Item(StoreItem::Kind::SingleUse, "medal")};
    }
    std::vector<StoreCategory> GetCategories() const override { return {}; }
};

// Progression events as text lines, in the order raised.
class EventRecorder {
  public:
    EventRecorder() {
        // Each handler writes one line made of a kind and an id, so a single ElementsAre checks
        // which events came, for what, and in which order.
        engine::Events::Add(ProgressionEvents::GATE_OPENED, this, &EventRecorder::Gate);
        engine::Events::Add(ProgressionEvents::WORLD_COMPLETED, this, &EventRecorder::World);
        engine::Events::Add(ProgressionEvents::LEVEL_STARTED, this, &EventRecorder::Started);
        engine::Events::Add(ProgressionEvents::LEVEL_ENDED, this, &EventRecorder::Ended);
        engine::Events::Add(ProgressionEvents::MISSION_COMPLETED, this, &EventRecorder::Mission);
    }
    std::vector<std::string> lines;

  private:
    void Gate(const platform::Gate& gate) { lines.push_back("gate " + gate.id()); }
    // A level is a World as well, so its completion arrives here too: winning p1 gives "completed
    // p1", and its parent may follow with "completed plains".
    void World(const platform::World& world) { lines.push_back("completed " + world.id()); }
    void Started(const platform::Level& level) { lines.push_back("started " + level.id()); }
    void Ended(const platform::Level& level) { lines.push_back("ended " + level.id()); }
    void Mission(const platform::Mission& mission) { lines.push_back("mission " + mission.id()); }
};

// root → "plains" with levels "p1" (missions: 10 points, 3 points) and "p2" (one mission),
// and "hills" behind "either" = OR(balance of 2 stars, purchase of "key").
std::unique_ptr<World> MakeTree() {
    // Both rewards are shared objects, held by several missions at once. The last argument sets
    // them apart: the star (true) is paid by each mission that holds it, the medal (false) a
    // single time. Completing both missions of p1 therefore gives 2 stars but 1 medal.
    auto star = std::make_shared<ItemReward>("star_reward", "Star", "star", 1, true);
    auto medal = std::make_shared<ItemReward>("medal_reward", "Medal", "medal", 1, false);
    auto root = std::make_unique<World>("root");
    auto plains = std::make_unique<World>("plains");
    auto p1 = std::make_unique<Level>("p1");
    // A record mission finds its score by identifier, so "points" and "speed" must match the names
    // passed to the missions below.
    p1->AddScore(std::make_unique<Score>("points"));
    p1->AddScore(std::make_unique<Score>("speed"));
    p1->AddMission(std::make_unique<RecordMission>(
        "p1_m1", "Mission 1", std::vector<std::shared_ptr<ItemReward>>{star, medal}, "points", 10));
    p1->AddMission(std::make_unique<RecordMission>(
        "p1_m2", "Mission 2", std::vector<std::shared_ptr<ItemReward>>{star, medal}, "speed", 3));
    auto p2 = std::make_unique<Level>("p2");
    p2->AddScore(std::make_unique<Score>("p2_points"));
    p2->AddMission(std::make_unique<RecordMission>(
        "p2_m1", "Mission 1", std::vector<std::shared_ptr<ItemReward>>{star}, "p2_points", 1));
    plains->AddInnerWorld(std::move(p1));
    plains->AddInnerWorld(std::move(p2));
    auto hills = std::make_unique<World>("hills");
    std::vector<std::unique_ptr<Gate>> gates;
    // Two stars are within reach by playing p1 alone, since each of its two missions pays one. The
    // tests use this to open the hills as a side effect of a win.
    gates.push_back(std::make_unique<BalanceGate>("by_stars", "star", 2));
    gates.push_back(std::make_unique<PurchasableGate>("by_key", "key"));
    // The OR gate takes ownership of both inner gates, yet they stay findable in the store by
    // their own identifiers, such as "by_key".
    hills->SetGate(std::make_unique<GatesListOr>("either", std::move(gates)));
    root->AddInnerWorld(std::move(plains));
    root->AddInnerWorld(std::move(hills));
    return root;
}

class ProgressionTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("gillwick-progression-" + std::to_string(getpid()));
        // The folder name holds the process id, so parallel test processes do not share a save. A
        // folder left by an earlier process with the same id must go first, or its rows would be
        // loaded.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(database.Open(folder / "save.db").Ok());
        // The session needs the open database before the inventory initialises, because the
        // balances are read from the save at that point.
        SaveSession::Current().Attach(&database);
        inventory.Initialize(catalogue);
        ASSERT_TRUE(store.Initialize(MakeTree()));
        // Drops whatever was raised during the set-up, so each test compares just the events it
        // causes itself.
        recorder.lines.clear();
    }

    // Undoes SetUp in reverse: the session lets go of the database before it closes, and the
    // folder is deleted after the file in it is closed.
    void TearDown() override {
        SaveSession::Current().Attach(nullptr);
        database.Close();
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }

    // The id must name a level in the given store, because the result of the cast is used
    // unchecked. Taking the store as an argument lets the same helper serve the reopened one.
    Level& LevelNamed(Progression& in, const std::string& id) {
        return *dynamic_cast<Level*>(in.FindWorld(id));
    }

    // Plays p1 to a won end with these run values for its two scores.
    bool WinP1(double points, double speed) {
        // The values are run values until End(true) turns the better ones into records. WinP1(12,
        // 1) reaches the 10 points of p1_m1 but not the 3 of p1_m2. The result is that of End,
        // which is false if the win could not be saved.
        Level& p1 = LevelNamed(store, "p1");
        p1.StartNewPlay();
        store.FindScore("points")->SetTempScore(points);
        store.FindScore("speed")->SetTempScore(speed);
        return p1.End(true);
    }

    // The same save read by the next start of the game: a new inventory and a new store.
    Progression& Reopened() {
        // The inventory comes first here too, so the gates of the new tree find the saved balances
        // when the store starts.
        reopenedInventory.Initialize(catalogue);
        reopened.Initialize(MakeTree());
        return reopened;
    }

    std::filesystem::path folder;
    engine::SaveDatabase database;
    Catalogue catalogue;
    // The shared instances, which outlive a single initialisation; the fixture holds references
    // and does not own them.
    Inventory& inventory = Inventory::Current();
    Progression& store = Progression::Current();
    // The second pair stays uninitialised until Reopened or a test starts it. Both pairs work on
    // the one database.
    Inventory reopenedInventory;
    Progression reopened;
    EventRecorder recorder;
};

TEST_F(ProgressionTest, ThePlayClockRunsOnRealTimeAndStopsWhilePaused) {
    Level& p1 = LevelNamed(store, "p1");
    ASSERT_TRUE(p1.Start());
    EXPECT_FALSE(p1.Start()) << "a running level cannot start again";
    // The 2 seconds of running count, the 5 paused seconds do not, and the 0.25 after resuming do:
    // 2000, still 2000, then 2250 milliseconds.
    runtime.Frame(2.0);
    p1.Pause();
    runtime.Frame(5.0);
    EXPECT_EQ(p1.GetPlayDurationMillis(), 2000);
    ASSERT_TRUE(p1.Start());
    runtime.Frame(0.25);
    EXPECT_EQ(p1.GetPlayDurationMillis(), 2250);

    p1.End(false);
    runtime.Frame(3.0);
    EXPECT_EQ(p1.GetPlayDurationMillis(), 2250) << "the clock stops at the end";

    // A pause after the end must not confuse the next play, which counts from zero and raises its
    // own start. Resuming from a pause raises no start event, so the list below holds two starts,
    // not three.
    p1.Pause();
    p1.StartNewPlay();
    runtime.Frame(1.0);
    EXPECT_EQ(p1.GetPlayDurationMillis(), 1000);
    EXPECT_THAT(recorder.lines, ElementsAre("started p1", "ended p1", "started p1"));
}

TEST_F(ProgressionTest, ANewPlayDropsTheTimeOfAPausedPlayThatNeverEnded) {
    Level& p1 = LevelNamed(store, "p1");
    p1.StartNewPlay();
    runtime.Frame(250.0);
    p1.Pause();

    // The new play must read 1000 and not 251000: the 250 seconds of the abandoned play belong to
    // no later one.
    p1.StartNewPlay();
    runtime.Frame(1.0);
    EXPECT_EQ(p1.GetPlayDurationMillis(), 1000);
}

TEST_F(ProgressionTest, AWonEndSavesBetterRecordsCompletesReachedMissionsAndPaysOnce) {
    ASSERT_TRUE(WinP1(12, 1));

    EXPECT_EQ(store.FindScore("points")->GetRecord(), 12);
    EXPECT_EQ(store.FindScore("points")->GetTempScore(), 0) << "run values are reset";
    EXPECT_TRUE(store.FindMission("p1_m1")->IsCompleted());
    EXPECT_FALSE(store.FindMission("p1_m2")->IsCompleted());
    EXPECT_TRUE(store.FindWorld("p1")->IsCompleted());
    EXPECT_EQ(inventory.GetBalance("star"), 1);
    // The order is part of the contract: the mission's gate opens, the mission completes, then the
    // level, and the end of the level is raised last.
    EXPECT_THAT(recorder.lines, ElementsAre("started p1", "gate p1_m1_gate", "mission p1_m1",
                                            "completed p1", "ended p1"));

    recorder.lines.clear();
    // Here 5 points stay below the record of 12, while a speed of 4 reaches the 3 that p1_m2 asks
    // for.
    ASSERT_TRUE(WinP1(5, 4));
    EXPECT_EQ(store.FindScore("points")->GetRecord(), 12) << "a worse run keeps the record";
    EXPECT_TRUE(store.FindMission("p1_m2")->IsCompleted());
    EXPECT_EQ(inventory.GetBalance("star"), 2) << "each mission pays its star once";
    EXPECT_EQ(inventory.GetBalance("medal"), 1) << "the one-time reward is not given twice";
    // The level was complete already, so no second "completed p1" comes. The second star brings
    // the balance to 2, which opens by_stars and through it the OR gate around it.
    EXPECT_THAT(recorder.lines, ElementsAre("started p1", "gate p1_m2_gate", "mission p1_m2",
                                            "gate by_stars", "gate either", "ended p1"));

    // Both records are beaten, but both missions are done, so no star is added.
    ASSERT_TRUE(WinP1(50, 50));
    EXPECT_EQ(inventory.GetBalance("star"), 2);
}

TEST_F(ProgressionTest, ALostEndLeavesRunValuesAndSavesNothing) {
    Level& p1 = LevelNamed(store, "p1");
    p1.StartNewPlay();
    // 20 points would be enough for p1_m1 and a new record, so the zeros below come from the loss
    // and not from a low score.
    store.FindScore("points")->Inc(20);
    // End returns true for a lost play as well: the result tells whether the end went through, not
    // whether the level was won.
    ASSERT_TRUE(p1.End(false));

    EXPECT_EQ(store.FindScore("points")->GetTempScore(), 20);
    EXPECT_EQ(store.FindScore("points")->GetRecord(), 0);
    EXPECT_FALSE(p1.IsCompleted());
    EXPECT_TRUE(store.FindScore("points")->Reset(false));
    EXPECT_EQ(store.FindScore("points")->GetTempScore(), 0);
    EXPECT_EQ(inventory.GetBalance("star"), 0);
}

TEST_F(ProgressionTest, AWorldCompletesWithItsLastLevel) {
    // Zero scores reach neither mission, yet the win completes the level itself, so plains lacks
    // just p2 afterwards.
    ASSERT_TRUE(WinP1(0, 0));
    EXPECT_FALSE(store.FindWorld("plains")->IsCompleted());
    Level& p2 = LevelNamed(store, "p2");
    p2.StartNewPlay();
    // Cleared after the start of p2, which is why no "started p2" is expected. Completion then
    // climbs from the level to its world before the end is raised.
    recorder.lines.clear();
    ASSERT_TRUE(p2.End(true));

    EXPECT_TRUE(store.FindWorld("plains")->IsCompleted());
    EXPECT_FALSE(store.root()->IsCompleted()) << "the hills are not done";
    EXPECT_THAT(recorder.lines, ElementsAre("completed p2", "completed plains", "ended p2"));
}

TEST_F(ProgressionTest, TheBalanceGateOpensAsSoonAsTheStarsAreThere) {
    World& hills = *store.FindWorld("hills");
    // One star is below the 2 that by_stars asks for. The second Give opens the gate by itself; no
    // test code calls Open.
    ASSERT_TRUE(inventory.Give("star", 1));
    EXPECT_FALSE(hills.CanStart());

    ASSERT_TRUE(inventory.Give("star", 1));

    EXPECT_TRUE(hills.CanStart());
    EXPECT_THAT(recorder.lines, ElementsAre("gate by_stars", "gate either"));
}

TEST_F(ProgressionTest, OpeningThePurchasableGateBuysItsItem) {
    Gate& byKey = *store.FindGate("by_key");
    // A failed purchase must leave nothing behind: no key, no event and a closed gate.
    EXPECT_FALSE(byKey.Open()) << "no gems yet";
    EXPECT_EQ(inventory.GetBalance("key"), 0);
    EXPECT_TRUE(recorder.lines.empty());

    // 7 gems less the price of 5 leaves 2. The second Open below must leave those 2 alone.
    ASSERT_TRUE(inventory.Give("gems", 7));
    EXPECT_TRUE(byKey.Open());

    EXPECT_EQ(inventory.GetBalance("gems"), 2);
    EXPECT_EQ(inventory.GetBalance("key"), 1);
    EXPECT_TRUE(store.FindWorld("hills")->CanStart());
    EXPECT_THAT(recorder.lines, ElementsAre("gate by_key", "gate either"));
    EXPECT_TRUE(byKey.Open()) << "an open gate stays open and costs nothing more";
    EXPECT_EQ(inventory.GetBalance("gems"), 2);
}

TEST_F(ProgressionTest, BuyingTheItemInTheShopOpensThePurchasableGate) {
    ASSERT_TRUE(inventory.Give("gems", 5));
    // The purchase goes past the gate, straight through the inventory with exactly the price in
    // hand. The gate has to notice it without a call to Open.
    ASSERT_TRUE(inventory.Buy("key"));
    EXPECT_TRUE(store.FindGate("by_key")->IsOpen());
    EXPECT_TRUE(store.FindWorld("hills")->CanStart());
}

TEST_F(ProgressionTest, CompletionRecordsGatesAndRewardsSurviveARestart) {
    ASSERT_TRUE(WinP1(11, 0));
    ASSERT_TRUE(inventory.Give("gems", 5));
    ASSERT_TRUE(store.FindGate("by_key")->Open());

    Progression& next = Reopened();

    EXPECT_TRUE(next.FindWorld("p1")->IsCompleted());
    EXPECT_EQ(next.FindScore("points")->GetRecord(), 11);
    EXPECT_TRUE(next.FindMission("p1_m1")->IsCompleted());
    EXPECT_FALSE(next.FindMission("p1_m2")->IsCompleted());
    // The OR gate is open through by_key: the save holds one star, too few for by_stars.
    EXPECT_TRUE(next.FindGate("either")->IsOpen());
    EXPECT_TRUE(next.FindWorld("hills")->CanStart());
    EXPECT_EQ(reopenedInventory.GetBalance("star"), 1);
    EXPECT_EQ(reopenedInventory.GetBalance("medal"), 1);

    // The one-time medal went with the first mission, before the restart.
    Level& p1 = LevelNamed(next, "p1");
    p1.StartNewPlay();
    // A value equal to the target is enough: 3 reaches the 3 of p1_m2.
    next.FindScore("speed")->SetTempScore(3);
    ASSERT_TRUE(p1.End(true));
    EXPECT_TRUE(next.FindMission("p1_m2")->IsCompleted());
    // The reward is seen in the shared inventory, which already held a star from the first win: 1
    // + 1 = 2.
    EXPECT_EQ(inventory.GetBalance("star"), 2);
    EXPECT_EQ(inventory.GetBalance("medal"), 1);
}

TEST_F(ProgressionTest, AtStartTheStoreOpensWhatTheInventoryAlreadyAllows) {
    // Two stars that reached the save while no store was listening.
    ASSERT_TRUE(database.Execute("INSERT INTO inventory_balances VALUES ('star', 2)"));
    // The row was written behind the inventory's back, so it has to read its balances again. The
    // first store may react to that, hence the lines are cleared before the second store starts.
    inventory.Initialize(catalogue);
    recorder.lines.clear();

    reopened.Initialize(MakeTree());

    EXPECT_TRUE(reopened.FindWorld("hills")->CanStart());
    EXPECT_THAT(recorder.lines, ElementsAre("gate by_stars", "gate either"));
}

TEST_F(ProgressionTest, AWonEndThatFailsHalfwayIsUndoneWhole) {
    // The trigger refuses just the row that marks p1 as done. A won end also saves records,
    // missions and rewards, and all of that has to be taken back with it.
    ASSERT_TRUE(database.Execute(
        "CREATE TRIGGER break_level BEFORE INSERT ON progression_done WHEN NEW.id = 'p1' "
        "BEGIN SELECT RAISE(ABORT, 'disk failure'); END"));

    EXPECT_FALSE(WinP1(12, 4));

    EXPECT_EQ(store.FindScore("points")->GetRecord(), 0);
    EXPECT_EQ(store.FindScore("points")->GetTempScore(), 12) << "the run can be ended again";
    EXPECT_FALSE(store.FindMission("p1_m1")->IsCompleted());
    EXPECT_FALSE(store.FindGate("p1_m1_gate")->IsOpen());
    EXPECT_EQ(inventory.GetBalance("star"), 0);
    // The gate and mission events of the failed end must not be heard, since listeners would act
    // on progress that was undone.
    EXPECT_THAT(recorder.lines, ElementsAre("started p1"));

    // The checks above look at the objects in memory; these read the save again to see that no
    // part of the win was stored.
    Progression& next = Reopened();
    EXPECT_EQ(next.FindScore("points")->GetRecord(), 0);
    EXPECT_FALSE(next.FindMission("p1_m1")->IsCompleted());
    EXPECT_EQ(reopenedInventory.GetBalance("star"), 0);
}

TEST_F(ProgressionTest, AFaultyTreeIsReportedAndTheRestWorks) {
    // Two faults in one tree: the score "s" appears twice, and mission "m" counts a score that
    // does not exist. Mission "ok" is sound and has to keep working.
    auto root = std::make_unique<World>("r");
    auto level = std::make_unique<Level>("l");
    level->AddScore(std::make_unique<Score>("s"));
    level->AddScore(std::make_unique<Score>("s"));
    level->AddMission(std::make_unique<RecordMission>(
        "m", "Mission", std::vector<std::shared_ptr<ItemReward>>{}, "missing", 1));
    level->AddMission(std::make_unique<RecordMission>(
        "ok", "Mission", std::vector<std::shared_ptr<ItemReward>>{}, "s", 1));
    root->AddInnerWorld(std::move(level));
    errors.clear();

    // False reports the faults, but the tree is in the store all the same, as the play below
    // shows.
    EXPECT_FALSE(reopened.Initialize(std::move(root)));

    EXPECT_THAT(errors,
                ::testing::Contains(::testing::HasSubstr("score identifier 's' is used twice")));
    // A record mission names its gate after itself, so mission "m" appears in the message as
    // "m_gate".
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr(
                            "record gate 'm_gate' counts the score 'missing'")));
    Level& l = dynamic_cast<Level&>(*reopened.FindWorld("l"));
    l.StartNewPlay();
    reopened.FindScore("s")->Inc(1);
    ASSERT_TRUE(l.End(true));
    EXPECT_TRUE(reopened.FindMission("ok")->IsCompleted());
    EXPECT_FALSE(reopened.FindMission("m")->IsCompleted());
}

TEST_F(ProgressionTest, TheTreeIsFixedOnceInTheStore) {
    errors.clear();
    store.root()->AddInnerWorld(std::make_unique<World>("late"));
    EXPECT_EQ(store.FindWorld("late"), nullptr);
    // The two are plains and hills; the late world was refused.
    EXPECT_EQ(store.root()->innerWorlds().size(), 2u);
    EXPECT_FALSE(store.Initialize(MakeTree())) << "a second tree would strand the first";
    // One error for the late world and one for the second tree.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace platform
