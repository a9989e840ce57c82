#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

// The sanitizer build (GCC says so with a macro of its own, clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZED_BUILD 1
#endif
#endif
#ifndef SANITIZED_BUILD
#define SANITIZED_BUILD 0
#endif

namespace {

namespace fs = std::filesystem;

// Seeds the autopilot plays each level with; every mission has to be met in one of them.
constexpr int SEEDS = 6;

struct Round {
    std::string level;
    int seed = 0;
    int exitCode = -1;
    nlohmann::json report;
};

// One headless round of a level by the autopilot, on a fresh save of its own.
Round Play(const fs::path& folder, const std::string& level, int seed) {
    Round run;
    run.level = level;
    run.seed = seed;
    const fs::path place = folder / (level + "-" + std::to_string(seed));
    fs::create_directories(place);
    const std::string command = std::string(GILLWICK_TEST_BINARY_DIR) +
                                "/gillwick --headless --bot --level " + level + " --seed " +
                                std::to_string(seed) + " --data-dir '" + (place / "data").string() +
                                "' --config '" + (place / "settings.toml").string() +
                                "' --report '" + (place / "report.json").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(place / "report.json");
    if (in) {
        run.report = nlohmann::json::parse(in, nullptr, false);
    }
    return run;
}

// The tutorial a level file carries ("first", "second", "third"), or empty.
std::string TutorialOf(const std::string& level) {
    std::ifstream in(fs::path(GILLWICK_TEST_ASSETS_DIR) / "levels" / (level + ".json"));
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    return file.contains("tutorial") ? file["tutorial"].value("which", "first") : "";
}

bool HoldsTutorial(const Round& run, const std::string& which) {
    const auto& done = run.report["tutorialsDone"];
    return done.is_array() && std::find(done.begin(), done.end(), which) != done.end();
}

// Plays the rounds side by side: they are independent processes.
std::vector<Round> PlayAll(const fs::path& folder,
                           const std::vector<std::pair<std::string, int>>& rounds) {
    const std::size_t workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<Round> runs;
    for (std::size_t first = 0; first < rounds.size(); first += workers) {
        std::vector<std::future<Round>> batch;
        for (std::size_t i = first; i < std::min(rounds.size(), first + workers); ++i) {
            batch.push_back(
                std::async(std::launch::async, Play, folder, rounds[i].first, rounds[i].second));
        }
        for (auto& played : batch) {
            runs.push_back(played.get());
        }
    }
    return runs;
}

std::vector<std::string> AuthoredLevels() {
    std::vector<std::string> levels;
    for (const auto& entry :
         fs::directory_iterator(fs::path(GILLWICK_TEST_ASSETS_DIR) / "levels")) {
        if (entry.path().extension() == ".json") {
            levels.push_back(entry.path().stem().string());
        }
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Every authored level can be won, and each of its missions met, by the autopilot, which
// plays only through the controls a player has.
TEST(AutopilotProofTest, EveryMissionOfEveryLevelIsMetInSomeRound) {
#if SANITIZED_BUILD
    GTEST_SKIP() << "whole rounds of every level are played by the release build's suite";
#endif
    const fs::path folder =
        fs::temp_directory_path() / ("gillwick-autopilot-proof-" + std::to_string(getpid()));
    fs::remove_all(folder);
    std::vector<std::pair<std::string, int>> rounds;
    for (const std::string& level : AuthoredLevels()) {
        for (int seed = 1; seed <= SEEDS; ++seed) {
            rounds.emplace_back(level, seed);
        }
    }
    const std::vector<Round> runs = PlayAll(folder, rounds);

    for (const std::string& level : AuthoredLevels()) {
        SCOPED_TRACE(level);
        int wins = 0;
        std::vector<int> metIn(3, 0);
        for (const Round& run : runs) {
            if (run.level != level) {
                continue;
            }
            ASSERT_EQ(run.exitCode, 0) << "seed " << run.seed;
            ASSERT_TRUE(run.report.is_object()) << "seed " << run.seed;
            const bool won = run.report["outcome"] == "won";
            wins += won ? 1 : 0;
            // Every round starts from a fresh save, so a level with a tutorial is played
            // through it; a won round has saved it as done.
            const std::string tutorial = TutorialOf(level);
            if (won && !tutorial.empty()) {
                EXPECT_TRUE(HoldsTutorial(run, tutorial)) << "seed " << run.seed;
            }
            const auto& missions = run.report["missions"];
            ASSERT_EQ(missions.size(), 3u) << "seed " << run.seed;
            for (std::size_t i = 0; i < missions.size(); ++i) {
                metIn[i] += missions[i]["reached"].get<bool>() ? 1 : 0;
            }
        }
        EXPECT_GE(wins, SEEDS / 2) << "rounds won of " << SEEDS;
        for (std::size_t i = 0; i < metIn.size(); ++i) {
            EXPECT_GE(metIn[i], 1) << "mission " << i << " is never met";
        }
    }
    fs::remove_all(folder);
}

// A first-time player's first level: the autopilot is taken through the whole first tutorial,
// closing its tip windows through the touch path, and wins; the save then holds the tutorial as
// done, so it never runs again.
TEST(AutopilotProofTest, TheFirstLevelIsWonThroughItsTutorialFromAFreshSave) {
#if SANITIZED_BUILD
    GTEST_SKIP() << "whole rounds are played by the release build's suite";
#endif
    const fs::path folder =
        fs::temp_directory_path() / ("gillwick-tutorial-proof-" + std::to_string(getpid()));
    fs::remove_all(folder);
    std::vector<std::pair<std::string, int>> rounds;
    for (int seed = 1; seed <= 10; ++seed) {
        rounds.emplace_back("1-1", seed);
    }
    for (const Round& run : PlayAll(folder, rounds)) {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_TRUE(run.report.is_object());
        EXPECT_EQ(run.report["outcome"], "won");
        EXPECT_TRUE(HoldsTutorial(run, "first"));
        EXPECT_GT(run.report["events"].value("OnPartComplete", 0), 0) << "the tutorial ran";
    }
    fs::remove_all(folder);
}

}  // namespace
