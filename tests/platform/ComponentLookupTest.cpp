/*
 * Checks component lookup on one object and down a hierarchy. Components are asked for by their
 * own class, by a base and by an interface that is no Component, and the answer must be the same
 * object each time. The hierarchy search is compared with a list built in the expected order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// An interface that is not the first base, so that the component as one lies away from its start.
class Clickable {
public:
    virtual ~Clickable() = default;
    int clicks = 0;
};

class Plain : public Component {};
class Shape : public Component {
public:
    int corners = 0;
};
class Box : public Shape {};
class ClickableBox : public Box, public Clickable {};

class ComponentLookupTest : public ::testing::Test {
protected:
    GameHarness harness;
    // Initialised from harness, so it must stay declared after it.
    Scene& scene = harness.EmptyScene();
};

// Every class is looked up twice, so that the second answer is the remembered one.
TEST_F(ComponentLookupTest, ALookupByBaseOrInterfaceFindsTheSameComponentEveryTime) {
    GameObject& object = GameObject::Create("Object");
    Plain& plain = object.AddComponent<Plain>();
    ClickableBox& box = object.AddComponent<ClickableBox>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(object.GetComponent<Plain>(), &plain);
        EXPECT_EQ(object.GetComponent<Shape>(), static_cast<Shape*>(&box));
        EXPECT_EQ(object.GetComponent<Box>(), static_cast<Box*>(&box));
        Clickable* clickable = object.GetComponent<Clickable>();
        // The cast moves the pointer to the Clickable part inside the box, so a lookup that handed
        // back the component's start address would fail here.
        ASSERT_EQ(clickable, static_cast<Clickable*>(&box));
        clickable->clicks = 3;
        EXPECT_EQ(box.clicks, 3);
        // The box counts once although several of its bases lead to Component, so with the Plain
        // there are 2.
        EXPECT_EQ(object.GetComponents<Component>().size(), 2u);
    }
    // A class asked about before is still no Box.
    GameObject& other = GameObject::Create("Other");
    other.AddComponent<Plain>();
    EXPECT_EQ(other.GetComponent<Box>(), nullptr);
    EXPECT_EQ(other.GetComponent<Clickable>(), nullptr);
}

TEST_F(ComponentLookupTest, ComponentsInChildrenComeInHierarchyOrderAndSkipInactiveBranches) {
    GameObject& root = GameObject::Create("Root");
    GameObject& first = GameObject::Create("First", &root.transform());
    GameObject& deep = GameObject::Create("Deep", &first.transform());
    GameObject& second = GameObject::Create("Second", &root.transform());
    GameObject& off = GameObject::Create("Off", &second.transform());
    std::vector<Shape*> expected;
    expected.push_back(&root.AddComponent<Box>());
    expected.push_back(&deep.AddComponent<ClickableBox>());
    // First holds no Shape, yet the search must still go on to Deep below it. Deep comes before
    // Second, which a level-by-level walk would reverse.
    first.AddComponent<Plain>();
    expected.push_back(&second.AddComponent<Shape>());
    Shape& hidden = off.AddComponent<Shape>();
    off.SetActive(false);

    EXPECT_EQ(root.GetComponentsInChildren<Shape>(), expected);
    expected.push_back(&hidden);
    EXPECT_EQ(root.GetComponentsInChildren<Shape>(true), expected);
    // The object the search starts from is held to the same rule: being inactive, it gives an
    // empty list.
    EXPECT_EQ(off.GetComponentsInChildren<Shape>(), std::vector<Shape*>{});
}

}  // namespace
