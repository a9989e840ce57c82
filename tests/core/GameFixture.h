#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Startup.h"
#include "economy/CharacterItem.h"
#include "economy/DateUtils.h"
#include "economy/LevelUpAssets.h"
#include "economy/LevelUpStore.h"
#include "engine/events/EventName.h"
#include "engine/events/Events.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/storage/SaveDatabase.h"
#include "level/Quest.h"
#include "level/TimeQuest.h"
#include "platform/Analytics.h"
#include "platform/Level.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/RecordGate.h"
#include "platform/RecordMission.h"
#include "platform/SaveSession.h"
#include "platform/Score.h"
#include "support/EngineTest.h"

namespace gillwick::test {

// A fresh engine, a save database of its own in a temporary folder with the preferences on it,
// analytics kept in memory, and the game-wide state as a new process has it. The stores are
// not started: tests call StartGame when they need them.
class GameFixture : public testing_support::EngineTest {
  protected:
    GameFixture() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::temp_directory_path() /
                 ("gillwick-game-tests-" + std::to_string(getpid())) / name;
        std::filesystem::remove_all(folder);
        savePath = folder / "save.db";
        ResetGameState();
        OpenSave();
        analytics = &platform::Analytics::Current().AddSink<platform::MemoryAnalyticsSink>();
    }

    ~GameFixture() override {
        CloseSave();
        ResetGameState();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove(folder.parent_path(), ignored);
    }

    void StartGame() { Startup::StartStores(); }

    // Plays a level of the started stores to a won end in which exactly the missions named in
    // `reached` (1..3) reach their targets.
    static void WinLevel(int world, int level, std::initializer_list<int> reached) {
        platform::Level* played = LevelUpStore::GetLevelByIndex(world, level);
        ASSERT_NE(played, nullptr);
        played->StartNewPlay();
        const auto& quests = App::quests.at(played);
        for (int m : reached) {
            const Quest& quest = *quests[static_cast<std::size_t>(m - 1)];
            const double target = quest.mission->recordGate().DesiredRecord();
            // A time mission is settled by its tracker; the others count up to the target.
            quest.score->SetTempScore(dynamic_cast<const TimeQuest*>(&quest) ? target + 1 : target);
        }
        ASSERT_TRUE(played->End(true));
    }

    // What a game process does to its save; CloseSave before forking, since a connection must
    // not cross a fork.
    void OpenSave() {
        ASSERT_TRUE(database.Open(savePath).Ok());
        prefs = std::make_unique<engine::PrefsStore>(&database);
        engine::Prefs::Install(prefs.get());
        platform::SaveSession::Current().Attach(&database);
    }

    void CloseSave() {
        platform::SaveSession::Current().Attach(nullptr);
        engine::Prefs::Install(nullptr);
        prefs.reset();
        database.Close();
    }

    // Runs body in a child process that plays on the same save and is then killed with
    // SIGKILL, the way a crash or a power cut ends a game; the parent's save is reopened after.
    // body returns false when something it needed failed.
    void RunKilledChild(const std::function<bool()>& body) {
        CloseSave();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OpenSave();
            if (!body()) {
                _exit(3);
            }
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with code " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        OpenSave();
    }

    // From now on, every raise of the event is noted in `heard`.
    void Listen(const engine::EventName<>& event) {
        ears.push_back(Ear{&heard, std::string(event.text)});
        engine::Events::Add(event, &ears.back(), &Ear::Heard);
    }

    long Heard(std::string_view name) const { return std::count(heard.begin(), heard.end(), name); }

    const std::vector<platform::MemoryAnalyticsSink::Event>& Reported() const {
        return analytics->events();
    }

    static void ResetGameState() {
        App::menuState = App::MenuState::MENU;
        App::musicVolume = 0.0f;
        App::soundVolume = 0.0f;
        App::isTilt = false;
        App::cachedRescources.clear();
        App::quests.clear();
        App::goldBalance = 0;
        App::diamondBalance = 0;
        for (CachedCurrency* cached : App::cachedCurrencies) {
            cached->value = CachedCurrency::NOT_LOADED;
        }
        App::currentWorld = 0;
        App::currentLevelIndex = 0;
        App::currentLevel = nullptr;
        App::lastSpeed = 1.0f;
        App::currentScore.clear();
        App::currentCharacter = nullptr;
        App::speedBonus = 0.05f;
        App::comboBonus = 0.2f;
        App::abilityBonus = 0.1f;
        LevelUpAssets::worlds = {};
        DateUtils::currentDate = DateUtils::MIN_DATE;
        DateUtils::UseTimeService("", "");
        DateUtils::requestLimits = {};
    }

    std::filesystem::path folder;
    std::filesystem::path savePath;
    engine::SaveDatabase database;
    std::unique_ptr<engine::PrefsStore> prefs;
    platform::MemoryAnalyticsSink* analytics = nullptr;
    std::vector<std::string> heard;

  private:
    struct Ear {
        std::vector<std::string>* heard;
        std::string name;
        void Heard() { heard->push_back(name); }
    };
    std::deque<Ear> ears;
};

}  // namespace gillwick::test
