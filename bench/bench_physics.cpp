// One physics step of a crowded mouth in the booted game (its layers and collision matrix from the shipped
// PhysicsSettings): 28 clusters of about 110 static trigger fragments (radius 0.012) on two arcs on the
// "Fragment" layer, and a thin kinematic capsule on the "Tool" layer sweeping through them with its
// triggers reported. Only the physics steps are timed (Bullet and the trigger callbacks), not the rest of
// the menu frame they run in.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/BenchGame.h"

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
    const int fragmentLayer = LayerMask::NameToLayer("Fragment");
    GameObject& mouth = scene.CreateGameObject("BenchMouth");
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
                        fragment.layer = fragmentLayer;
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
    GameObject& tool = scene.CreateGameObject("BenchTool");
    tool.layer = LayerMask::NameToLayer("Tool");
    tool.AddComponent<Rigidbody>().isKinematic = true;
    auto& capsule = tool.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.01f);
    capsule.SetHeight(0.05f);
    tool.AddComponent<Sweeper>();
    tool.AddComponent<ContactCounter>();
}

void BM_PhysicsMouthStep(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {})) return;
    BuildMouth(*SceneManager::activeScene());
    game.Frames(12);  // Starts, first placement of every collider
    contacts = 0;
    int steps = 0;
    for (auto _ : state) {
        // Five frames in six at 1/60 s run a fixed step of 0.02 s.
        for (;;) {
            const double before = game.physicsSeconds();
            game.Frame();
            const double step = game.physicsSeconds() - before;
            if (step <= 0) continue;
            state.SetIterationTime(step);
            ++steps;
            break;
        }
    }
    if (game.SkipOnError(state)) return;
    state.counters["colliders"] = Physics::colliderCount();
    state.counters["contactsPerStep"] = steps > 0 ? static_cast<double>(contacts) / steps : 0;
}
BENCHMARK(BM_PhysicsMouthStep)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
