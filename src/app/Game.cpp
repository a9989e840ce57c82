#include "app/Game.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>

#include "app/DataPaths.h"
#include "app/DesktopSettingsFile.h"
#include "app/FrameLoop.h"
#include "app/InputScript.h"
#include "app/InstanceLock.h"
#include "app/RunObserver.h"
#include "app/RunReport.h"
#include "app/ScriptedInput.h"
#include "app/Settings.h"
#include "app/SettingsUpdate.h"
#include "bot/Autopilot.h"
#include "content/AssetFolders.h"
#include "content/LevelFile.h"
#include "content/MenuScene.h"
#include "content/SceneCatalogue.h"
#include "core/App.h"
#include "core/Startup.h"
#include "economy/DateUtils.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/null/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/random/Random.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMeasure.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/sdl/SdlLocales.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlTextMetrics.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/time/Time.h"
#include "platform/CalendarClock.h"
#include "platform/ConsentRegion.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Notifications.h"
#include "platform/RewardedAds.h"
#include "platform/SystemCalendarClock.h"
#include "ui/LoadingScreen.h"

namespace gillwick::app {
namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_NO_DISPLAY = 1;
constexpr int EXIT_CANNOT_START = 2;
constexpr int EXIT_ALREADY_RUNNING = 3;
// Screenshots of headless runs have the design size.
constexpr int SCREENSHOT_WIDTH = 1280;
constexpr int SCREENSHOT_HEIGHT = 720;
constexpr double HEADLESS_SAFETY_SECONDS = 30.0 * 60.0;
// A run with a frame limit draws its last second too, so that its screenshot shows the frame
// as a player sees it after a while on the screen, with what the drawing caches kept.
constexpr std::int64_t SCREENSHOT_DRAWN_FRAMES = 60;
// The name desktops know the game by: its launcher entry, metainfo and icon carry it.
constexpr const char* APP_ID = "example.gillwick.Gillwick";
// How long a quit asked for by a signal may take before the process is ended.
constexpr unsigned QUIT_GRACE_SECONDS = 1;

// The signal that asked the game to stop, 0 while none has.
volatile std::sig_atomic_t stopSignal = 0;

// A quit is answered between frames; a frame stuck in a read that never ends, or a second
// signal, ends the process at once. That loses nothing: every change of the save is one
// transaction and SQLite rolls back what was not committed.
extern "C" void EndNow(int) {
    _exit(128 + stopSignal);
}

extern "C" void RequestQuit(int signal) {
    if (stopSignal != 0) {
        EndNow(signal);
    }
    stopSignal = signal;
    engine::Application::Quit();
    alarm(QUIT_GRACE_SECONDS);
}

extern "C" void RequestComeForward(int) {
    engine::Application::AskToComeForward();
}

// Another copy plays on this data folder: this one says so and asks the other to show itself.
void TurnAway(const InstanceLock& lock, const DataPaths& paths) {
    std::string who = lock.holder() ? " (process " + std::to_string(*lock.holder()) + ")" : "";
    std::string message = "Gillwick is already running on the data folder " +
                          paths.DataFolder().string() + who + ". ";
    if (lock.AskHolderToComeForward()) {
        message += "It was asked to bring its window to the front; ";
    } else {
        message += "Switch to its window, or close it first; ";
    }
    engine::Log::Error(message + "this copy ends without touching the folder.");
}

std::uint64_t PickSeed(const LaunchOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32u) | device();
}

void OpenSave(engine::SaveDatabase& database, const DataPaths& paths) {
    engine::SaveDatabase::OpenResult opened =
        database.Open(paths.SaveDatabase(), Startup::SaveSchemas());
    switch (opened.status) {
        case engine::SaveDatabase::OpenResult::Status::Opened:
            break;
        case engine::SaveDatabase::OpenResult::Status::Recreated:
            engine::Log::Warning("The saved game could not be read (" + opened.movedBecause +
                                 "). It was kept as " + opened.movedAside.string() +
                                 " and a new game was started.");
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

// Timers of the user service manager are named per save, so that two installs (or a test's
// save) never replace each other's reminders: FNV-1a of the save's path.
std::string ReminderUnitPrefix(const std::filesystem::path& save) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : save.string()) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("gillwick-reminder-") + text;
}

