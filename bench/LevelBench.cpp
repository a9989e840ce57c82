// A whole level played headless by the autopilot, with the stage crowded to 200 swimmers:
// the cost of a frame of game logic, contacts and routines (nothing is drawn).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bot/Autopilot.h"
#include "content/LevelFile.h"
#include "content/LevelSceneBuilder.h"
#include "content/ScoreTextTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Screen.h"
#include "level/GameController.h"
#include "level/MovableObject.h"

namespace {

constexpr int SWIMMERS = 200;
// Frames before measuring, so that the stage has filled up.
constexpr int WARM_UP_FRAMES = 600;

// Level 1-1 with every limit and pool scaled until the stage holds SWIMMERS fish.
gillwick::content::LevelData CrowdedLevel() {
    std::filesystem::path assets{GILLWICK_ASSETS_DIR};
    gillwick::content::LevelFile::Result read = gillwick::content::LevelFile::Load(
        gillwick::content::LevelFile::PathOf(assets / "levels", "1-1"), assets / "art");
    gillwick::content::LevelData level = *read.level;
    int perLevel = 0;
    for (const auto& rule : level.fishRules) {
        perLevel += rule.limit[0];
    }
    int factor = (SWIMMERS + perLevel - 1) / perLevel;
    for (auto& rule : level.fishRules) {
        for (int& limit : rule.limit) {
            limit *= factor;
        }
        rule.pool *= factor;
    }
    // The player never grows out of level 0 here, so the crowd stays at its first limits.
    for (int& target : level.growth.nextLevelScore) {
        target = 1000000;
    }
    return level;
}

void LevelFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Runtime runtime;
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(7);
    gillwick::content::ScoreTextTemplate::Register();
    gillwick::content::LevelData level = CrowdedLevel();
    runtime.scenes().AddToBuild("1-1", [&level](engine::Scene& scene) {
        gillwick::content::LevelSceneBuilder::Build(scene, level);
    });
    gillwick::bot::Autopilot::Install(runtime.scenes());
    runtime.scenes().LoadScene("1-1");
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        runtime.Frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
    }
    auto* controller = engine::GameObject::Find(gillwick::content::LevelSceneBuilder::CONTROLLER)
                           ->GetComponent<gillwick::GameController>();
    state.counters["swimmers"] = static_cast<double>(controller->enemies.size());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Log::SetEchoToStderr(true);
}

BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
