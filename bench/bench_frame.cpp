// The cost of the frame loop itself: one frame with thousands of components updating, so that later
// work can see what its systems add on top.
#include <benchmark/benchmark.h>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

class Spinner : public Component {
public:
    void Update() override { _angle += 90.0f * Time::deltaTime(); }

private:
    float _angle = 0;
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Reset();
    Scene& scene = SceneManager::CreateEmptyScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateGameObject("spinner").AddComponent<Spinner>();
    Engine::RunFrame(1.0f / 60.0f);  // runs the Starts
    for (auto _ : state) Engine::RunFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TransformHierarchyMove(benchmark::State& state) {
    Engine::Reset();
    Scene& scene = SceneManager::CreateEmptyScene("Bench");
    GameObject& root = scene.CreateGameObject("root");
    for (int i = 0; i < 28; ++i) {
        GameObject& tooth = scene.CreateGameObject("tooth", &root.transform());
        for (int j = 0; j < 20; ++j) scene.CreateGameObject("fragment", &tooth.transform());
    }
    float x = 0;
    for (auto _ : state) {
        root.transform().SetPosition({x += 0.001f, 0, 0});
        for (Transform* tooth : root.transform().children()) benchmark::DoNotOptimize(tooth->GetChild(19)->position());
    }
    Engine::Reset();
}
BENCHMARK(BM_TransformHierarchyMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
