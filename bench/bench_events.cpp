// The cost of one event raise with many handlers, with and without the trace. No world is built: the
// event system is measured alone, and any error line still fails the benchmark.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/events/Event.h"
#include "support/BenchGame.h"

namespace {

Event<int, float, bool> raised{"Bench.Raised"};

void BM_RaiseWithHandlers(benchmark::State& state) {
    BenchGame errors;
    std::vector<Subscription> subscriptions;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        subscriptions.push_back(raised.Subscribe([&sum](int a, float, bool) { sum += a; }));
    }
    for (auto _ : state) raised.Raise(1, 0.5f, true);
    benchmark::DoNotOptimize(sum);
    errors.SkipOnError(state);
}
BENCHMARK(BM_RaiseWithHandlers)->Arg(100);

void BM_RaiseTraced(benchmark::State& state) {
    BenchGame errors;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 100; ++i) subscriptions.push_back(raised.Subscribe([](int, float, bool) {}));
    size_t bytes = 0;
    EventTrace::SetSink(
        [&bytes](std::string_view name, std::string_view args) { bytes += name.size() + args.size(); });
    for (auto _ : state) raised.Raise(1, 0.5f, true);
    EventTrace::SetSink(nullptr);
    benchmark::DoNotOptimize(bytes);
    errors.SkipOnError(state);
}
BENCHMARK(BM_RaiseTraced);

void BM_SubscribeAndDrop(benchmark::State& state) {
    BenchGame errors;
    for (auto _ : state) {
        Subscription s = raised.Subscribe([](int, float, bool) {});
        benchmark::DoNotOptimize(s);
    }
    errors.SkipOnError(state);
}
BENCHMARK(BM_SubscribeAndDrop);

}  // namespace

BENCHMARK_MAIN();
