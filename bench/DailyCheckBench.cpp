// A frame while the daily check waits on a time service that accepts the connection and never
// answers, against the same frame when the check reads the computer's clock: the request runs
// on its own thread, so the frame should cost the same and none take long. Reports the slowest
// frame seen (maxFrameMs) besides the mean; the first frame measured starts the check, so the
// start of the request counts too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "economy/DailyRewardCheck.h"
#include "economy/DateUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "timeserver/LoopbackTimeServer.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void MenuFrames(benchmark::State& state, bool silentService) {
    gillwick::timeserver::LoopbackTimeServer server;
    server.StaySilent();
    engine::Runtime runtime;
    if (silentService) {
        gillwick::DateUtils::UseTimeService(server.Address("/now"), "Q7M2TR5LBN8D");
        gillwick::DateUtils::requestLimits.totalSeconds = 30.0;
    } else {
        // The computer's clock, left without a source so that no reward (and no store) is
        // involved: the check reads it and ends.
        gillwick::DateUtils::UseTimeService("", "");
    }
    auto& check =
        engine::GameObject::Create("DailyRewardCheck")->AddComponent<gillwick::DailyRewardCheck>();
    runtime.Frame(FRAME);
    double slowest = 0.0;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (frame++ == 0) {
            check.StartDailyCheck();
        }
        runtime.Frame(FRAME);
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        slowest = std::max(slowest, took);
    }
    state.counters["maxFrameMs"] = slowest;
    gillwick::DateUtils::UseTimeService("", "");
}

void MenuFrameWhileTheTimeServiceIsSilent(benchmark::State& state) {
    MenuFrames(state, true);
}

void MenuFrameOnTheComputerClock(benchmark::State& state) {
    MenuFrames(state, false);
}

}  // namespace

BENCHMARK(MenuFrameWhileTheTimeServiceIsSilent)->MinTime(2.0);
BENCHMARK(MenuFrameOnTheComputerClock)->MinTime(2.0);
