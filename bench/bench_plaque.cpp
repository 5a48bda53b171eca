// One frame of plaque cleaning on a full mouth: the shipped human teeth, every one of the 28 carrying its
// plaque crust (the real Decay and DecayFragment components with the shipped DecayConfig) and ready to
// clean, and the real drill, activated, scraping the crusts tooth after tooth along the arches as a player
// would. Logic, lifecycle and physics together, one fixed step per frame. The crusts are rebuilt, as at a
// new stage, whenever the drill has been round the whole mouth, so the frame stays representative.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentResources.h"
#include "content/GameContent.h"
#include "content/TeethTemplate.h"
#include "flow/StagesController.h"
#include "game/InjectMrg.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "teeth/Tooth.h"
#include "tools/Tool.h"
#include "tools/ToolMover.h"
#include "tools/ToolsController.h"
#include "tools/ToolsInstaller.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayFragment.h"

#ifndef MOLAR_CONTENT_DIR
#define MOLAR_CONTENT_DIR "content"
#endif

namespace {

// Frames the drill spends going from one fragment of a crust to the next.
constexpr int framesPerStop = 3;
// A player gives up on a crust that will not finish and comes back to it at the next stage.
constexpr int framesPerToothAtMost = 300;

struct Crust {
    Decay* decay = nullptr;
    // Where the front fragments sat when the crust was set up, in the order the template lays them out.
    std::vector<Vector3> stops;
    // The drill's pose that points its tip into the tooth's front face.
    Quaternion facing;
};

// Plays the player: holds the drill's contact volume on one crust, working over the front fragments in
// turn, and goes on along the arches when the crust is finished.
class PlaqueSweep : public Component {
public:
    std::vector<Crust> crusts;
    // The contact volume's centre in this object's space.
    Vector3 contactOffset;

    bool roundFinished() const { return _crust >= crusts.size(); }
    void Restart() {
        _crust = 0;
        _frame = 0;
    }

