// The cost of raising a game event to its listeners, against calling the same handlers through
// a plain list of std::function: what the name lookup, the argument check and the safety of
// listeners that come and go during a raise cost on top of the calls themselves.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/events/EventName.h"
#include "engine/events/Events.h"

namespace {

constexpr engine::EventName<int> SCORED{"BenchScored"};

struct Listener {
    int total = 0;
    void OnScored(int points) { total += points; }
};

void EventRaise(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Listener>());
        engine::Events::Add(SCORED, listeners.back().get(), &Listener::OnScored);
    }
    for (auto _ : state) {
        engine::Events::Raise(SCORED, 1);
    }
    benchmark::DoNotOptimize(listeners.front()->total);
    for (const auto& listener : listeners) {
        engine::Events::Remove(SCORED, listener.get(), &Listener::OnScored);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DirectCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::function<void(int)>> calls;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Listener>());
        Listener* listener = listeners.back().get();
        calls.emplace_back([listener](int points) { listener->OnScored(points); });
    }
    for (auto _ : state) {
        for (const auto& call : calls) {
            call(1);
        }
    }
    benchmark::DoNotOptimize(listeners.front()->total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(EventRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(DirectCalls)->Arg(1)->Arg(10)->Arg(100);