platform::ConsentRegion::Status ConsentStatus(Settings::ConsentRegion region) {
    switch (region) {
        case Settings::ConsentRegion::Inside:
            return platform::ConsentRegion::Status::Inside;
        case Settings::ConsentRegion::Outside:
            return platform::ConsentRegion::Status::Outside;
        case Settings::ConsentRegion::Undetermined:
            break;
    }
    return platform::ConsentRegion::Status::Undetermined;
}

engine::SdlPlatform::Options WindowOptions(const Settings& settings, const DataPaths& paths) {
    engine::SdlPlatform::Options window;
    window.width = settings.window.width;
    window.height = settings.window.height;
    window.x = settings.window.x;
    window.y = settings.window.y;
    window.fullscreen = settings.window.mode == Settings::WindowMode::Fullscreen;
    window.appId = APP_ID;
    window.iconArt = "ui/app_icon.svg";
    window.artRoot = paths.AssetsFolder() / "art";
    window.screenshotFolder = paths.ScreenshotsFolder();
    window.keys = settings.keys;
    window.keysOrigin = paths.ConfigFile().string();
    window.cachedDrawing = settings.window.cachedDrawing;
    return window;
}

// Keeps the window's mode, size and place in the settings file, so that the next start opens it
// the same way; the file is touched only when they changed since it was read.
void RememberWindow(const engine::SdlPlatform& window, const Settings::Window& fromFile,
                    const std::filesystem::path& file) {
    engine::SdlPlatform::Placement placement = window.placement();
    Settings::Window now = fromFile;
    now.mode =
        placement.fullscreen ? Settings::WindowMode::Fullscreen : Settings::WindowMode::Windowed;
    now.width = std::clamp(placement.width, LaunchOptions::MIN_WINDOW_WIDTH,
                           LaunchOptions::MAX_WINDOW_WIDTH);
    now.height = std::clamp(placement.height, LaunchOptions::MIN_WINDOW_HEIGHT,
                            LaunchOptions::MAX_WINDOW_HEIGHT);
    if (placement.x && placement.y) {
        now.x = placement.x;
        now.y = placement.y;
    }
    if (now == fromFile) {
        return;
    }
    SettingsUpdate::Values values = {
        {"mode", "\"" + std::string(Settings::WindowModeName(now.mode)) + "\""},
        {"width", std::to_string(now.width)},
        {"height", std::to_string(now.height)}};
    if (now.x && now.y) {
        values.emplace_back("x", std::to_string(*now.x));
        values.emplace_back("y", std::to_string(*now.y));
    }
    std::string error;
    if (!SettingsUpdate::Write(file, "window", values, error)) {
        engine::Log::Warning(error + "; the window opens as before next time");
    }
}

