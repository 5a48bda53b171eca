/*
 * Checks the order and timing of component callbacks, and when activation, destruction and
 * reparenting take hold. A recording component appends its calls to one shared list, while the
 * tests step frames through a harness and compare that list with the expected sequence. The list
 * outlives a single test, so the fixture empties it first, and several tests empty it again to
 * leave out calls made during setup. Where whole lists are compared, an extra or reordered call
 * fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// Kept outside the components so that entries survive the destruction of the component that wrote
// them; the destroy tests read OnDestroy from here after the object is gone.
std::vector<std::string> journal;

// Writes every lifecycle call to the journal as "<tag>.<Callback>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { journal.push_back(_tag + ".Awake"); }
    void OnEnable() override { journal.push_back(_tag + ".OnEnable"); }
    void Start() override { journal.push_back(_tag + ".Start"); }
    void Update() override { journal.push_back(_tag + ".Update"); }
    void LateUpdate() override { journal.push_back(_tag + ".LateUpdate"); }
    void FixedUpdate() override { journal.push_back(_tag + ".FixedUpdate"); }
    void OnDisable() override { journal.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    GameHarness harness;
    // Bound to a scene of the harness, so harness must stay declared above it: members are
    // initialised in declaration order.
    Scene& scene = harness.EmptyScene();
};

TEST_F(LifecycleTest, ComponentOnActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& object = scene.CreateGameObject("a");
    object.AddComponent<Recorder>("a");
    // Both calls have run by the time AddComponent returns, while Start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    harness.Step();
    // No FixedUpdate appears because the first frame is at time 0, before the first fixed step at
    // 0.02.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
    GameObject& parent = scene.CreateGameObject("parent");
    // Hiding the parent before the child exists means the child is inactive in the hierarchy from
    // its creation, although its own flag is never turned off.
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    harness.Step(3);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // Showing the parent runs the held-back Awake inside SetActive, with no frame needed.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotAwakeAgain) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    harness.Step();
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // Only the parent's own flag changed; the child is inactive through its ancestor and comes
    // back without a SetActive of its own.
    EXPECT_TRUE(child.activeSelf());
    harness.Step();
    parent.SetActive(true);
    // The frame stepped between the two calls leaves no entry, and neither Awake nor Start is
    // repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsObject) {
    GameObject& object = scene.CreateGameObject("a");
    Recorder& recorder = object.AddComponent<Recorder>("a");
    // Disabled before any frame, so Start is still owed. It comes with the first frame after
    // enabling, not with the enabling itself.
    recorder.SetEnabled(false);
    journal.clear();
    harness.Step();
    EXPECT_TRUE(journal.empty());
    recorder.SetEnabled(true);
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// A component whose Update has nothing to do puts it to sleep until it wakes it itself; it keeps its place
// among the others, and its other callbacks go on.
class Sleeper : public Recorder {
public:
    using Component::SetUpdateAsleep;
    using Recorder::Recorder;
};

// Components a, b and c are created in order, and b's Update is then put to sleep. The expected
// lists show b missing from the Update pass but present in LateUpdate, and after waking it runs
// between a and c again rather than at the end.
TEST_F(LifecycleTest, AnUpdateAsleepIsPassedOverUntilWokenAndKeepsItsPlace) {
    scene.CreateGameObject("a").AddComponent<Recorder>("a");
    Sleeper& b = scene.CreateGameObject("b").AddComponent<Sleeper>("b");
    scene.CreateGameObject("c").AddComponent<Recorder>("c");
    harness.Step();
    b.SetUpdateAsleep(true);
    // The frame's Update and LateUpdate calls (a frame may take fixed steps too).
    auto frame = [&] {
        journal.clear();
        harness.Step();
        // Frames are 1/60 s and fixed steps 0.02 s, so the frame at 1/60 has no fixed step while
        // the one at 2/60 has. Dropping these entries makes the frames comparable.
        std::erase_if(journal, [](const std::string& call) { return call.ends_with(".FixedUpdate"); });
        return journal;
    };
    const std::vector<std::string> asleep{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
    EXPECT_EQ(frame(), asleep);
    // Disabled and enabled again, it is still asleep.
    b.SetEnabled(false);
    // OnDisable and OnEnable are journaled here too, but frame() clears the list before it steps.
    b.SetEnabled(true);
    EXPECT_EQ(frame(), asleep);
    b.SetUpdateAsleep(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                                 "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& object = scene.CreateGameObject("doomed");
    object.AddComponent<Recorder>("a");
    harness.Step();
    journal.clear();
    Destroy(object);
    EXPECT_EQ(scene.Find("doomed"), nullptr);  // no longer found, but still valid memory
    EXPECT_EQ(object.name, "doomed");
    EXPECT_TRUE(journal.empty());
    harness.Step();
    // The doomed object still gets its Update and LateUpdate in the frame that removes it; the
    // teardown calls follow them.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyTakesTheChildrenAndLeavesTheParent) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    Destroy(child);
    harness.Step();
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_EQ(scene.objectCount(), 1u);
    // Just the last entry is checked, so the test does not fix which calls the child gets in the
    // frame before its removal.
    EXPECT_EQ(journal.back(), "child.OnDestroy");
}

TEST_F(LifecycleTest, NeverActiveComponentGetsNoOnDestroy) {
    GameObject& object = scene.CreateGameObject("a");
    object.SetActive(false);
    // Added while the object is inactive, so Awake never runs, and a component that was never
    // awakened is not told of its destruction.
    object.AddComponent<Recorder>("a");
    Destroy(object);
    harness.Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& object = scene.CreateGameObject("a");
    Recorder& recorder = object.AddComponent<Recorder>("a");
    object.AddComponent<Quiet>();
    Destroy(recorder);
    // Lookup stops finding the component as soon as Destroy is called; the size of the component
    // list is checked after the step.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    harness.Step();
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_NE(object.GetComponent<Quiet>(), nullptr);
}

TEST_F(LifecycleTest, ConstructionDefersAwakeUntilItCloses) {
    {
        // The inner braces matter: the scope's destructor runs at the closing one and releases the
        // held calls.
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("a");
        object.AddComponent<Recorder>("a");
        object.AddComponent<Recorder>("b");
        EXPECT_TRUE(journal.empty());
    }
    // Each component gets Awake and OnEnable as a pair before the next one's Awake, so a's
    // OnEnable cannot count on b being awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsEveryFixedStepAtItsRate) {
    scene.CreateGameObject("a").AddComponent<Recorder>("a");
    harness.Step(60);  // one second of 1/60 s frames
    int fixed = static_cast<int>(std::count(journal.begin(), journal.end(), "a.FixedUpdate"));
    EXPECT_EQ(fixed, 49);  // steps at 0.02 .. 0.98: the first frame is at time 0, the last at 59/60
    EXPECT_NEAR(Time::time(), 59.0f / 60.0f, 1e-5f);
}

TEST_F(LifecycleTest, ParentingKeepsTheWorldPose) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = scene.CreateGameObject("child");
    child.transform().SetPosition({1, 2, 4});
    child.transform().SetParent(&parent.transform());
    EXPECT_TRUE(child.transform().position() == Vector3(1, 2, 4));
    // Forward of the parent is world right: the child one unit ahead in world z is one unit to its left.
    EXPECT_TRUE(child.transform().localPosition() == Vector3(-1, 0, 0));
    // The local offset (-1, 0, 0) is kept and turned by the parent's 90 degrees to (0, 0, 1),
    // which is the child's world position now that the parent is at the origin.
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(child.transform().position() == Vector3(0, 0, 1));
}

}  // namespace
