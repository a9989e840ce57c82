#include "app/Game.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <random>

#include "app/DataPaths.h"
#include "app/FrameLoop.h"
#include "app/RunReport.h"
#include "app/Settings.h"
#include "content/SceneCatalogue.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/random/Random.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/time/Time.h"

namespace gillwick::app {
namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_CANNOT_START = 2;

extern "C" void RequestQuit(int) {
    engine::Application::Quit();
}

std::uint64_t PickSeed(const LaunchOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32u) | device();
}

void OpenSave(engine::SaveDatabase& database, const DataPaths& paths) {
    engine::SaveDatabase::OpenResult opened = database.Open(paths.SaveDatabase());
    switch (opened.status) {
        case engine::SaveDatabase::OpenResult::Status::Opened:
            break;
        case engine::SaveDatabase::OpenResult::Status::Recreated:
            engine::Log::Warning("The saved game could not be read. It was kept as " +
                                 opened.movedAside.string() + " and a new game was started.");
            break;
        case engine::SaveDatabase::OpenResult::Status::Failed:
            engine::Log::Error(opened.error + " — progress will not be saved in this run.");
            break;
    }
}

void FillReport(RunReport& report, engine::Runtime& runtime, std::int64_t frames,
                double wallSeconds) {
    report.scene = runtime.scenes().activeScene().name();
    report.frames = frames;
    // Microseconds are plenty, and keep 120 frames of 1/60 s reading as exactly 2.
    report.gameSeconds = std::round(engine::Time::timeAsDouble() * 1e6) / 1e6;
    report.wallSeconds = wallSeconds;
}

}  // namespace

Game::Game(LaunchOptions options) : options_(std::move(options)) {}

int Game::Run() {
    auto wallStart = std::chrono::steady_clock::now();
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);

    std::string error;
    std::optional<DataPaths> paths =
        DataPaths::Resolve(options_, DataPaths::ProcessEnvironment(), error);
    if (!paths) {
        engine::Log::Error(error);
        return EXIT_CANNOT_START;
    }
    if (!paths->CreateDataFolder(error)) {
        engine::Log::Error(error);
        return EXIT_CANNOT_START;
    }
    if (!engine::Log::OpenFile(paths->LogFile().string())) {
        engine::Log::Warning("Cannot write the log file " + paths->LogFile().string());
    }
    Settings settings = Settings::Load(paths->ConfigFile());
    settings.ApplyCommandLine(options_);

    engine::SaveDatabase database;
    OpenSave(database, *paths);
    RunReport report;
    std::int64_t frames = 0;
    {
        engine::Runtime runtime;
        engine::Random::InitState(PickSeed(options_));
        engine::PrefsStore prefs(database.IsOpen() ? &database : nullptr);
        engine::Prefs::Install(&prefs);
        runtime.events().SetRaiseObserver(
            [&report](std::string_view name) { report.CountEvent(name); });

        content::SceneCatalogue::Register(runtime.scenes());
        runtime.scenes().LoadScene(content::SceneCatalogue::SPLASH);

        FrameLoop loop(runtime, options_.headless);
        if (options_.frames) {
            loop.StopAfterFrames(*options_.frames);
        } else if (options_.seconds) {
            loop.StopAfterSeconds(*options_.seconds);
        }
        loop.Run();
        frames = loop.framesRun();

        engine::Prefs::Save();
        engine::Prefs::Install(nullptr);
        double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        FillReport(report, runtime, frames, wallSeconds);
    }
    if (options_.reportFile && !report.Write(*options_.reportFile)) {
        return EXIT_CANNOT_START;
    }
    engine::Log::CloseFile();
    return EXIT_OK;
}

}  // namespace gillwick::app
