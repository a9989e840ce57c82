// The game is killed with SIGKILL at random moments while it plays autopilot rounds and buys
// power-ups on its save, the way a crash or a power cut ends it. Each lane plays on one data
// folder of its own, the lanes side by side. After every kill the save must open as sound
// (SQLite's integrity check and the game's own check of its tables), no coin or star seen
// before may be gone, the stars must match the missions done, a purchase must be whole or
// absent, and the next start must work.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Startup.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int KILLS = 2000;
constexpr int LANES = 4;

// What a lane plays, in turn: autopilot rounds of three levels, and a visit to the loading
// window that buys each power-up for a gem.
struct Scenario {
    const char* name;
    std::vector<std::string> arguments;
    bool buysOnly;
};

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios{
        {"round 1-1", {"--level", "1-1", "--bot"}, false},
        {"round 1-2", {"--level", "1-2", "--bot"}, false},
        {"purchases", {"--level", "1-1", "--seconds", "3", "--input", "@script"}, true},
        {"round 1-3", {"--level", "1-3", "--bot"}, false},
    };
    return scenarios;
}

constexpr const char* PURCHASES =
    "1.2 tap BigItem/Buy\n1.4 tap GhostItem/Buy\n1.6 tap TimeItem/Buy\n1.8 tap BuffItem/Buy\n";

struct Snapshot {
    bool sound = false;
    std::string problem;
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    std::int64_t stars = 0;
    std::int64_t missionsDone = 0;
    // The four power-ups of the loading window.
    std::int64_t powerUps = 0;
};

std::int64_t Count(engine::SaveDatabase& database, std::string_view sql) {
    engine::Statement query = database.Prepare(sql);
    return query.Step() == engine::Statement::StepResult::Row ? query.ColumnInt64(0) : -1;
}

// The save as the next start of the game opens it.
Snapshot Look(const fs::path& save) {
    Snapshot snapshot;
    engine::SaveDatabase database;
    engine::SaveDatabase::OpenResult opened = database.Open(save, gillwick::Startup::SaveSchemas());
    if (opened.status != engine::SaveDatabase::OpenResult::Status::Opened) {
        snapshot.problem = opened.movedBecause.empty() ? opened.error : opened.movedBecause;
        return snapshot;
    }
    auto balance = [&database](std::string_view item) {
        return std::max<std::int64_t>(
            0, Count(database,
                     "SELECT coalesce(sum(balance), 0) FROM inventory_balances WHERE "
                     "item_id = '" +
                         std::string(item) + "'"));
    };
    snapshot.sound = true;
    snapshot.coins = balance("currency_gold");
    snapshot.gems = balance("currency_diamond");
    snapshot.stars = balance("star");
    snapshot.powerUps = balance("big_item_id") + balance("ghost_fish_item_id") +
                        balance("time_item_id") + balance("buff_item_id");
    snapshot.missionsDone =
        Count(database, "SELECT count(*) FROM progression_done WHERE kind = 'mission'");
    return snapshot;
}

struct LaneResult {
    int kills = 0;
    int integrityFailures = 0;
    int lostBalances = 0;
    int failedStarts = 0;
    std::vector<std::string> problems;
};

