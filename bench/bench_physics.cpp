// One fixed step of the mouth scene: 28 clusters of about 110 static trigger fragments (radius 0.012) on
// two arcs, and a thin kinematic capsule sweeping through them with triggers reported.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

int contacts = 0;

class ContactCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerStay(Collider&) override { ++contacts; }
};

// Sweeps along the lower arc and back, as a tool brushing the teeth.
class Sweeper : public Component {
public:
    void FixedUpdate() override {
        _t += 0.02f;
        const float angle = Mathf::PingPong(_t * 0.5f, 1.0f) * Mathf::PI;
        transform().SetPosition({0.3f * std::cos(angle), -0.04f, 0.3f * std::sin(angle)});
    }

private:
    float _t = 0;
};

void BuildMouth(Scene& scene) {
    GameObject& mouth = scene.CreateGameObject("mouth");
    for (int jaw = 0; jaw < 2; ++jaw) {
        for (int tooth = 0; tooth < 14; ++tooth) {
            const float angle = (static_cast<float>(tooth) + 0.5f) / 14.0f * Mathf::PI;
            GameObject& cluster = scene.CreateGameObject("tooth", &mouth.transform());
            cluster.transform().SetLocalPosition(
                {0.3f * std::cos(angle), jaw == 0 ? -0.04f : 0.04f, 0.3f * std::sin(angle)});
            // About 110 fragments packed in a block of 5 × 5 × 5 slots of 0.02, less the corners.
            int made = 0;
            for (int x = 0; x < 5 && made < 110; ++x) {
                for (int y = 0; y < 5 && made < 110; ++y) {
                    for (int z = 0; z < 5 && made < 110; ++z) {
                        GameObject& fragment = scene.CreateGameObject("fragment", &cluster.transform());
                        fragment.transform().SetLocalPosition({0.02f * (static_cast<float>(x) - 2),
                                                               0.02f * (static_cast<float>(y) - 2),
                                                               0.02f * (static_cast<float>(z) - 2)});
                        auto& sphere = fragment.AddComponent<SphereCollider>();
                        sphere.SetRadius(0.012f);
                        sphere.SetIsTrigger(true);
                        ++made;
                    }
                }
            }
        }
    }
    GameObject& tool = scene.CreateGameObject("tool");
    tool.AddComponent<Rigidbody>().isKinematic = true;
    auto& capsule = tool.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.01f);
    capsule.SetHeight(0.05f);
    tool.AddComponent<Sweeper>();
    tool.AddComponent<ContactCounter>();
}

void BM_PhysicsMouthStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Reset();
    Scene& scene = SceneManager::CreateEmptyScene("Bench");
    BuildMouth(scene);
    for (int i = 0; i < 10; ++i) Engine::RunFrame(0.02f);  // Starts, first placement of every collider
    contacts = 0;
    for (auto _ : state) Engine::RunFrame(0.02f);
    state.counters["colliders"] = Physics::colliderCount();
    state.counters["contactsPerStep"] =
        static_cast<double>(contacts) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_PhysicsMouthStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
