// The cost of resuming routines once a frame, against the same work done in Update: what a
// coroutine suspended on the next frame costs over a plain per-frame call, for a stage of
// objects that each wait one frame at a time.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace {

struct Counting : engine::Behaviour {
    long ticks = 0;
};

struct Waiting : Counting {
    void Start() override { StartRoutine(Tick()); }
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
};

struct Updating : Counting {
    void Update() override { ++ticks; }
};

template <class T>
void Frames(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("Ticker")->AddComponent<T>();
    }
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RoutineResume(benchmark::State& state) {
    Frames<Waiting>(state);
}

void UpdateCall(benchmark::State& state) {
    Frames<Updating>(state);
}

}  // namespace

BENCHMARK(RoutineResume)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(UpdateCall)->Arg(100)->Arg(1000)->Arg(10000);
