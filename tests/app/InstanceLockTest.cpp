#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/GameRun.h"
#include "app/InstanceLock.h"
#include "app/TempFolder.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, OneHolderAtATimeAndTheOthersLearnWhoHoldsIt) {
    test::TempFolder temp;
    fs::path file = temp.Path() / "gillwick.lock";
    {
        InstanceLock first(file);
        ASSERT_EQ(first.state(), InstanceLock::State::Held) << first.error();
        // A second open of the file is turned away even inside one process.
        InstanceLock second(file);
        EXPECT_EQ(second.state(), InstanceLock::State::HeldByAnother);
        EXPECT_EQ(second.holder(), getpid());
    }
    // The holder's end frees the folder, though its file stays.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(InstanceLock(file).state(), InstanceLock::State::Held);
}

TEST(InstanceLock, AFolderThatCannotHoldTheFileIsNamed) {
    test::TempFolder temp;
    fs::path blocker = temp.Write("blocker", "a file where the data folder should be");
    InstanceLock lock(blocker / "gillwick.lock");
    EXPECT_EQ(lock.state(), InstanceLock::State::NotPossible);
    EXPECT_NE(lock.error().find((blocker / "gillwick.lock").string()), std::string::npos)
        << lock.error();
    EXPECT_FALSE(lock.AskHolderToComeForward());
}

TEST(InstanceLock, OnlyACopyOfTheSameProgramIsAskedToComeForward) {
    test::TempFolder temp;
    fs::path file = temp.Path() / "gillwick.lock";
    // The holder here is this test program; a signal would be asked of a game only.
    pid_t stranger = fork();
    ASSERT_GE(stranger, 0);
    if (stranger == 0) {
        execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until it has become sleep, the child still bears this program's name.
    std::string name;
    for (int wait = 0; wait < 200 && name != "sleep\n"; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        name = test::TempFolder::Read("/proc/" + std::to_string(stranger) + "/comm");
    }
    ASSERT_EQ(name, "sleep\n");
    InstanceLock mine(file);
    ASSERT_EQ(mine.state(), InstanceLock::State::Held);
    temp.Write("gillwick.lock", std::to_string(stranger) + "\n");
    InstanceLock turnedAway(file);
    ASSERT_EQ(turnedAway.holder(), stranger);
    EXPECT_FALSE(turnedAway.AskHolderToComeForward());
    kill(stranger, SIGKILL);
    int status = 0;
    waitpid(stranger, &status, 0);
    // Only the kill ended it: SIGUSR1 would have.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Real games on one data folder.
class SecondCopy : public testing::Test {
  protected:
    // Stops the games a failed test left running.
    void TearDown() override {
        for (pid_t pid : running) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Starts a headless game in the background that plays until it is stopped.
    pid_t StartGame(const std::string& name) {
        pid_t pid = fork();
        if (pid == 0) {
            std::string binary = std::string(GILLWICK_TEST_BINARY_DIR) + "/gillwick";
            std::string data = (run.folder / "data").string();
            std::string config = (run.folder / (name + ".toml")).string();
            std::string report = (run.folder / (name + ".json")).string();
            std::string err = (run.folder / (name + ".err")).string();
            if (freopen(err.c_str(), "w", stderr) == nullptr) {
                _exit(126);
            }
            execl(binary.c_str(), binary.c_str(), "--headless", "--frames", "100000000",
                  "--data-dir", data.c_str(), "--config", config.c_str(), "--report",
                  report.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid > 0) {
            running.push_back(pid);
        }
        return pid;
    }
    // Waits for the next of the started games to end; its exit code goes to code.
    pid_t WaitForOne(int& code) {
        int status = 0;
        pid_t ended = waitpid(-1, &status, 0);
        std::erase(running, ended);
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return ended;
    }

    test::GameRun run;
    std::vector<pid_t> running;
};

TEST_F(SecondCopy, ASecondGameOnAHeldFolderWritesNothingAndSaysWhy) {
    fs::path lockFile = run.folder / "data" / "gillwick.lock";
    InstanceLock holder(lockFile);
    ASSERT_EQ(holder.state(), InstanceLock::State::Held);
    std::string lockBefore = test::TempFolder::Read(lockFile);

    EXPECT_EQ(run.Run("--headless --level 1-1 --bot --seed 3 --screenshot '" +
                      (run.folder / "data" / "shot.png").string() + "' " + run.ReportFlag()),
              3);
    std::string err = run.Stderr();
    EXPECT_NE(err.find("already running"), std::string::npos) << err;
    EXPECT_NE(err.find((run.folder / "data").string()), std::string::npos) << err;
    // Not a file more in the data folder, nor a settings file or a report.
    std::vector<fs::path> inData;
    for (const fs::directory_entry& entry : fs::directory_iterator(run.folder / "data")) {
        inData.push_back(entry.path());
    }
    EXPECT_EQ(inData, std::vector<fs::path>{lockFile});
    EXPECT_EQ(test::TempFolder::Read(lockFile), lockBefore);
    EXPECT_FALSE(fs::exists(run.folder / "settings.toml"));
    EXPECT_FALSE(fs::exists(run.folder / "report.json"));
}

TEST_F(SecondCopy, OfTwoGamesStartedAtOnceOnePlaysAndIsAskedToComeForward) {
    pid_t games[] = {StartGame("one"), StartGame("two")};
    ASSERT_GT(games[0], 0);
    ASSERT_GT(games[1], 0);
    int code = 0;
    pid_t first = WaitForOne(code);
    ASSERT_TRUE(first == games[0] || first == games[1]);
    EXPECT_EQ(code, 3);
    pid_t player = first == games[0] ? games[1] : games[0];
    std::string loser = first == games[0] ? "one" : "two";
    std::string winner = first == games[0] ? "two" : "one";
    EXPECT_FALSE(fs::exists(run.folder / (loser + ".json")));
    EXPECT_FALSE(fs::exists(run.folder / (loser + ".toml")));
    std::string loserErr = test::TempFolder::Read(run.folder / (loser + ".err"));
    EXPECT_NE(loserErr.find("process " + std::to_string(player)), std::string::npos) << loserErr;

    // The player heard the ask (it has no window to raise) and ends normally when stopped.
    std::string playerErr;
    for (int wait = 0; wait < 200 && playerErr.find("come to the front") == std::string::npos;
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        playerErr = test::TempFolder::Read(run.folder / (winner + ".err"));
    }
    EXPECT_NE(playerErr.find("Asked to come to the front"), std::string::npos) << playerErr;
    kill(player, SIGTERM);
    ASSERT_EQ(WaitForOne(code), player);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::exists(run.folder / (winner + ".json")));
}

TEST(ReadOnlyDataFolder, IsNamedAndTheGameSaysItCannotSaveYetPlays) {
    test::GameRun run;
    fs::permissions(run.folder / "data", fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
    // Root writes anywhere: the game then runs as nobody, for whom the folder is read-only.
    std::string launcher =
        getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    EXPECT_EQ(run.Run("--headless --level 1-1 --bot --seed 3", launcher), 0);
    std::string err = run.Stderr();
    EXPECT_NE(err.find("The data folder " + (run.folder / "data").string() + " cannot be written"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("cannot save in this run"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_empty(run.folder / "data"));
}

}  // namespace
}  // namespace gillwick::app
