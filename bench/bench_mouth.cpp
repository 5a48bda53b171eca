// One frame of the real mouth: the shipped teeth template, every tooth's plaque view carrying a crust of
// small trigger fragments (about 110 a tooth, 3,080 in all, as dense as the densest treatment), and a tool
// capsule sweeping across the arch with its triggers reported. Logic, lifecycle and physics together.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/ContentResources.h"
#include "content/TeethTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "teeth/Tooth.h"

namespace {

int touches = 0;

class FragmentProbe : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++touches; }
    void OnTriggerStay(Collider&) override { ++touches; }
};

// Brushes from tooth to tooth along the arches, a few steps on each, as a player working the mouth.
class Sweep : public Component {
public:
    std::vector<Vector3> stops;

    void FixedUpdate() override {
        if (stops.empty()) return;
        _t += 0.02f * 4;
        const size_t from = static_cast<size_t>(_t) % stops.size();
        const size_t to = (from + 1) % stops.size();
        transform().SetPosition(Vector3::Lerp(stops[from], stops[to], _t - std::floor(_t)));
    }

private:
    float _t = 0;
};

void BM_FullMouthFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Reset();
    ContentResources::Register();
    Scene& scene = SceneManager::CreateEmptyScene("Bench");
    const Template* teeth = Resources::Load(TeethTemplate::human);
    if (teeth == nullptr) {
        state.SkipWithError("no teeth template");
        return;
    }
    GameObject& set = Instantiate(*teeth);
    int fragments = 0;
    std::vector<Vector3> stops;
    for (Tooth* tooth : set.GetComponentsInChildren<Tooth>()) {
        GameObject* crust = tooth->issueObjects.size() > 1 ? tooth->issueObjects[1] : nullptr;
        GameObject& holder = crust != nullptr ? *crust : tooth->gameObject();
        holder.SetActive(true);
        // A 10 × 11 grid over the tooth's front face.
        for (int row = 0; row < 11; ++row) {
            for (int column = 0; column < 10; ++column) {
                GameObject& fragment = scene.CreateGameObject("Fragment", &holder.transform());
                fragment.transform().SetLocalPosition({(column - 4.5f) * 0.004f, (row - 5) * 0.008f, -0.012f});
                auto& sphere = fragment.AddComponent<SphereCollider>();
                sphere.SetRadius(0.003f);
                sphere.SetIsTrigger(true);
                fragment.AddComponent<FragmentProbe>();
                ++fragments;
            }
        }
        stops.push_back(holder.transform().TransformPoint({0, 0, -0.012f}));
    }
    GameObject& tool = scene.CreateGameObject("Tool");
    auto& body = tool.AddComponent<Rigidbody>();
    body.isKinematic = true;
    auto& capsule = tool.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.01f);
    capsule.SetHeight(0.05f);
    capsule.SetIsTrigger(true);
    tool.AddComponent<Sweep>().stops = stops;

    for (int i = 0; i < 10; ++i) Engine::RunFrame(0.02f);
    touches = 0;
    for (auto _ : state) Engine::RunFrame(0.02f);  // one fixed step per frame
    state.counters["fragments"] = fragments;
    state.counters["touchesPerFrame"] = benchmark::Counter(touches, benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
BENCHMARK(BM_FullMouthFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
