// The cost of one event raise with many handlers, with and without the trace.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/events/Event.h"

namespace {

Event<int, float, bool> raised{"Bench.Raised"};

void BM_RaiseWithHandlers(benchmark::State& state) {
    std::vector<Subscription> subscriptions;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        subscriptions.push_back(raised.Subscribe([&sum](int a, float, bool) { sum += a; }));
    }
    for (auto _ : state) raised.Raise(1, 0.5f, true);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseWithHandlers)->Arg(100);

void BM_RaiseTraced(benchmark::State& state) {
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 100; ++i) subscriptions.push_back(raised.Subscribe([](int, float, bool) {}));
    size_t bytes = 0;
    EventTrace::SetSink([&bytes](std::string_view name, std::string_view args) { bytes += name.size() + args.size(); });
    for (auto _ : state) raised.Raise(1, 0.5f, true);
    EventTrace::SetSink(nullptr);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_RaiseTraced);

void BM_SubscribeAndDrop(benchmark::State& state) {
    for (auto _ : state) {
        Subscription s = raised.Subscribe([](int, float, bool) {});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SubscribeAndDrop);

}  // namespace

BENCHMARK_MAIN();
