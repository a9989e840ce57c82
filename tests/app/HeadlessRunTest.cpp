/*
 * Plays the real game binary without a window and judges it from outside: by its exit code, its
 * JSON report, the captured stderr and the save database. A test builds a command line, runs it
 * through the fixture and reads the results before the next run overwrites them. The data folder
 * lives as long as the test, so a later run starts from the save an earlier one left, and tests
 * that compare runs empty it first. Signals need a process still alive, so one helper forks the
 * game itself instead of going through the fixture.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"

namespace {

namespace fs = std::filesystem;

// Runs the real game binary headless in a folder of its own and reads back its report.
class HeadlessRunTest : public ::testing::Test {
  protected:
    // The arguments reach a shell unchanged, so a path with spaces needs its own quotes, and a
    // redirection among them works.
    int RunGame(const std::string& arguments) { return run.Run(arguments); }
    // Parses the file anew on each call, so it shows the last run that wrote a report, which need
    // not be the last run.
    nlohmann::json Report() { return run.Report(); }
    std::string ReportFlag() { return run.ReportFlag(); }

    // Must stay declared before folder: members are initialised in this order, and folder refers
    // into run.
    gillwick::app::test::GameRun run;
    const fs::path& folder = run.folder;
};

// The game counts 60 frames to a second of play: 120 frames make 2.0 seconds, and 3 seconds make
// 180 frames.
TEST_F(HeadlessRunTest, FramesAndSecondsStopTheRunAtTheRightFrame) {
    ASSERT_EQ(RunGame("--headless --frames 120 --seed 7 " + ReportFlag()), 0);
    nlohmann::json report = Report();
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["gameSeconds"], 2.0);
    EXPECT_EQ(report["outcome"], "running");

    ASSERT_EQ(RunGame("--headless --seconds 3 " + ReportFlag()), 0);
    EXPECT_EQ(Report()["frames"], 180);

    // 0.001 seconds is 0.06 of a frame, which must come out as one frame and not as none.
    ASSERT_EQ(RunGame("--headless --seconds 0.001 " + ReportFlag()), 0);
    EXPECT_EQ(Report()["frames"], 1) << "a time shorter than a frame still runs one";
}

// Starts the game in the background, lets it play a moment, sends the signals and gives how
// it ended: its exit code, or -1 when it was still running after a generous wait.
int EndWithSignals(const gillwick::app::test::GameRun& run, std::initializer_list<int> signals) {
    const pid_t game = fork();
    if (game == 0) {
        // The same paths that GameRun passes, so Report() finds what this process writes.
        const std::string data = (run.folder / "data").string();
        const std::string config = (run.folder / "settings.toml").string();
        const std::string report = (run.folder / "report.json").string();
        const std::string binary = std::string(GILLWICK_TEST_BINARY_DIR) + "/gillwick";
        execl(binary.c_str(), binary.c_str(), "--headless", "--seconds", "100000", "--data-dir",
              data.c_str(), "--config", config.c_str(), "--report", report.c_str(), nullptr);
        // Reached only when execl fails. _exit leaves at once, so the child neither runs the test
        // program's exit handlers nor flushes its copied output buffers a second time.
        _exit(127);
    }
    // Past its start-up, into the frames.
    usleep(700 * 1000);
    for (int signal : signals) {
        kill(game, signal);
    }
    // Polls without blocking, 100 times at 100 ms apart, so a game that ignores the signals holds
    // the test up for about ten seconds.
    for (int wait = 0; wait < 100; ++wait) {
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == game) {
            // Death by a signal gives 1000 plus its number: an unhandled SIGTERM (15) shows as
            // 1015, which cannot pass for an exit code, as those end at 255.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        }
        usleep(100 * 1000);
    }
    // SIGKILL cannot be caught, so the blocking wait after it returns and leaves no zombie process
    // behind.
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    return -1;
}

TEST_F(HeadlessRunTest, TerminateAndInterruptEndTheGame) {
    EXPECT_EQ(EndWithSignals(run, {SIGTERM}), 0) << "a normal end, with its report";
    // The folder is new to this test and held no report before, so a frame count here proves that
    // the game wrote one on its way out.
    EXPECT_GT(Report()["frames"].get<int>(), 0);
    EXPECT_EQ(EndWithSignals(run, {SIGINT}), 0);
}

// The parent folder does not exist, so the image has nowhere to go. The frames are played all the
// same, and only the exit code and stderr tell of the failure.
TEST_F(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(RunGame("--headless --frames 2 --screenshot " +
                      (folder / "no-such-folder" / "shot.png").string() + " " + ReportFlag()),
              2);
    EXPECT_NE(run.Stderr().find("shot.png"), std::string::npos) << run.Stderr();
    EXPECT_EQ(Report()["frames"], 2) << "the report is still written";
}

TEST_F(HeadlessRunTest, BadArgumentsExitWithTwo) {
    EXPECT_EQ(RunGame("--headless --frames -4"), 2);
    EXPECT_EQ(RunGame("--no-such-flag"), 2);
    EXPECT_EQ(RunGame("--help >/dev/null"), 0);
}

// How a player's save can be broken after a won round: each is moved aside, never deleted,
// the player is told why, and the game starts with a fresh save.
struct BrokenSave {
    // Becomes the end of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    // SQL run on the save, or empty to change the last byte of an index page (a key of the
    // inventory's index then no longer matches its row, which only the integrity check reads).
    std::string sql;
    // Text that stderr must contain, which ties the message to this kind of damage and not just to
    // some unreadable save.
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenSave; without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenSave& broken, std::ostream* out) {
    *out << broken.name;
}

const BrokenSave BROKEN_SAVES[] = {
    {"AnIndexByteChanged", "", "missing from index sqlite_autoindex_inventory_balances_1"},
    {"InventoryOfAnotherLayout",
     "DROP TABLE inventory_balances; CREATE TABLE inventory_balances (item_id, amount)",
     "the table inventory_balances of the inventory is not the game's"},
    {"ABalanceThatIsText",
     "UPDATE inventory_balances SET balance = 'abc' WHERE item_id = 'currency_gold'",
     "inventory_balances.balance of the row 'currency_gold' of the inventory holds 'abc'"},
    // The stars stay in the inventory: with the missions forgotten they would be paid again.
    {"ProgressLostWithItsTables",
     "DROP TABLE progression_done; DROP TABLE progression_records; DROP TABLE "
     "progression_rewards; DELETE FROM schema_versions WHERE component = 'progression'",
     "but not progress: part of the save was lost"},
};

class BrokenSaveRunTest : public HeadlessRunTest,
                          public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(BrokenSaveRunTest, IsKeptAsideNamedAndTheGameStartsFresh) {
    // The autopilot wins this level with this seed, so the save holds coins and stars that a fresh
    // one lacks.
    ASSERT_EQ(RunGame("--headless --level 1-1 --bot --seed 3 " + ReportFlag()), 0);
    const int earned = Report()["coins"].get<int>();
    const fs::path save = folder / "data" / "save.db";
    engine::SaveDatabase database;
    ASSERT_TRUE(database.Open(save).Ok());
    if (!GetParam().sql.empty()) {
        ASSERT_TRUE(database.Execute(GetParam().sql));
        database.Close();
    } else {
        std::streamoff last = 0;
        {
            // SQLite counts pages from 1, so page n ends just before n times the page size: root
            // page 5 with pages of 4096 bytes gives 5 * 4096 - 1 = 20479. The block ends the
            // statement before Close, as SQLite keeps a connection open while a statement on it
            // lives.
            engine::Statement page = database.Prepare(
                "SELECT rootpage * (SELECT page_size FROM pragma_page_size) - 1 FROM "
                "sqlite_master WHERE name = 'sqlite_autoindex_inventory_balances_1'");
            ASSERT_EQ(page.Step(), engine::Statement::StepResult::Row);
            last = page.ColumnInt64(0);
        }
        database.Close();
        std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(last);
        // Flipping the lowest bit changes the byte whatever it held: 0x04 becomes 0x05 and 0x05
        // becomes 0x04.
        const char byte = static_cast<char>(file.get() ^ 0x01);
        // get() moved the position one byte on, so it is set back; a file stream also needs a seek
        // between reading and writing.
        file.seekp(last);
        file.put(byte);
    }

    ASSERT_EQ(RunGame("--headless --frames 5 " + ReportFlag()), 0);

    int movedAside = 0;
    // SQLite's -wal and -shm side files may sit beside the moved database; they are skipped so
    // that one save counts once.
    for (const auto& entry : fs::directory_iterator(folder / "data")) {
        if (entry.path().filename().string().starts_with("save.db.broken-") &&
            !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm")) {
            ++movedAside;
        }
    }
    EXPECT_EQ(movedAside, 1) << "the old file is kept, never deleted";
    const std::string text = run.Stderr();
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    EXPECT_NE(Report()["coins"], earned) << "the fresh save starts with a new purse";

    // Runs on the save that the run before made. Each run truncates stderr.txt, so the message
    // found above cannot show up here again.
    ASSERT_EQ(RunGame("--headless --frames 5 " + ReportFlag()), 0);
    EXPECT_EQ(run.Stderr().find("could not be read"), std::string::npos)
        << "the fresh save is sound: " << run.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenSaveRunTest, ::testing::ValuesIn(BROKEN_SAVES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessRunTest, UnreadableSaveIsMovedAsideAndTheGameStartsFresh) {
    {
        // The block closes the stream, which flushes the text to the file before the game opens
        // it.
        std::ofstream garbage(folder / "data" / "save.db");
        garbage << "this is not a database, but it was the player's";
    }
    ASSERT_EQ(RunGame("--headless --frames 5 " + ReportFlag()), 0);
    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(folder / "data")) {
        if (entry.path().filename().string().starts_with("save.db.broken-")) {
            ++movedAside;
        }
    }
    EXPECT_EQ(movedAside, 1) << "the old file is kept, never deleted";
    const std::string text = run.Stderr();
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
}

TEST_F(HeadlessRunTest, TwoRunsWithTheSameSeedEndTheSame) {
    std::vector<nlohmann::json> reports;
    for (int run = 0; run < 2; ++run) {
        // Without this the second run would start with the first one's save, and its totals would
        // differ. The loop's counter hides the fixture's run, but RunGame still reaches it.
        fs::remove_all(folder / "data");
        ASSERT_EQ(RunGame("--headless --level 1-2 --bot --seed 11 --frames 2400 " + ReportFlag()),
                  0);
        nlohmann::json report = Report();
        // Real time differs from run to run, so it is taken out before the reports are compared.
        report.erase("wallSeconds");
        reports.push_back(std::move(report));
    }
    // Two rounds in which nothing happened would also be equal; this rules that out.
    EXPECT_GT(reports[0]["meals"].get<int>(), 0) << "the round was played";
    EXPECT_EQ(reports[0], reports[1]);
}

// The game's looks (bursts, punches, squashes) never reach play: with reduced motion, which
// leaves out the punches and thins every cosmetic burst, the busiest level of the first world
// plays the same round to the same report.
TEST_F(HeadlessRunTest, ReducedMotionPlaysTheSameRound) {
    std::vector<nlohmann::json> reports;
    for (const char* reduce : {"false", "true"}) {
        fs::remove_all(folder / "data");
        // Run passes this very file as --config. It lies outside the data folder, so emptying that
        // folder leaves it alone.
        run.Write("settings.toml", std::string("[game]\nreduce_motion = ") + reduce + "\n");
        ASSERT_EQ(RunGame("--headless --level 1-15 --bot --seed 5 --frames 3600 " + ReportFlag()),
                  0)
            << run.Stderr();
        nlohmann::json report = Report();
        report.erase("wallSeconds");
        reports.push_back(std::move(report));
    }
    EXPECT_GT(reports[0]["meals"].get<int>(), 5) << "the round was played";
    EXPECT_EQ(reports[0], reports[1]);
}

// What the save database holds after a run, read as the game reads it.
struct Saved {
    // -1 stays when the row is missing, which tells that apart from a saved balance of 0.
    std::int64_t coins = -1;
    std::int64_t stars = -1;
};

// Uses EXPECT because ASSERT returns without a value and so compiles only in void functions. The
// query is declared after the database and is therefore destroyed before it.
Saved ReadSave(const fs::path& file) {
    engine::SaveDatabase database;
    EXPECT_TRUE(database.Open(file).Ok());
    Saved saved;
    engine::Statement query = database.Prepare(
        "SELECT item_id, balance FROM inventory_balances WHERE item_id IN "
        "('currency_gold', 'star')");
    while (query.Step() == engine::Statement::StepResult::Row) {
        (query.ColumnText(0) == "star" ? saved.stars : saved.coins) = query.ColumnInt64(1);
    }
    return saved;
}

TEST_F(HeadlessRunTest, TheAutopilotWinsARoundAndTheSaveKeepsItsStarsAndCoins) {
    ASSERT_EQ(RunGame("--headless --level 1-1 --bot --seed 3 " + ReportFlag()), 0);
    nlohmann::json won = Report();
    ASSERT_EQ(won["outcome"], "won");
    int reached = 0;
    // One star is due for each mission reached: two reached missions must give 2 stars in the
    // report.
    for (const auto& mission : won["missions"]) {
        reached += mission["reached"].get<bool>() ? 1 : 0;
    }
    EXPECT_GE(reached, 1);
    EXPECT_EQ(won["stars"], reached);
    EXPECT_GT(won["coinsPaid"].get<int>(), 0);
    EXPECT_GT(won["abilityUses"].get<int>(), 0);
    for (const char* button : {"Ghost", "Growth", "Slowdown"}) {
        // A button missing from the report yields null here, and get<int> on null throws, which
        // also fails the test.
        EXPECT_GE(won["powerUps"][button].get<int>(), 1) << button;
    }

    // The folder began empty, so the saved totals are this round's alone and can be compared with
    // its report directly.
    const Saved saved = ReadSave(folder / "data" / "save.db");
    EXPECT_EQ(saved.coins, won["coins"].get<std::int64_t>());
    EXPECT_EQ(saved.stars, won["stars"].get<std::int64_t>());

    // The data folder is kept on purpose: this run plays no level, so its coins can only come from
    // the save.
    ASSERT_EQ(RunGame("--headless --seconds 3 " + ReportFlag()), 0);
    EXPECT_EQ(Report()["coins"], won["coins"]) << "the next start has the round's coins";
}

}  // namespace
