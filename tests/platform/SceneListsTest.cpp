#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

std::vector<std::string> journal;

class Updating : public Component {
public:
    explicit Updating(std::string tag) : _tag(std::move(tag)) {}
    void Update() override { journal.push_back(_tag + ".Update"); }

private:
    std::string _tag;
};

class LateUpdating : public Component {
public:
    explicit LateUpdating(std::string tag) : _tag(std::move(tag)) {}
    void LateUpdate() override { journal.push_back(_tag + ".LateUpdate"); }

private:
    std::string _tag;
};

// Stands for a rect or a canvas, which live in a layer above the scene.
class Shaping : public Component {
public:
    bool shapesInterface() const override { return true; }
};

// Inherits its Update: a class need not override a callback itself to have it.
class UpdatingAndFixed : public Updating {
public:
    using Updating::Updating;
    void FixedUpdate() override { journal.push_back("fixed"); }
};

// Runs the change it is handed in its own Update, ahead of the components created after it.
class Switcher : public Component {
public:
    std::function<void()> change;
    void Update() override {
        if (change) change();
        change = nullptr;
    }
};

class Quiet : public Component {
public:
    void Start() override { journal.push_back("quiet.Start"); }
};

class SceneListsTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

TEST_F(SceneListsTest, OnlyClassesWithACallbackAreInItsList) {
    struct Case {
        unsigned callback;
        size_t members;
    };
    GameObject& object = scene.CreateGameObject("o");
    object.AddComponent<Updating>("a");
    object.AddComponent<LateUpdating>("b");
    object.AddComponent<UpdatingAndFixed>("c");
    object.AddComponent<Quiet>();
    for (const Case& c : {Case{1, 2}, Case{2, 1}, Case{4, 1}}) {
        EXPECT_EQ(scene.callbackListSize(c.callback), c.members) << "callback " << c.callback;
    }
    // A component with none still gets its Start.
    harness.Step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "quiet.Start"), journal.end());
}

// Destroys leave holes that are closed later, and new components are appended: through both, each
// callback still runs in creation order.
TEST_F(SceneListsTest, CallbacksKeepCreationOrderThroughDestroysAndAdditions) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        GameObject& object = scene.CreateGameObject("o" + std::to_string(i));
        if (i % 3 != 2) object.AddComponent<Updating>("u" + std::to_string(i));
        if (i % 2 == 0) object.AddComponent<LateUpdating>("l" + std::to_string(i));
        objects.push_back(&object);
    }
    for (int i : {0, 1, 3, 4, 6, 7, 8}) Destroy(*objects[i]);
    harness.Step();
    scene.CreateGameObject("late").AddComponent<Updating>("u12");
    objects[10]->AddComponent<Updating>("u13");
    harness.Step();
    journal.clear();
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"u9.Update", "u10.Update", "u12.Update", "u13.Update",
                                                 "l2.LateUpdate", "l10.LateUpdate"}));
    EXPECT_EQ(scene.callbackListSize(1), 4u);
    EXPECT_EQ(scene.callbackListSize(2), 2u);
}

// The interface's version moves only with the changes that reach an object of an interface tree, itself
// or below the object moved.
TEST_F(SceneListsTest, AStructureChangeIsSeenAndAMoveOfTransformIsNot) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child");
    GameObject& pane = scene.CreateGameObject("pane");
    GameObject& holder = scene.CreateGameObject("holder");
    struct Case {
        const char* change;
        std::function<void()> make;
        bool seen, seenByInterface;
    };
    const std::vector<Case> cases{
        {"object", [&] { scene.CreateGameObject("x"); }, true, false},
        {"component", [&] { child.AddComponent<Quiet>(); }, true, false},
        {"parent", [&] { child.transform().SetParent(&parent.transform()); }, true, false},
        {"sibling", [&] { child.transform().SetAsFirstSibling(); }, true, false},
        {"position", [&] { child.transform().SetLocalPosition({1, 2, 3}); }, false, false},
        {"activation", [&] { child.SetActive(false); }, false, false},
        {"shaping component", [&] { pane.AddComponent<Shaping>(); }, true, true},
        {"component on a shaped object", [&] { pane.AddComponent<Quiet>(); }, true, true},
        {"plain object under a shaped one", [&] { scene.CreateGameObject("y", &pane.transform()); }, true, false},
        {"shaped object under a plain one", [&] { pane.transform().SetParent(&holder.transform()); }, true, true},
        {"plain object holding a shaped one", [&] { holder.transform().SetParent(&parent.transform()); }, true, true},
        {"holder put first", [&] { holder.transform().SetAsFirstSibling(); }, true, true},
        {"plain sibling put first", [&] { child.transform().SetAsFirstSibling(); }, true, false},
        {"shaped object moved", [&] { pane.transform().SetLocalPosition({4, 5, 6}); }, false, false},
    };
    for (const Case& c : cases) {
        const uint64_t before = scene.structureVersion(), interfaceBefore = scene.interfaceVersion();
        c.make();
        EXPECT_EQ(scene.structureVersion() != before, c.seen) << c.change;
        EXPECT_EQ(scene.interfaceVersion() != interfaceBefore, c.seenByInterface) << c.change;
    }
}

// A frame calls exactly the started components that are enabled on active objects, whatever turned them
// off and on again, and a change made by an earlier Update in the frame already counts for the later ones.
TEST_F(SceneListsTest, AFrameCallsTheEnabledComponentsOfActiveObjectsOnly) {
    Switcher& switcher = scene.CreateGameObject("switcher").AddComponent<Switcher>();
    std::vector<Updating*> u;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        u.push_back(&scene.CreateGameObject("o" + n).AddComponent<Updating>("u" + n));
    }
    GameObject& parent = scene.CreateGameObject("parent");
    u[3]->gameObject().transform().SetParent(&parent.transform());
    harness.Step();
    struct Step {
        const char* name;
        std::function<void()> before;  // between frames
        std::function<void()> during;  // in the switcher's Update, ahead of the others
        std::vector<int> updated;
    };
    const std::vector<Step> steps{
        {"all", nullptr, nullptr, {0, 1, 2, 3, 4}},
        {"one disabled", [&] { u[1]->SetEnabled(false); }, nullptr, {0, 2, 3, 4}},
        {"a parent deactivated", [&] { parent.SetActive(false); }, nullptr, {0, 2, 4}},
        {"both back", [&] {
             u[1]->SetEnabled(true);
             parent.SetActive(true);
         }, nullptr, {0, 1, 2, 3, 4}},
        {"disabled by an earlier Update", nullptr, [&] { u[2]->SetEnabled(false); }, {0, 1, 3, 4}},
        {"enabled again by an earlier Update", nullptr, [&] { u[2]->SetEnabled(true); }, {0, 1, 2, 3, 4}},
        {"an object deactivated by an earlier Update", nullptr, [&] { u[4]->gameObject().SetActive(false); },
         {0, 1, 2, 3}},
        {"destroyed", [&] {
             u[4]->gameObject().SetActive(true);
             Destroy(u[0]->gameObject());
             harness.Step();
         }, nullptr, {1, 2, 3, 4}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.before) step.before();
        switcher.change = step.during;
        journal.clear();
        harness.Step();
        std::vector<std::string> expected;
        for (int i : step.updated) expected.push_back("u" + std::to_string(i) + ".Update");
        EXPECT_EQ(journal, expected);
    }
}

}  // namespace
