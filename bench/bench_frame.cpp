// The cost of the frame loop itself in the booted game: a main-menu frame with thousands of extra
// components updating, so that later work can see what its systems add on top; and moving the mouth (the
// faces, the jaws and the teeth set of the first stage, once started) and reading back where every
// tooth's parts are, as the views following the jaws do.
#include <benchmark/benchmark.h>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/BenchGame.h"
#include "teeth/Tooth.h"

namespace {

long long updates = 0;

class Spinner : public Component {
public:
    void Update() override {
        _angle += 90.0f * Time::deltaTime();
        ++updates;
    }

private:
    float _angle = 0;
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {})) return;
    Scene& scene = *SceneManager::activeScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateGameObject("spinner").AddComponent<Spinner>();
    game.Frame();  // runs the Starts
    updates = 0;
    for (auto _ : state) game.Frame();
    if (game.SkipOnError(state)) return;
    state.SetItemsProcessed(updates);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TransformHierarchyMove(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {})) return;
    // The first face and teeth set are built when the first stage starts.
    if (!game.StartStage()) {
        state.SkipWithError("the first stage did not start");
        return;
    }
    Scene& scene = *SceneManager::activeScene();
    GameObject* mouth = nullptr;
    for (GameObject* root : scene.rootObjects()) {
        if (root->name == "Mouth") mouth = root;
    }
    const std::vector<Tooth*> teeth =
        mouth != nullptr ? mouth->GetComponentsInChildren<Tooth>(true) : std::vector<Tooth*>{};
    if (teeth.empty()) {
        state.SkipWithError("the main scene has no mouth with a teeth set");
        return;
    }
    const Vector3 start = mouth->transform().position();
    float x = 0;
    for (auto _ : state) {
        mouth->transform().SetPosition(start + Vector3(x += 0.0001f, 0, 0));
        for (Tooth* tooth : teeth) {
            for (Transform* part : tooth->transform().children()) benchmark::DoNotOptimize(part->position());
        }
    }
    mouth->transform().SetPosition(start);
    if (game.SkipOnError(state)) return;
    state.counters["teeth"] = static_cast<double>(teeth.size());
}
BENCHMARK(BM_TransformHierarchyMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