    void Update() override {
        if (roundFinished()) return;
        const Crust& crust = crusts[_crust];
        if (crust.decay->cleaned() || _frame >= framesPerToothAtMost || crust.stops.empty()) {
            ++_crust;
            _frame = 0;
            return;
        }
        const size_t from = static_cast<size_t>(_frame / framesPerStop) % crust.stops.size();
        const size_t to = (from + 1) % crust.stops.size();
        const float t = static_cast<float>(_frame % framesPerStop) / framesPerStop;
        const Vector3 target = Vector3::Lerp(crust.stops[from], crust.stops[to], t);
        transform().SetPositionAndRotation(target - crust.facing * contactOffset, crust.facing);
        ++_frame;
    }

private:
    size_t _crust = 0;
    int _frame = 0;
};

// The shipped teeth with a plaque issue on every tooth, set up as the teeth controller leaves them at the
// start of the plaque cleaning stage. Top jaw left to right, then the bottom jaw right to left.
std::vector<Crust> SpawnCrusts(GameObject*& set) {
    set = &Instantiate(*Resources::Load(TeethTemplate::human));
    std::vector<Tooth*> teeth = set->GetComponentsInChildren<Tooth>();
    for (Tooth* tooth : teeth) {
        tooth->AddIssue(ToothIssueDefinition::Plaque, "");
        tooth->WarmUp();
    }
    StagesController::StageStarted.Raise(0, nullptr);
    std::sort(teeth.begin(), teeth.end(), [](const Tooth* a, const Tooth* b) {
        const bool topA = a->toothId < 30;
        const bool topB = b->toothId < 30;
        if (topA != topB) return topA;
        const float xa = a->transform().position().x;
        const float xb = b->transform().position().x;
        return topA ? xa < xb : xa > xb;
    });
    std::vector<Crust> crusts;
    for (Tooth* tooth : teeth) {
        tooth->MarkIssueAsReadyToClean(ToothIssueDefinition::Plaque);
        Decay* decay =
            tooth->issueObjects[static_cast<size_t>(ToothIssueDefinition::Plaque)]->GetComponent<Decay>();
        if (decay == nullptr) continue;
        Crust crust;
        crust.decay = decay;
        for (DecayFragment* fragment : decay->frontDecayFragments)
            crust.stops.push_back(fragment->transform().position());
        // The drill's tip lies along its -z; the crust is on the tooth's -z face.
        crust.facing = Quaternion::LookRotation(-tooth->transform().forward(), tooth->transform().up());
        crusts.push_back(std::move(crust));
    }
    return crusts;
}

void BM_PlaqueCleaningFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Reset();
    // The records the frame uses, from the shipped files; the code-built materials they name come first.
    ContentResources::Register();
    AssetDatabase assets;
    GameContent::RegisterTypes(assets);
    const std::filesystem::path content = MOLAR_CONTENT_DIR;
    std::string error;
    for (const char* file :
         {"physics/PhysicsSettings.json", "treatments/DecayConfig.json", "treatments/HoleConfig.json",
          "installers/DecayInstaller.json", "installers/HoleInstaller.json", "tools/ToolsConfig.json",
          "tools/ToolsSetConfig.json", "installers/ToolsInstaller.json"}) {
        if (!assets.LoadFile(content / file, content, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    Physics::ApplySettings(*assets.Find<PhysicsSettings>(GameContent::physicsSettingsName));

    Scene& scene = SceneManager::CreateEmptyScene("Bench");
    Container container;
    for (const char* name : {"DecayInstaller", "HoleInstaller", "ToolsInstaller"}) {
        auto* installer = dynamic_cast<Installer*>(assets.FindAny(name));
        if (installer == nullptr) {
            state.SkipWithError((std::string("no ") + name).c_str());
            return;
        }
        installer->InstallBindings(container);
    }
    scene.SetContainer(&container);

    GameObject* set = nullptr;
    GameObject& sweepObject = scene.CreateGameObject("Sweep");
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("InjectMrg").AddComponent<InjectMrg>()._toolSetConfig =
            assets.Find<ToolsInstaller>("ToolsInstaller")->config;
        Instantiate(*Resources::Load(ToolsController::toothPath1), &sweepObject.transform());
    }
    auto& sweep = sweepObject.AddComponent<PlaqueSweep>();
    sweep.crusts = SpawnCrusts(set);

    // The stage's tool: unlocked where the game starts it, and activated by the finger on the screen.
    sweepObject.GetComponentInChildren<ToolMover>()->UnlockMovement(0, 0);
    ToolsController::Activated.Raise(true);
    const Tool* drill = sweepObject.GetComponentInChildren<Tool>();
    const auto* contact = drill != nullptr ? drill->GetComponentInChildren<CapsuleCollider>() : nullptr;
    if (contact == nullptr || sweep.crusts.size() != 4 * TeethTemplate::teethPerGroup) {
        state.SkipWithError("the drill or the crusts are not as the templates should build them");
        return;
    }
    sweep.contactOffset = sweepObject.transform().InverseTransformPoint(contact->transform().position());

    int removed = 0;
    int crustsDone = 0;
    int rebuilds = 0;
    Subscription onRemoved = DecayFragment::Removed.Subscribe([&] { ++removed; });
    Subscription onCleaned = Decay::Removed.Subscribe([&] { ++crustsDone; });

    for (int i = 0; i < 10; ++i) Engine::RunFrame(0.02f);
    removed = 0;
    crustsDone = 0;
    for (auto _ : state) {
        Engine::RunFrame(0.02f);
        if (!sweep.roundFinished()) continue;
        state.PauseTiming();
        Destroy(*set);
        Engine::RunFrame(0.02f);
        sweep.crusts = SpawnCrusts(set);
        sweep.Restart();
        ++rebuilds;
        state.ResumeTiming();
    }
    state.counters["crusts"] = static_cast<double>(sweep.crusts.size());
    state.counters["fragmentsRemoved"] = removed;
    state.counters["removedPerFrame"] = benchmark::Counter(removed, benchmark::Counter::kAvgIterations);
    state.counters["crustsCleaned"] = crustsDone;
    state.counters["rebuilds"] = rebuilds;
    Engine::Reset();
}
BENCHMARK(BM_PlaqueCleaningFrame)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
