#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace gillwick::app::test {

// Runs the real game binary in a folder of its own (saves, settings, report) and reads back
// its report and what it printed.
class GameRun {
  public:
    GameRun()
        : folder(std::filesystem::temp_directory_path() /
                 ("gillwick-run-" + std::string(CurrentTest()) + '-' + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun() { std::filesystem::remove_all(folder); }

    // A launcher that gives the run a real window on a virtual 1280x720 display. Leaks are left
    // out: SDL's X11 and D-Bus libraries keep memory to the end, some in libraries already
    // unloaded then, that no suppression can name; the headless runs check the game's own.
    static constexpr const char* VIRTUAL_DISPLAY =
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' ";
    static bool HasVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null") == 0; }

    // launcher, when given, starts the binary (such as a command that drops root).
    int Run(const std::string& arguments, const std::string& launcher = "") const {
        std::string command = launcher + std::string(GILLWICK_TEST_BINARY_DIR) +
                              "/gillwick --data-dir '" + (folder / "data").string() +
                              "' --config '" + (folder / "settings.toml").string() + "' " +
                              arguments + " 2>'" + (folder / "stderr.txt").string() + "'";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json Report() const {
        std::ifstream in(folder / "report.json");
        return nlohmann::json::parse(in);
    }
    std::string ReportFlag() const {
        return "--report '" + (folder / "report.json").string() + "'";
    }
    std::string Stderr() const {
        std::ifstream err(folder / "stderr.txt");
        return {std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()};
    }
    // Writes a file into the run's folder and gives its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = folder / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path folder;

  private:
    // Parameterised tests name themselves "Case/0": the slash cannot go into a folder name.
    static std::string CurrentTest() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            c = c == '/' ? '-' : c;
        }
        return name;
    }
};

}  // namespace gillwick::app::test
