/*
 * Checks three feature-toggled components by whether their game object is still in the scene after
 * a frame. The fixture binds a flag list into a container and hands it to the scene, so objects
 * made inside a construction scope are injected from it, while two tests call Inject by hand
 * instead. In either case requiredFeature is set before injection and the outcome is read after a
 * harness step. A second object, the bystander, shows that removal touches nothing but the target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/DestroyObjectOnFeature.h"
#include "flow/DestroyObjectOnMissingFeature.h"
#include "flow/KeepObjectOnEnabledFeature.h"
#include "game/FeaturesListConfig.h"
#include "platform/di/Container.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

using AddToggle = std::function<FeatureToggledComponent&(GameObject&)>;

// Wraps each component type in the same function type, so one table can hold them all. T must
// derive from FeatureToggledComponent, because Construct sets requiredFeature through the returned
// base reference.
template <class T>
AddToggle Adder() {
    return [](GameObject& object) -> FeatureToggledComponent& { return object.AddComponent<T>(); };
}

class FeatureToggledComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        features.featuresList.emplace_back("feature", false);
        container.BindInstance<FeaturesListConfig>(&features);
        scene.SetContainer(&container);
        scene.CreateGameObject("bystander");
    }

    // Built the way a scene is: injected from the scene's container when the construction closes.
    GameObject& Construct(const AddToggle& add) {
        // Closes on return, after requiredFeature is set, so injection already sees the feature
        // name.
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("target");
        add(object).requiredFeature = "feature";
        return object;
    }

    // Outlive the harness, which tears the scene down.
    FeaturesListConfig features;
    Container container;
    GameHarness harness;
    // Initialised from harness, so it must stay declared after it.
    Scene& scene = harness.EmptyScene();
};

struct ToggleCase {
    const char* label;
    AddToggle add;
    bool featureOn;
    bool survives;
};

TEST_F(FeatureToggledComponentTest,
       EachComponentKeepsOrDestroysItsObjectByTheFeatureAtTheEndOfTheFirstFrame) {
    const ToggleCase cases[] = {
        {"DestroyObjectOnFeature, on", Adder<DestroyObjectOnFeature>(), true, false},
        {"DestroyObjectOnFeature, off", Adder<DestroyObjectOnFeature>(), false, true},
        {"DestroyObjectOnMissingFeature, on", Adder<DestroyObjectOnMissingFeature>(), true, true},
        {"DestroyObjectOnMissingFeature, off", Adder<DestroyObjectOnMissingFeature>(), false, false},
        {"KeepObjectOnEnabledFeature, on", Adder<KeepObjectOnEnabledFeature>(), true, false},
        {"KeepObjectOnEnabledFeature, off", Adder<KeepObjectOnEnabledFeature>(), false, true},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before construction, so the component sees this row's value whenever it reads the
        // flag up to the end of the first frame.
        features.SetFeature("feature", c.featureOn);
        Construct(c.add);
        EXPECT_NE(scene.Find("target"), nullptr);  // nothing happens before the first frame
        EXPECT_EQ(scene.objectCount(), 2u);
        harness.Step();
        EXPECT_EQ(scene.Find("target") != nullptr, c.survives);
        EXPECT_EQ(scene.objectCount(), c.survives ? 2u : 1u);
        EXPECT_NE(scene.Find("bystander"), nullptr);
        // A survivor must be gone before the next row, which expects two objects again; a leftover
        // target would make three.
        if (GameObject* survivor = scene.Find("target")) Destroy(*survivor);
        harness.Step();
    }
}

TEST_F(FeatureToggledComponentTest, TheFeatureIsReadOnceSoALaterChangeKeepsTheObject) {
    features.SetFeature("feature", false);
    Construct(Adder<DestroyObjectOnFeature>());
    harness.Step();
    features.SetFeature("feature", true);
    // The feature is now on, which would destroy the object if any of these three frames read it
    // again.
    harness.Step(3);
    EXPECT_NE(scene.Find("target"), nullptr);
}

TEST_F(FeatureToggledComponentTest, AnInjectedComponentOutsideAConstructionReadsTheStoredOverride) {
    // The list says off, so only the stored 1 can cause the removal expected below.
    Prefs::SetInt("feature", 1);
    GameObject& object = scene.CreateGameObject("target");
    auto& component = object.AddComponent<DestroyObjectOnFeature>();
    component.requiredFeature = "feature";
    component.Inject(container);
    harness.Step();
    EXPECT_EQ(scene.Find("target"), nullptr);
    EXPECT_EQ(scene.objectCount(), 1u);
}

// One component of each kind is needed: an off reading keeps the first object and removes the
// second, whereas a component that did nothing would keep both.
TEST_F(FeatureToggledComponentTest, WithoutABoundFlagListEveryFeatureReadsAsOff) {
    Container empty;
    GameObject& kept = scene.CreateGameObject("kept");
    auto& onFeature = kept.AddComponent<DestroyObjectOnFeature>();
    onFeature.requiredFeature = "feature";
    onFeature.Inject(empty);
    GameObject& removed = scene.CreateGameObject("removed");
    auto& onMissing = removed.AddComponent<DestroyObjectOnMissingFeature>();
    onMissing.requiredFeature = "feature";
    onMissing.Inject(empty);
    // Turns the feature on in the fixture's list, which neither component was injected with;
    // reading it would reverse both results.
    features.SetFeature("feature", true);
    harness.Step();
    EXPECT_NE(scene.Find("kept"), nullptr);
    EXPECT_EQ(scene.Find("removed"), nullptr);
}

}  // namespace
