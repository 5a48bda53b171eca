/*
 * Drives scene startup through the scene manager and checks the order in which things happen,
 * mostly without looking inside the components. An installer and a probe component append to one
 * shared journal, so a test can compare the whole sequence of bindings, injections and awakes at
 * once. The remaining tests cover the hand-over from the loader scene, the lifetime of a static
 * instance pointer, the startup of the shipped content and a button that brings in a scene
 * context. Journal, templates and instance pointers are process-wide, so the fixture clears the
 * first two around each test and the scenes have to be unloaded to clear the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/LoaderScene.h"
#include "flow/ContextLoadMrg.h"
#include "flow/StageFixture.h"
#include "game/InjectMrg.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "support/GameHarness.h"

namespace {

// Global because the installer and the probes are reached from scene builders, not from the
// fixture. SetUp empties it, so entries belong to the running test only.
std::vector<std::string> journal;

struct ProbeService {};

// Carries no data: only its address matters, which Probe::Awake compares with what the container
// resolved.
ProbeService service;

// Binds the probe service, noting when it runs.
class ProbeInstaller : public Installer {
public:
    void InstallBindings(Container& container) override {
        journal.push_back("install");
        container.BindInstance<ProbeService>(&service);
    }
};

// Contexts are given a raw pointer to this installer, so it has to outlive the scenes that hold
// it.
ProbeInstaller installer;

// Notes its injection and its Awake, and whether the service had arrived by Awake.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : _tag(std::move(tag)) {}

    void Inject(Container& container) override {
        _service = container.Resolve<ProbeService>();
        journal.push_back("inject " + _tag);
    }
    void Awake() override {
        // The pointer starts as null, so an Awake that ran ahead of Inject would leave the flag
        // false.
        injectedBeforeAwake = _service == &service;
        journal.push_back("awake " + _tag);
    }

    bool injectedBeforeAwake = false;

private:
    std::string _tag;
    ProbeService* _service = nullptr;
};

class SceneStartupTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are built, so a derived fixture already has its scene
    // objects when the templates are cleared here.
    void SetUp() override {
        journal.clear();
        Resources::Clear();
    }
    void TearDown() override { Resources::Clear(); }

    GameHarness harness;
};

// --- the loader scene ---

TEST_F(SceneStartupTest, LoaderWaitsOneFrameThenReplacesItselfWithTheNamedScene) {
    // The builder only runs when the scene is loaded by name, so registering the target first does
    // not create its objects.
    SceneManager::Register("StartupTarget", [](Scene& scene) { scene.CreateGameObject("TargetRoot"); });
    SceneManager::Register("StartupLoader", [](Scene& scene) { LoaderScene::Build(scene, "StartupTarget"); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartupLoader"));
    ASSERT_NE(SceneManager::activeScene()->Find("SceneLoader"), nullptr);

    // One step must leave the loader in place; the replacement is due on the second.
    harness.Step();
    ASSERT_EQ(SceneManager::activeScene()->name(), "StartupLoader");
    EXPECT_NE(SceneManager::activeScene()->Find("SceneLoader"), nullptr);

    harness.Step();
    Scene* active = SceneManager::activeScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->name(), "StartupTarget");
    EXPECT_EQ(active->Find("SceneLoader"), nullptr);
    EXPECT_NE(active->Find("TargetRoot"), nullptr);
    // A count of one means that nothing of the loader scene was carried over beside TargetRoot.
    EXPECT_EQ(active->objectCount(), 1u);
}

// --- the scene context ---

TEST_F(SceneStartupTest, InstallersRunBeforeAnyInjectionAndEveryInjectionBeforeAnyAwake) {
    std::vector<Probe*> probes;
    // Filling the vector by reference works because the builder runs inside LoadSceneNow, before
    // the loop at the end reads it.
    SceneManager::Register("StartupContext", [&probes](Scene& scene) {
        // A probe ahead of the context: it must still see the bindings.
        probes.push_back(&scene.CreateGameObject("first").AddComponent<Probe>("first"));
        scene.CreateGameObject("SceneContext").AddComponent<SceneContext>().installers.push_back(&installer);
        GameObject& parent = scene.CreateGameObject("parent");
        probes.push_back(&scene.CreateGameObject("child", &parent.transform()).AddComponent<Probe>("child"));
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartupContext"));
    // Comparing the full list also catches a repeated install or a second injection, which
    // pairwise order checks would let through.
    EXPECT_EQ(journal, (std::vector<std::string>{"install", "inject first", "inject child", "awake first",
                                                 "awake child"}));
    for (Probe* probe : probes) EXPECT_TRUE(probe->injectedBeforeAwake);
}

TEST_F(SceneStartupTest, ComponentInstantiatedLaterFromATemplateIsInjectedBeforeItsAwake) {
    SceneManager::Register("StartupLate", [](Scene& scene) {
        scene.CreateGameObject("SceneContext").AddComponent<SceneContext>().installers.push_back(&installer);
    });
    Resources::Register("LateProbe", [](GameObject& root) { root.AddComponent<Probe>("late"); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartupLate"));
    // Lets the scene's own startup pass; clearing the journal then drops its "install" entry, so
    // what follows comes from the instantiation alone.
    harness.Step(2);
    journal.clear();

    const Template* probeTemplate = Resources::Load("LateProbe");
    ASSERT_NE(probeTemplate, nullptr);
    GameObject& instance = Instantiate(*probeTemplate);
    // No frame is stepped after Instantiate, so both entries must be made inside that call. The
    // absence of "install" shows that the existing bindings are used without running the installer
    // again.
    EXPECT_EQ(journal, (std::vector<std::string>{"inject late", "awake late"}));
    ASSERT_NE(instance.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(instance.GetComponent<Probe>()->injectedBeforeAwake);
}

// --- InjectMrg ---

TEST_F(SceneStartupTest, InjectMrgInstanceIsTheLastCreatedAndIsClearedOnlyWhenThatOneGoes) {
    EXPECT_TRUE(InjectMrg::isFirstGenFace);
    EXPECT_TRUE(InjectMrg::isFirstGenTeeth);
    Scene& scene = harness.EmptyScene();
    GameObject& firstObject = scene.CreateGameObject("first");
    InjectMrg& first = firstObject.AddComponent<InjectMrg>();
    EXPECT_EQ(InjectMrg::instance, &first);
    GameObject& secondObject = scene.CreateGameObject("second");
    InjectMrg& second = secondObject.AddComponent<InjectMrg>();
    EXPECT_EQ(InjectMrg::instance, &second);

    // The older object goes first while the pointer names the newer one. An InjectMrg that cleared
    // the pointer without comparing it with itself would fail here.
    Destroy(firstObject);
    harness.Step();
    EXPECT_EQ(InjectMrg::instance, &second);

    Destroy(secondObject);
    harness.Step();
    EXPECT_EQ(InjectMrg::instance, nullptr);
}

TEST_F(SceneStartupTest, InjectMrgInstanceIsClearedWhenItsSceneUnloads) {
    Scene& scene = harness.EmptyScene();
    scene.CreateGameObject("InjectMrg").AddComponent<InjectMrg>();
    ASSERT_NE(InjectMrg::instance, nullptr);
    // There is no step between the unload and the check, so the pointer must be cleared during
    // UnloadAll.
    SceneManager::UnloadAll();
    EXPECT_EQ(InjectMrg::instance, nullptr);
}

// --- the shipped main scene ---

TEST_F(SceneStartupTest, ShippedGameRequestsStageZeroWithTheFirstControlStageAfterLoggingItIsReleased) {
    PublisherSdk::SetCurrent(nullptr);
    std::string error;
    ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
    GameContent::RegisterScenes();
    // Must exist before the scene loads, or it would miss the spawn request raised during startup.
    StageRecorder recorder;
    ASSERT_TRUE(SceneManager::LoadSceneNow(GameContent::loaderSceneName));
    // The loader test above sees its target active after two steps, so four leave the main scene
    // some frames of its own.
    harness.Step(4);

    ASSERT_NE(SceneManager::activeScene(), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->name(), GameContent::mainSceneName);
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, 0);
    ASSERT_NE(recorder.spawns[0].config, nullptr);
    EXPECT_EQ(recorder.spawns[0].config->assetName, "control/00");
    // Guards the comparison below: a missing log entry gives -1, which would count as earlier than
    // any spawn. A missing spawn needs no such guard, since no valid index is less than -1.
    const int released = recorder.IndexOf("log 非审核状态");
    const int spawned = recorder.IndexOf("spawn 0 control/00");
    ASSERT_NE(released, -1);
    EXPECT_LT(released, spawned);
    EXPECT_NE(InjectMrg::instance, nullptr);
    // Unloading also clears InjectMrg::instance, so the pointer does not carry over into a later
    // test.
    SceneManager::UnloadAll();
}

// --- ContextLoadMrg ---

class SceneStartupContextLoadMrgTest : public SceneStartupTest {
protected:
    // Starts with the scene hidden and the canvas showing, the reverse of what a click must
    // produce, so both changes are visible. The manager was created with the fixture's members and
    // gets its references here, before a test steps the first frame.
    void SetUp() override {
        SceneStartupTest::SetUp();
        gameplay.SetActive(false);
        manager.scene = &gameplay;
        manager.testCanvas = &canvas;
        manager.btn = &button;
    }

    // These initialise from top to bottom, and each needs the scene above it. They are references
    // to objects the scene owns, so they must not be used after it is unloaded.
    Scene& scene = harness.EmptyScene();
    GameObject& gameplay = scene.CreateGameObject("scene");
    GameObject& canvas = scene.CreateGameObject("testCanvas");
    Button& button = scene.CreateGameObject("button").AddComponent<Button>();
    ContextLoadMrg& manager = scene.CreateGameObject("ContextLoadMrg").AddComponent<ContextLoadMrg>();
};

TEST_F(SceneStartupContextLoadMrgTest, ClickBringsInTheContextShowsTheSceneAndHidesTheCanvas) {
    // Registered under the same name that the manager looks up; the tests also use that name to
    // find the created object.
    Resources::Register(ContextLoadMrg::sceneContext, [](GameObject& root) {
        root.AddComponent<SceneContext>().installers.push_back(&installer);
    });
    harness.Step();
    // Shows that startup alone does not bring the context in, so finding it later is the work of
    // the click.
    ASSERT_EQ(scene.Find(ContextLoadMrg::sceneContext), nullptr);
    button.Click();

    GameObject* context = scene.Find(ContextLoadMrg::sceneContext);
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->GetComponent<SceneContext>(), nullptr);
    EXPECT_TRUE(context->GetComponent<SceneContext>()->installed());
    // No frame runs after the click, so the installer must have run while the click was being
    // handled.
    EXPECT_EQ(journal, (std::vector<std::string>{"install"}));
    EXPECT_TRUE(gameplay.activeSelf());
    EXPECT_FALSE(canvas.activeSelf());
}

TEST_F(SceneStartupContextLoadMrgTest, ClickWithoutAContextTemplateLogsAnErrorAndChangesNothing) {
    harness.Step();
    // SetUp has cleared the templates and this test registers none, so the lookup during the click
    // must fail. The count is taken before it to show that no half-built object is left behind.
    const size_t objects = scene.objectCount();
    LogCapture capture;
    button.Click();
    const auto& lines = capture.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
        return line.level == LogLevel::Error &&
               line.text.find(ContextLoadMrg::sceneContext) != std::string::npos;
    }));
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_FALSE(gameplay.activeSelf());
    EXPECT_TRUE(canvas.activeSelf());
}

}  // namespace