// False (logged) when no screenshot was written.
bool SaveScreenshot(engine::Runtime& runtime, engine::OffscreenRenderer& offscreen,
                    const std::filesystem::path& file) {
    if (!offscreen.valid()) {
        return false;
    }
    offscreen.Render(runtime.Service<engine::RenderWorld>());
    if (!offscreen.WritePng(file)) {
        engine::Log::Error("Cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}

// The daily calendar's clock and date source, and where reminders are shown.
void ConnectCalendar(const Settings& settings, const DataPaths& paths, bool headless) {
    platform::CalendarClock::Current().SetSource(&platform::SystemCalendarClock::Now);
    DateUtils::UseTimeService(settings.timeService.endpoint, settings.timeService.key);
    if (DateUtils::source == DateUtils::Source::TimeService) {
        engine::Log::Info("daily reward: the calendar follows the time service " +
                          DateUtils::ShownAddress());
    } else if (DateUtils::source == DateUtils::Source::ComputerClock) {
        engine::Log::Info("daily reward: the calendar follows this computer's clock (UTC)");
    }
    // A headless run is a tool's run: its reminders stay in its save, off the desktop.
    if (!headless) {
        platform::Notifications::Current().ShowOnDesktop("Gillwick",
                                                         ReminderUnitPrefix(paths.SaveDatabase()));
    }
}

}  // namespace

Game::Game(LaunchOptions options, AssetLayout layout)
    : options_(std::move(options)), layout_(std::move(layout)) {}

int Game::Run() {
    auto wallStart = std::chrono::steady_clock::now();
    std::signal(SIGALRM, EndNow);
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);

    std::string error;
    std::optional<DataPaths> paths =
        DataPaths::Resolve(options_, DataPaths::ProcessEnvironment(), error, layout_);
    if (!paths) {
        engine::Log::Error(error);
        return EXIT_CANNOT_START;
    }
    // Checked before anything is written, so that a broken install leaves no trace.
    if (!AssetLayout::CheckReadable(paths->Assets(), error)) {
        engine::Log::Error(error);
        return EXIT_CANNOT_START;
    }
    if (!paths->CreateDataFolder(error)) {
        engine::Log::Error(error);
        return EXIT_CANNOT_START;
    }
    // Taken before anything is written in the data folder (the log, the settings file, the
    // save) and held until the end of the run.
    std::signal(SIGUSR1, RequestComeForward);
    InstanceLock lock(paths->LockFile());
    if (lock.state() == InstanceLock::State::HeldByAnother) {
        TurnAway(lock, *paths);
        return EXIT_ALREADY_RUNNING;
    }
    if (lock.state() == InstanceLock::State::NotPossible) {
        engine::Log::Warning("The data folder " + paths->DataFolder().string() +
                             " cannot be written (" + lock.error() +
                             "): the game cannot save in this run, and progress made now will be "
                             "lost when it ends.");
    }
    if (!engine::Log::OpenFile(paths->LogFile().string())) {
        engine::Log::Warning("Cannot write the log file " + paths->LogFile().string());
    }
    std::optional<ScriptedInput> script;
    if (options_.inputFile) {
        std::optional<InputScript> parsed = InputScript::Load(*options_.inputFile, error);
        if (!parsed) {
            engine::Log::Error(error);
            return EXIT_CANNOT_START;
        }
        script.emplace(std::move(*parsed));
    }
    Settings settings = Settings::Load(paths->ConfigFile());
    const Settings::Window windowFromFile = settings.window;
    settings.ApplyCommandLine(options_);

    engine::SaveDatabase database;
    OpenSave(database, *paths);
    RunReport report;
    std::int64_t frames = 0;
    bool screenshotWritten = true;
    {
        engine::Runtime runtime;
        engine::Random::InitState(PickSeed(options_));
        engine::PrefsStore prefs(database.IsOpen() ? &database : nullptr);
        engine::Prefs::Install(&prefs);
        Startup::ConnectPlatform(database.IsOpen() ? &database : nullptr, paths->AnalyticsFile());
        App::androidPolicy = settings.policy.androidUrl;
        App::iosPolicy = settings.policy.iosUrl;
        App::desktopPolicy = settings.policy.desktopUrl;
        content::MenuScene::UseFeedback(settings.feedback.email, settings.feedback.storeUrl);
        runtime.events().SetRaiseObserver(
            [&report](std::string_view name) { report.CountEvent(name); });
        content::AssetFolders::Current() = {paths->AssetsFolder(), paths->GeneratedFolder()};
        platform::Localization& texts = platform::Localization::Current();
        texts.LoadFolder(content::AssetFolders::Current().Languages());
        // Until the player chooses (or --lang does), the game speaks the system's language.
        texts.SetLanguage(settings.game.language.empty()
                              ? texts.PickLanguage(engine::SdlLocales::Preferred())
                              : settings.game.language);
        // Texts are laid out with the font's own measures in every run, with a window or
        // without, so that a headless run lays out its windows as a window would.
        engine::SdlTextMetrics::InstallInto(runtime.Service<engine::TextMeasure>());

        std::optional<engine::HeadlessPlatform> headless;
        std::optional<engine::SdlPlatform> window;
        if (options_.headless) {
            headless.emplace(runtime);
            // A window binds its keys as it opens; a headless run's scripted keys need them too.
            engine::SdlKeyMap::ApplyBindings(engine::Input::Current(), settings.keys,
                                             paths->ConfigFile().string());
        } else {
            window.emplace(runtime);
            if (!window->Open(WindowOptions(settings, *paths))) {
                engine::Log::Error(
                    "Gillwick needs a display to open its window; run it with "
                    "--headless to play without one.");
                engine::Prefs::Install(nullptr);
                return EXIT_NO_DISPLAY;
            }
            engine::SdlAudioDevice::InstallInto(runtime.Service<engine::AudioSystem>());
        }

        // The settings window's choices go to the settings file as they are made.
        DesktopSettingsFile desktop(paths->ConfigFile(), window ? &*window : nullptr,
                                    settings.window.mode == Settings::WindowMode::Fullscreen,
                                    settings.game.reduceMotion, texts.currentLanguage());
        DesktopSettings::Install(&desktop);
        const int languageListener = texts.AddLanguageChanged(
            [&desktop, &texts] { desktop.SaveLanguage(texts.currentLanguage()); });
        struct Uninstall {
            platform::Localization& texts;
            int listener;
            ~Uninstall() {
                texts.RemoveLanguageChanged(listener);
                DesktopSettings::Install(nullptr);
            }
        } uninstall{texts, languageListener};

        std::vector<std::string> broken =
            content::LevelFile::CheckAll(content::AssetFolders::Current().Levels());
        if (!broken.empty()) {
            for (const std::string& message : broken) {
                engine::Log::Error(message);
            }
            engine::Log::Error("The game's level files are broken; it cannot start.");
            engine::Prefs::Install(nullptr);
            return EXIT_CANNOT_START;
        }
        content::SceneCatalogue::Register(runtime.scenes());
        // Nobody is there to tap "Tap to play" in a headless run, nor in a window the autopilot
        // plays; a script taps it itself, as a player would.
        LoadingScreen::autoStart = (options_.headless && !script) || options_.bot;
        if (options_.bot) {
            bot::Autopilot::Install(runtime.scenes());
        }
        platform::ConsentRegion::Current().SetRegion(ConsentStatus(settings.consent.region));
        platform::RewardedAds::Current().Configure({settings.ads.enabled, settings.ads.fillRate,
                                                    settings.ads.loadSeconds,
                                                    settings.ads.lengthSeconds});
        ConnectCalendar(settings, *paths, options_.headless);
        // A headless run is a tool's run: it opens no browser or mail program on the desktop.
        platform::Device::Current().SetOffDesktop(options_.headless);
        if (options_.level) {
            // The splash and the menus run as always, then the level is chosen as a player
            // would choose it.
            content::MenuScene::ChooseLevelAtStart(options_.level->world, options_.level->level);
        }
        runtime.scenes().LoadScene(content::SceneCatalogue::SPLASH);

        RunObserver observer(report);
        FrameLoop loop(runtime, options_.headless);
        loop.SetPacedByPlatform(window && window->pacesFrames());
        // Nobody watches a headless run without a limit: it ends with the level's outcome, and
        // at the latest after half an hour of play so that a stuck run cannot go on for ever.
        const bool endsWithOutcome = options_.headless && !options_.frames && !options_.seconds;
        if (options_.frames) {
            loop.StopAfterFrames(*options_.frames);
        } else if (options_.seconds) {
            loop.StopAfterSeconds(*options_.seconds);
        } else if (endsWithOutcome) {
            loop.StopAfterSeconds(HEADLESS_SAFETY_SECONDS);
        }
        loop.StopWhen([&observer, endsWithOutcome] {
            observer.Watch();
            const bool decided = observer.Decided();
            return endsWithOutcome && decided;
        });
        platform::Notifications& reminders = platform::Notifications::Current();
        platform::Device& device = platform::Device::Current();
        loop.BeforeEachFrame([&script, &reminders, &device](double now) {
            if (script) {
                script->BeforeFrame(now);
            }
            reminders.Poll();
            device.Poll();
        });
        std::optional<engine::OffscreenRenderer> screenshot;
        if (options_.screenshotFile) {
            screenshot.emplace(SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT, paths->AssetsFolder() / "art");
            if (screenshot->valid()) {
                screenshot->device().SetCaching(settings.window.cachedDrawing);
            }
            loop.AfterEachFrame([&screenshot, &loop, &runtime] {
                const std::optional<std::int64_t> left = loop.framesLeft();
                if (left && *left > 0 && *left < SCREENSHOT_DRAWN_FRAMES) {
                    screenshot->Render(runtime.Service<engine::RenderWorld>());
                }
            });
        }
        loop.Run();
        if (script) {
            report.inputMisses = script->misses();
        }
        frames = loop.framesRun();
        observer.Finish();
        if (window) {
            RememberWindow(*window, windowFromFile, paths->ConfigFile());
        }
        if (screenshot) {
            screenshotWritten = SaveScreenshot(runtime, *screenshot, *options_.screenshotFile);
        }
        if (atEnd_) {
            atEnd_(runtime);
        }

        engine::Prefs::Save();
        engine::Prefs::Install(nullptr);
        double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        FillReport(report, runtime, frames, wallSeconds);
    }
    const bool reported = !options_.reportFile || report.Write(*options_.reportFile);
    engine::Log::CloseFile();
    // A run that could not leave what it was asked for is a failed run for whoever asked.
    return reported && screenshotWritten ? EXIT_OK : EXIT_CANNOT_START;
}

}  // namespace gillwick::app