pid_t Start(const fs::path& folder, const Scenario& scenario, int seed) {
    std::vector<std::string> arguments{std::string(GILLWICK_TEST_BINARY_DIR) + "/gillwick",
                                       "--headless",
                                       "--seed",
                                       std::to_string(seed),
                                       "--data-dir",
                                       (folder / "data").string(),
                                       "--config",
                                       (folder / "settings.toml").string()};
    for (const std::string& argument : scenario.arguments) {
        arguments.push_back(argument == "@script" ? (folder / "purchases.txt").string() : argument);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t game = -1;
    if (posix_spawn(&game, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
        game = -1;
    }
    posix_spawn_file_actions_destroy(&quiet);
    return game;
}

// How long a run of each scenario takes when nobody kills it.
std::vector<double> Durations(const fs::path& folder) {
    std::vector<double> durations;
    for (const Scenario& scenario : Scenarios()) {
        const Clock::time_point start = Clock::now();
        const pid_t game = Start(folder, scenario, 1);
        int status = 0;
        waitpid(game, &status, 0);
        durations.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return durations;
}

void Note(LaneResult& result, std::string problem) {
    if (result.problems.size() < 5) {
        result.problems.push_back(std::move(problem));
    }
}

LaneResult PlayLane(const fs::path& folder, int lane, int kills) {
    LaneResult result;
    fs::create_directories(folder / "data");
    { std::ofstream(folder / "purchases.txt") << PURCHASES; }
    // A fresh save plays the tutorial and later runs find levels won, so runs get shorter as
    // the lane goes on: a run that ends before its kill tells how long that scenario takes now.
    std::vector<double> durations = Durations(folder);
    std::mt19937 random(static_cast<unsigned>(lane * 7919 + 17));
    Snapshot before = Look(folder / "data" / "save.db");
    for (int run = 0; result.kills < kills; ++run) {
        const std::size_t which = static_cast<std::size_t>(run) % Scenarios().size();
        const Scenario& scenario = Scenarios()[which];
        // Anywhere in the run, half of the kills in its last third, where the writes are.
        std::uniform_real_distribution<double> anywhere(0.0, durations[which] * 1.1);
        std::uniform_real_distribution<double> late(durations[which] * 0.66,
                                                    durations[which] * 1.05);
        const double delay = run % 2 == 0 ? anywhere(random) : late(random);
        const Clock::time_point started = Clock::now();
        const pid_t game = Start(folder, scenario, lane * 100000 + run);
        if (game < 0) {
            ++result.failedStarts;
            Note(result, "the game could not be started");
            break;
        }
        const Clock::time_point killAt = started + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(delay));
        int status = 0;
        bool ended = false;
        while (!ended && Clock::now() < killAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ended = waitpid(game, &status, WNOHANG) == game;
        }
        if (!ended) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++result.kills;
        } else if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            durations[which] = std::min(
                durations[which], std::chrono::duration<double>(Clock::now() - started).count());
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++result.failedStarts;
            Note(result, std::string(scenario.name) + " ended with " + std::to_string(status));
        }

        const Snapshot after = Look(folder / "data" / "save.db");
        if (!after.sound) {
            ++result.integrityFailures;
            Note(result, "after " + std::string(scenario.name) + ": " + after.problem);
            break;
        }
        const bool lost =
            after.coins < before.coins || after.stars < before.stars ||
            after.stars != after.missionsDone ||
            (scenario.buysOnly && (after.gems + after.powerUps != before.gems + before.powerUps ||
                                   after.powerUps < before.powerUps));
        if (lost) {
            ++result.lostBalances;
            Note(result, "after " + std::string(scenario.name) + ": coins " +
                             std::to_string(before.coins) + " -> " + std::to_string(after.coins) +
                             ", stars " + std::to_string(before.stars) + " -> " +
                             std::to_string(after.stars) + " for " +
                             std::to_string(after.missionsDone) + " missions, gems+power-ups " +
                             std::to_string(before.gems + before.powerUps) + " -> " +
                             std::to_string(after.gems + after.powerUps));
        }
        before = after;
    }
    return result;
}

// The lanes run in child processes: the save database and the log are not shared between
// threads. Each reports its result through a pipe as text.
std::string Encode(const LaneResult& result) {
    std::string text =
        std::to_string(result.kills) + " " + std::to_string(result.integrityFailures) + " " +
        std::to_string(result.lostBalances) + " " + std::to_string(result.failedStarts) + "\n";
    for (const std::string& problem : result.problems) {
        text += problem + "\n";
    }
    return text;
}

LaneResult Decode(const std::string& text) {
    LaneResult result;
    std::istringstream in(text);
    in >> result.kills >> result.integrityFailures >> result.lostBalances >> result.failedStarts;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        result.problems.push_back(line);
    }
    return result;
}

TEST(KillTest, EveryKillLeavesASoundSaveWithNothingCommittedLost) {
    const fs::path root =
        fs::temp_directory_path() / ("gillwick-kills-" + std::to_string(getpid()));
    fs::remove_all(root);
    struct Lane {
        pid_t child;
        int output;
    };
    std::vector<Lane> lanes;
    const int perLane = (KILLS + LANES - 1) / LANES;
    for (int lane = 0; lane < LANES; ++lane) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            engine::Log::SetEchoToStderr(false);
            const std::string text =
                Encode(PlayLane(root / ("lane" + std::to_string(lane)), lane, perLane));
            const ssize_t written = write(channel[1], text.data(), text.size());
            _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
        }
        close(channel[1]);
        lanes.push_back({child, channel[0]});
    }
    LaneResult total;
    for (const Lane& lane : lanes) {
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(lane.output, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(lane.output);
        int status = 0;
        waitpid(lane.child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a lane died";
        const LaneResult result = Decode(text);
        total.kills += result.kills;
        total.integrityFailures += result.integrityFailures;
        total.lostBalances += result.lostBalances;
        total.failedStarts += result.failedStarts;
        total.problems.insert(total.problems.end(), result.problems.begin(), result.problems.end());
    }
    fs::remove_all(root);

    std::string problems;
    for (const std::string& problem : total.problems) {
        problems += "\n  " + problem;
    }
    std::cout << "kills: " << total.kills << ", integrity failures: " << total.integrityFailures
              << ", lost balances: " << total.lostBalances
              << ", failed starts: " << total.failedStarts << "\n";
    EXPECT_GE(total.kills, KILLS);
    EXPECT_EQ(total.integrityFailures, 0) << problems;
    EXPECT_EQ(total.lostBalances, 0) << problems;
    EXPECT_EQ(total.failedStarts, 0) << problems;
}

}  // namespace
