/*
 * Checks when trigger calls are sent, to whom and with which step number. Several tests share one
 * scene, a capsule carried at a steady pace through a trigger sphere, where journals on both sides
 * write into one list that is compared with lines worked out by hand. Others disable, deactivate
 * or destroy colliders, even inside a callback. The layer tests load settings from a JSON file and
 * change which layers may meet.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "platform/content/AssetDatabase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Holds the shared scene and the list its journals write to; PhysicsLayerTest derives from it to
// run the same pass under layer rules.
class PhysicsTriggerTest : public PhysicsFixture {
protected:
    // A static trigger sphere of radius 0.5 at the origin, and a kinematic x-capsule reaching 0.2 either side
    // of its centre, which starts at x = -2.05 and moves +0.1 per step: its centre is at -2.05 + 0.1 n after
    // step n, so it overlaps the sphere (|x| < 0.7) from step 14 to step 27.
    void BuildPass(GameObject*& sphere, GameObject*& tool, bool capsuleOnChild = false) {
        sphere = &Create("sphere");
        sphere->AddComponent<SphereCollider>().SetIsTrigger(true);
        sphere->AddComponent<TriggerJournal>(lines);
        // The extra 0.05 keeps the centre clear of the 0.7 limit at the steps that matter: -0.75
        // and -0.65 at steps 13 and 14, 0.65 and 0.75 at steps 27 and 28. Float rounding therefore
        // cannot shift the first or last step of contact.
        tool = &Create("tool", {-2.05f, 0, 0});
        tool->AddComponent<Rigidbody>().isKinematic = true;
        tool->AddComponent<StepMover>(Vector3{0.1f, 0, 0});
        tool->AddComponent<TriggerJournal>(lines);
        // The Rigidbody stays on the tool in both layouts. With capsuleOnChild the collider moves
        // to a child, and both objects have a journal, so a test can tell who gets called.
        GameObject* holder = tool;
        if (capsuleOnChild) {
            holder = &scene.CreateGameObject("tip", &tool->transform());
            holder->AddComponent<TriggerJournal>(lines);
        }
        auto& capsule = holder->AddComponent<CapsuleCollider>();
        capsule.SetDirection(0);
        capsule.SetRadius(0.1f);
        capsule.SetHeight(0.4f);
    }

    // Both sides write into one list; picking one owner's lines makes a comparison independent of
    // how the two are interleaved.
    std::vector<std::string> Lines(const std::string& owner) const { return JournalLinesOf(lines, owner); }

    std::vector<std::string> lines;
};

// One contact as one side sees it: Enter at 14, thirteen Stays from 15 to 27, Exit at 28. The
// steps of Enter and Exit have no Stay as well, so a contact gives one call per step to each
// listener.
std::vector<std::string> ExpectedPass(const std::string& owner, const std::string& other) {
    std::vector<std::string> expected{"14 " + owner + ".Enter " + other};
    for (int step = 15; step <= 27; ++step)
        expected.push_back(std::to_string(step) + " " + owner + ".Stay " + other);
    expected.push_back("28 " + owner + ".Exit " + other);
    return expected;
}

TEST_F(PhysicsTriggerTest, KinematicCapsuleThroughStaticSphereEntersStaysAndExitsOnBothSides) {
    GameObject *sphere, *tool;
    BuildPass(sphere, tool);
    StepFixed(35);
    EXPECT_EQ(Lines("sphere"), ExpectedPass("sphere", "tool"));
    EXPECT_EQ(Lines("tool"), ExpectedPass("tool", "sphere"));
}

// The sphere hears of the object that holds the collider, tip, and not of the body's object. In
// the other direction both tip and tool hear of the sphere, at the same steps.
TEST_F(PhysicsTriggerTest, ColliderOnAChildReportsToItsObjectAndToTheRigidbodysObject) {
    GameObject *sphere, *tool;
    BuildPass(sphere, tool, true);
    StepFixed(35);
    EXPECT_EQ(Lines("sphere"), ExpectedPass("sphere", "tip"));
    EXPECT_EQ(Lines("tip"), ExpectedPass("tip", "sphere"));
    EXPECT_EQ(Lines("tool"), ExpectedPass("tool", "sphere"));
    EXPECT_EQ(sphere->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(tool->transform().Find("tip")->gameObject().GetComponent<Collider>()->attachedRigidbody(),
              tool->GetComponent<Rigidbody>());
}

// Disabling must send Exit inside the call itself: both lines carry step 16, before another step
// is run. Three silent steps show that no second Exit follows. Enabling starts a new contact, so
// step 20, with the capsule's centre at -0.05, brings Enter and not Stay.
TEST_F(PhysicsTriggerTest, DisabledColliderGetsExitAtOnceThenNothingAndEntersAgainWhenEnabled) {
    GameObject *sphere, *tool;
    BuildPass(sphere, tool);
    StepFixed(16);
    lines.clear();
    sphere->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"16 sphere.Exit tool", "16 tool.Exit sphere"}));
    StepFixed(3);
    EXPECT_EQ(lines.size(), 2u);
    // The capsule is the one collider left in the world.
    EXPECT_EQ(Physics::colliderCount(), 1);
    sphere->GetComponent<SphereCollider>()->SetEnabled(true);
    StepFixed(1);
    EXPECT_EQ(Lines("sphere"), (std::vector<std::string>{"16 sphere.Exit tool", "20 sphere.Enter tool"}));
}

// Looks at the side that stays active. A count of one after three more steps rules out both a Stay
// for the absent tool and a second Exit.
TEST_F(PhysicsTriggerTest, DeactivatedObjectLeavesTheWorldAndItsOtherSideGetsExit) {
    GameObject *sphere, *tool;
    BuildPass(sphere, tool);
    StepFixed(16);
    lines.clear();
    tool->SetActive(false);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "16 sphere.Exit tool"), lines.end());
    StepFixed(3);
    EXPECT_TRUE(Lines("sphere").size() == 1);
}

// The spheres overlap and one is a trigger, but neither has a Rigidbody, and such a pair sends no
// calls.
TEST_F(PhysicsTriggerTest, TwoStaticCollidersReportNothing) {
    GameObject& a = Create("a");
    a.AddComponent<SphereCollider>().SetIsTrigger(true);
    a.AddComponent<TriggerJournal>(lines);
    GameObject& b = Create("b", {0.3f, 0, 0});
    b.AddComponent<SphereCollider>();
    b.AddComponent<TriggerJournal>(lines);
    StepFixed(5);
    EXPECT_TRUE(lines.empty());
}

// On its first Enter, destroys the other side's object and disables a third collider whose Enter is due
// later in the same step.
class Wrecker : public Component {
public:
    // Must be set before the first step, because the first Enter uses it.
    Collider* alsoDisable = nullptr;
    void OnTriggerEnter(Collider& other) override {
        // Later Enters must not destroy a second fragment, or the object counts in the test would
        // not hold.
        if (_done) return;
        _done = true;
        Destroy(other.gameObject());
        alsoDisable->SetEnabled(false);
    }

private:
    bool _done = false;
};

// All four fragments overlap the tool from the first step. During the Enter for fragment0, that
// fragment is marked for destruction and fragment3 is disabled while its own Enter still waits.
// The dispatch must then leave out fragment3, finish with fragment1 and fragment2, and keep
// reporting those two in later steps.
TEST_F(PhysicsTriggerTest, DestroyingAndDisablingCollidersInsideCallbacksIsSafe) {
    GameObject& tool = Create("tool");
    tool.AddComponent<Rigidbody>().isKinematic = true;
    tool.AddComponent<SphereCollider>().SetRadius(0.3f);
    auto& wrecker = tool.AddComponent<Wrecker>();
    tool.AddComponent<TriggerJournal>(lines);
    for (int i = 0; i < 4; ++i) {
        GameObject& fragment = Create("fragment" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0});
        fragment.AddComponent<SphereCollider>().SetIsTrigger(true);
        fragment.AddComponent<TriggerJournal>(lines);
    }
    wrecker.alsoDisable = scene.Find("fragment3")->GetComponent<Collider>();
    StepFixed(3);
    // The tool and fragments 1 to 3 remain as objects. The collider of fragment3 is disabled,
    // which leaves three in the world.
    EXPECT_EQ(scene.objectCount(), 4u);
    EXPECT_EQ(Physics::colliderCount(), 3);
    // Matches any part of a line, so a text without step number or owner covers all steps or both
    // sides.
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    EXPECT_EQ(count("fragment3.Enter"), 0);
    EXPECT_EQ(count("tool.Enter fragment3"), 0);
    EXPECT_EQ(count("Stay fragment0"), 0);
    // fragment0 leaves when it is destroyed at the end of the frame; the tool hears of it once.
    EXPECT_EQ(count("Exit fragment0"), 1);
    EXPECT_EQ(count("3 tool.Stay fragment1"), 1);
    EXPECT_EQ(count("3 fragment2.Stay tool"), 1);
}

// Works at millimetre scale, where even a small tolerance around the shapes would turn the near
// miss into a contact.
TEST_F(PhysicsTriggerTest, TinyFragmentsTouchingAThinCapsuleRegisterAndNearMissesDoNot) {
    GameObject& tool = Create("tool");
    tool.AddComponent<Rigidbody>().isKinematic = true;
    auto& capsule = tool.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.01f);
    capsule.SetHeight(0.05f);
    tool.AddComponent<TriggerJournal>(lines);
    // Fragments of radius 0.012 beside the capsule's side: 0.021 from its axis overlaps by 0.001, 0.0225 is
    // a gap of half a millimetre.
    const float distances[] = {0.021f, 0.0225f};
    for (int i = 0; i < 2; ++i) {
        // The second fragment is raised by 0.01 and is still beside the capsule's straight part,
        // which ends at 0.015 (half of 0.05 less the radius 0.01). Its distance from the axis thus
        // stays 0.0225.
        GameObject& fragment =
            Create("fragment" + std::to_string(i), {distances[i], 0.01f * static_cast<float>(i), 0});
        auto& sphere = fragment.AddComponent<SphereCollider>();
        sphere.SetRadius(0.012f);
        sphere.SetIsTrigger(true);
    }
    StepFixed(2);
    // Just the tool has a journal, so this is the complete list, and no line may name fragment1.
    EXPECT_EQ(lines, (std::vector<std::string>{"1 tool.Enter fragment0", "2 tool.Stay fragment0"}));
}

class PhysicsLayerTest : public PhysicsTriggerTest {
protected:
    // Sends the JSON through the asset database rather than filling the settings by hand, so
    // parsing is tested along with its effect on Physics. The directory can go once it is loaded,
    // before the settings are applied.
    void LoadSettings(const std::string& json) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("molar-physics-" + std::to_string(getpid()));  // ctest runs the cases at once, one process each
        std::filesystem::create_directories(dir);
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the directory is loaded.
        std::ofstream(dir / "PhysicsSettings.json") << json;
        AssetDatabase database;
        database.RegisterType<PhysicsSettings>("PhysicsSettings");
        std::string error;
        ASSERT_TRUE(database.LoadDirectory(dir, &error)) << error;
        std::filesystem::remove_all(dir);
        Physics::ApplySettings(*database.Find<PhysicsSettings>("PhysicsSettings"));
    }
    // The place in the list is the layer number: Default 0, Tool 2, Fragment 3, Gum 4, while the
    // empty string leaves 1 unnamed. The tests below use these numbers directly.
    static constexpr const char* sample = R"({"type": "PhysicsSettings", "assets": {"PhysicsSettings": {
        "layers": ["Default", "", "Tool", "Fragment", "Gum"],
        "ignoredPairs": [{"a": "Tool", "b": "Gum"}]}}})";
};

TEST_F(PhysicsLayerTest, SettingsNameTheLayersAndBuildTheMatrix) {
    LogCapture log;
    LoadSettings(sample);
    EXPECT_TRUE(log.lines().empty()) << "naming layer 0 \"Default\" again is no conflict";
    EXPECT_EQ(LayerMask::NameToLayer("Fragment"), 3);
    EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(2), "Tool");
    EXPECT_EQ(LayerMask::LayerToName(1), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit: Tool and Gum give 4 + 16 = 20, and Missing changes nothing.
    EXPECT_EQ(LayerMask::GetMask({"Tool", "Gum", "Missing"}), (1 << 2) | (1 << 4));
    // The settings give the pair as Tool and Gum, 2 and 4; asking for 4 and 2 shows that order
    // does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 2));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(2, 3));
    Physics::IgnoreLayerCollision(2, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 2));
}

// A bad entry costs no more than itself: the first Tool keeps layer 1, the repeated one leaves
// layer 2 unnamed, and a pair with an unknown name is logged.
TEST_F(PhysicsLayerTest, BadSettingsAreLoggedAndSkipped) {
    LoadSettings(R"({"type": "PhysicsSettings", "assets": {"PhysicsSettings": {
        "layers": ["Default", "Tool", "Tool"], "ignoredPairs": [{"a": "Tool", "b": "Nowhere"}]}}})");
    EXPECT_TRUE(harness.log().Contains(
        "PhysicsSettings PhysicsSettings: layer \"Tool\" is named twice; layer 2 stays unnamed"));
    EXPECT_TRUE(harness.log().Contains(
        "PhysicsSettings PhysicsSettings: ignored pair names an unknown layer \"Nowhere\""));
    EXPECT_EQ(LayerMask::NameToLayer("Tool"), 1);
    Physics::IgnoreLayerCollision(0, 32);
    EXPECT_TRUE(harness.log().Contains("Physics.IgnoreLayerCollision: layer 32 is outside 0..31"));
}

// The shapes overlap from step 14 to step 27, so the silence up to step 20, the Enter at 21 and
// the Exit at 22 all come from the layer rules and not from movement.
TEST_F(PhysicsLayerTest, IgnoredLayerPairGetsNoCallsWhileOtherLayersDo) {
    LoadSettings(sample);
    GameObject *sphere, *tool;
    BuildPass(sphere, tool);
    tool->layer = LayerMask::NameToLayer("Tool");
    sphere->layer = LayerMask::NameToLayer("Gum");
    StepFixed(20);
    EXPECT_TRUE(lines.empty());
    sphere->layer = LayerMask::NameToLayer("Fragment");  // picked up at the next step
    StepFixed(1);
    EXPECT_EQ(Lines("sphere"), (std::vector<std::string>{"21 sphere.Enter tool"}));
    // Ignoring a pair that already touches ends its contact, with an Exit at the next step.
    Physics::IgnoreLayerCollision(2, 3);
    StepFixed(1);
    EXPECT_EQ(Lines("sphere"), (std::vector<std::string>{"21 sphere.Enter tool", "22 sphere.Exit tool"}));
}

}  // namespace
