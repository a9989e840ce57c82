// The drawing of the game's real screens, offscreen with SDL's software renderer at 1280 x 720:
// the game runs headless from a fresh install to the screen (taps, the autopilot), then every
// measured iteration steps one frame of play and draws it. Each screen is drawn today's way
// (every picture from scratch: "today") and with the caches ("after"), in the same run.
// Reported per frame: the drawing time
// (the iteration time), "overdraw" (pixels written as a multiple of the screen), "calls" (the
// renderer's draw calls) and "of_half_frame" (the drawing time as a share of 8.3 ms, half of a
// 60 Hz frame: at most 1 leaves the other half to the game and the system).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "core/GameEvents.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/sdl/OffscreenRenderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double HALF_FRAME_SECONDS = FRAME_SECONDS * 0.5;
// Frames a window is given to slide in once it is opened by hand.
constexpr int WINDOW_SETTLE_FRAMES = 90;

// Where a screen is, from a fresh start: the launch and the taps that lead there.
struct Screen {
    const char* name;
    const char* level = nullptr;
    const char* script = "";
    double seconds = 4.0;
    bool bot = false;
    // Opened over the scene once it is reached, as the level does when the fish dies.
    bool gameOver = false;
};

// The main screen shows about two seconds after the start, under the first day's reward; a
// screen's slide takes under one. The busiest level of each world is the one with the most on
// stage at once (1-15: 19 fish, 5 dangers, 3 schools; 2-14: 27 fish, 4 dangers, 2 schools);
// the autopilot wins 1-1, tips and all, in about 85 s.
const Screen SCREENS[] = {
    {.name = "MainScreen", .script = "2.5 tap Take", .seconds = 4.0},
    {.name = "WorldScreen", .script = "2.5 tap Take\n3.5 tap Play", .seconds = 5.5},
    {.name = "FishScreen",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1",
     .seconds = 9.0},
    {.name = "LoadingWindow",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Play",
     .seconds = 11.0},
    {.name = "Level1-15", .level = "1-15", .seconds = 20.0, .bot = true},
    {.name = "Level2-14", .level = "2-14", .seconds = 20.0, .bot = true},
    {.name = "ResultWindow", .level = "1-1", .seconds = 95.0, .bot = true},
    {.name = "GameOverWindow", .level = "1-15", .seconds = 20.0, .bot = true, .gameOver = true},
};

gillwick::app::LaunchOptions Launch(const Screen& screen, const fs::path& folder) {
    gillwick::app::LaunchOptions options;
    options.headless = true;
    options.seed = 3;
    options.seconds = screen.seconds;
    options.bot = screen.bot;
    options.language = "en";
    options.dataDir = folder / "data";
    options.configFile = folder / "settings.toml";
    if (screen.level != nullptr) {
        const std::string level = screen.level;
        const auto dash = level.find('-');
        options.level = gillwick::app::LaunchOptions::Level{std::stoi(level.substr(0, dash)),
                                                            std::stoi(level.substr(dash + 1))};
    }
    if (*screen.script != '\0') {
        options.inputFile = folder / "script.txt";
        std::ofstream(*options.inputFile) << screen.script;
    }
    return options;
}

fs::path ArtRoot() {
    return fs::path(GILLWICK_ASSETS_DIR) / "art";
}

void MeasureDrawing(benchmark::State& state, engine::Runtime& runtime, const Screen& screen,
                    bool caching) {
    if (screen.gameOver) {
        engine::Events::Raise(gillwick::GameEvents::ON_MAIN_FISH_DIE, 1);
    }
    for (int i = 0; i < WINDOW_SETTLE_FRAMES; ++i) {
        runtime.Frame(FRAME_SECONDS);
    }
    engine::OffscreenRenderer offscreen(WIDTH, HEIGHT, ArtRoot());
    offscreen.device().SetCaching(caching);
    auto& world = runtime.Service<engine::RenderWorld>();
    offscreen.Render(world);  // the first frame rasterises the art; steady frames count
    offscreen.device().ResetStats();
    double drawing = 0.0;
    for (auto _ : state) {
        runtime.Frame(FRAME_SECONDS);
        auto start = std::chrono::steady_clock::now();
        offscreen.Render(world);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        drawing += seconds;
    }
    const auto& stats = offscreen.device().stats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["overdraw"] = stats.pixels / frames / (WIDTH * HEIGHT);
    state.counters["calls"] = static_cast<double>(stats.calls) / frames;
    state.counters["of_half_frame"] = drawing / frames / HALF_FRAME_SECONDS;
}

void DrawScreen(benchmark::State& state) {
    const Screen& screen = SCREENS[state.range(0)];
    const bool caching = state.range(1) != 0;
    state.SetLabel(std::string(screen.name) + (caching ? " after" : " today"));
    const fs::path folder =
        fs::temp_directory_path() / ("gillwick-bench-" + std::to_string(getpid())) / screen.name;
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    engine::Log::SetEchoToStderr(false);
    gillwick::app::Game game(Launch(screen, folder));
    game.AtEnd([&state, &screen, caching](engine::Runtime& runtime) {
        MeasureDrawing(state, runtime, screen, caching);
    });
    game.Run();
    engine::Log::SetEchoToStderr(true);
    fs::remove_all(folder.parent_path());
}

BENCHMARK(DrawScreen)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(SCREENS)) - 1, 1),
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
