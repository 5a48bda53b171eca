/*
 * Exercises Ref handles against the lifetime of what they point to: after a Destroy the target can
 * still be reached until the frame ends, and from then on the Ref compares equal to null. The
 * usual path is to build objects in the harness's empty scene, take Refs, call Destroy, and let
 * harness.Step() finish the frame in which the deferred destroy takes effect. Further tests cover
 * a scene that goes out of scope, a component that is gone before its Start, and update order once
 * many objects have been removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

class Target : public Component {};

std::vector<std::string> journal;

class Ticker : public Component {
public:
    explicit Ticker(std::string tag) : _tag(std::move(tag)) {}
    void Update() override { journal.push_back(_tag); }

private:
    std::string _tag;
};

Event<> Poked{"RefTest.Poked"};

// Holds a reference beyond the call that took it: in a routine and in an event handler.
class Watcher : public Component {
public:
    Ref<Target> target;
    std::vector<bool> seenInRoutine;
    std::vector<bool> seenInHandler;

    void Awake() override {
        // The handler captures this, so the returned Subscription is kept in a member and lives as
        // long as the component it points back to.
        _subscription = Poked.Subscribe([this] { seenInHandler.push_back(target != nullptr); });
    }
    void WatchEveryFrame() {
        // The lambda captures nothing and takes the watcher as a parameter. A coroutine keeps its
        // parameters in its own frame, while captures would sit in the lambda object, a temporary
        // that is gone once this statement ends.
        StartRoutine([](Watcher& self) -> Routine {
            for (;;) {
                self.seenInRoutine.push_back(self.target != nullptr);
                co_await NextFrame();
            }
        }(*this));
    }

private:
    Subscription _subscription;
};

class RefTest : public ::testing::Test {
protected:
    // The journal is shared by the whole file, so ticks left by an earlier test in the same
    // process would otherwise show up in this one's sequence.
    void SetUp() override { journal.clear(); }
    // Must stay declared before scene, whose initializer calls into the harness.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

TEST_F(RefTest, ReadsAsItsTargetUntilTheEndOfTheFrameOfItsDestroy) {
    GameObject& object = scene.CreateGameObject("doomed");
    Target& target = object.AddComponent<Target>();
    const Ref<GameObject> objectRef = object;
    const Ref<Transform> transformRef = object.transform();
    const Ref<Target> targetRef = target;
    const Ref<Component> baseRef = targetRef;

    Destroy(object);
    EXPECT_EQ(objectRef.get(), &object) << "a destroy is deferred: the object is still there this frame";
    EXPECT_EQ(transformRef.get(), &object.transform());
    EXPECT_EQ(targetRef.get(), &target);
    EXPECT_EQ(baseRef.get(), &target);

    harness.Step();
    EXPECT_EQ(objectRef, nullptr);
    EXPECT_EQ(transformRef, nullptr);
    EXPECT_EQ(targetRef, nullptr);
    EXPECT_EQ(baseRef, nullptr);
    EXPECT_FALSE(targetRef);
}

TEST_F(RefTest, ReadsAsNullWhenItsTargetWentWithItsParentOrItsComponentAlone) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.transform());
    GameObject& grandchild = scene.CreateGameObject("grandchild", &child.transform());
    // This target sits two levels below the destroyed root, so its Ref turns null only if the
    // destroy reaches all the way down the hierarchy.
    const Ref<Target> deep = grandchild.AddComponent<Target>();
    const Ref<GameObject> middle = child;
    GameObject& keeper = scene.CreateGameObject("keeper");
    Target& alone = keeper.AddComponent<Target>();
    const Ref<Target> aloneRef = alone;
    const Ref<GameObject> keeperRef = keeper;

    Destroy(root);
    Destroy(alone);
    harness.Step();
    EXPECT_EQ(deep, nullptr);
    EXPECT_EQ(middle, nullptr);
    EXPECT_EQ(aloneRef, nullptr);
    EXPECT_EQ(keeperRef.get(), &keeper) << "destroying a component keeps its object";
}

TEST_F(RefTest, ARoutineAndAHandlerThatOutliveTheTargetSeeItAsNull) {
    GameObject& watching = scene.CreateGameObject("watching");
    Watcher& watcher = watching.AddComponent<Watcher>();
    GameObject& watched = scene.CreateGameObject("watched");
    watcher.target = watched.AddComponent<Target>();
    watcher.WatchEveryFrame();

    Poked.Raise();
    Destroy(watched);
    // Raised after Destroy but in the same frame, so the handler still sees the target. The three
    // raises therefore record true, true and, once Step has ended the frame, false.
    Poked.Raise();
    harness.Step();
    Poked.Raise();
    harness.Step();

    EXPECT_EQ(watcher.seenInHandler, (std::vector<bool>{true, true, false}));
    // front() and back() have to be different entries for the next two checks to mean anything, so
    // fewer than two stops the test here.
    ASSERT_GE(watcher.seenInRoutine.size(), 2u);
    EXPECT_TRUE(watcher.seenInRoutine.front());
    EXPECT_FALSE(watcher.seenInRoutine.back());
}

TEST_F(RefTest, ASlotTakenByANewTargetDoesNotReviveAnOldRef) {
    GameObject& old = scene.CreateGameObject("old");
    const Ref<Target> oldRef = old.AddComponent<Target>();
    Destroy(old);
    harness.Step();

    // The freed slots are the first to be taken again.
    std::vector<Ref<Target>> fresh;
    for (int i = 0; i < 8; ++i) fresh.emplace_back(scene.CreateGameObject("new").AddComponent<Target>());
    bool reused = false;
    for (const Ref<Target>& ref : fresh) {
        // Compares the index alone. A new target may carry the same index as the old one, and the
        // old Ref must still read as null.
        reused = reused || ref.id().index == oldRef.id().index;
        EXPECT_NE(ref, nullptr);
    }
    EXPECT_TRUE(reused) << "the test needs the old slot to be taken";
    EXPECT_EQ(oldRef, nullptr);
}

TEST_F(RefTest, ASceneThatGoesTakesItsRefsWithIt) {
    Ref<Target> ref;
    {
        // The inner block ends the scene's life without any Step, while ref is declared outside
        // and outlives it.
        Scene other("Other");
        ref = other.CreateGameObject("a").AddComponent<Target>();
        EXPECT_NE(ref, nullptr);
    }
    EXPECT_EQ(ref, nullptr);
}

TEST_F(RefTest, AComponentDestroyedBeforeItsFirstStartNeverStarts) {
    struct Starter : Component {
        bool* started;
        explicit Starter(bool* flag) : started(flag) {}
        void Start() override { *started = true; }
    };
    // Made after this frame's Starts ran, so it waits for the next frame's; gone at the end of this one.
    struct Spawner : Component {
        bool* started;
        explicit Spawner(bool* flag) : started(flag) {}
        void LateUpdate() override {
            // LateUpdate runs on each of the three steps, so without this guard every frame would
            // spawn another object.
            if (_done) return;
            _done = true;
            GameObject& object = gameObject().scene().CreateGameObject("short-lived");
            object.AddComponent<Starter>(started);
            Destroy(object);
        }
        bool _done = false;
    };
    bool started = false;
    scene.CreateGameObject("spawner").AddComponent<Spawner>(&started);
    harness.Step(3);
    EXPECT_FALSE(started);
    EXPECT_EQ(scene.Find("short-lived"), nullptr);
}

TEST_F(RefTest, ClosingTheHolesOfManyDestroysKeepsCreationOrder) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        GameObject& object = scene.CreateGameObject("o" + std::to_string(i));
        object.AddComponent<Ticker>(std::to_string(i));
        objects.push_back(&object);
    }
    harness.Step();
    for (int i = 0; i < 12; ++i) {
        // Removes 1, 2, 4, 5, 7, 8, 10 and 11, which leaves gaps between the survivors 0, 3, 6 and
        // 9. With "late" added afterwards that makes five objects.
        if (i % 3 != 0) Destroy(*objects[i]);
    }
    harness.Step();
    scene.CreateGameObject("late").AddComponent<Ticker>("late");
    // The earlier steps have already recorded ticks, so the journal is emptied to hold exactly one
    // frame's updates.
    journal.clear();
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"0", "3", "6", "9", "late"}));
    EXPECT_EQ(scene.objectCount(), 5u);
    EXPECT_EQ(scene.Find("o6"), objects[6]);
    EXPECT_EQ(scene.Find("o7"), nullptr);
}

}  // namespace
