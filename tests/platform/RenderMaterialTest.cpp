/*
 * Checks how a Material stores, defaults and copies its properties, and when a renderer swaps a
 * shared material for a copy of its own. In the fixture two renderers start out on the same
 * Material, so a change made through one can be checked against the other. Asking for material()
 * or materials() makes the copy, while sharedMaterial() just reports what the slot holds.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

TEST(RenderMaterial, MissingPropertiesReadAsDefaultsWithoutAMessage) {
    LogCapture capture;
    Material material("Enamel");
    material.SetFloat("_Blink", 1);
    for (int frame = 0; frame < 3; ++frame) {
        // "_Blink" was set as a float, so asking for it as a color finds nothing and gives the
        // default.
        EXPECT_EQ(material.GetColor("_Blink"), Color{});
        EXPECT_FLOAT_EQ(material.GetFloat("_Gloss"), 0);
        EXPECT_EQ(material.GetTexture("_MaskTex"), nullptr);
    }
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(material.HasProperty("_Gloss"));
}

TEST(RenderMaterial, CopyKeepsEveryPropertyTheShaderAndTheQueue) {
    Texture2D mask(2, 2, "Mask");
    Material original("Plaque", "Molar/Decal");
    original.SetColor("_Color", Color::red);
    original.SetColor("_EmissionColor", Color::yellow);
    original.SetFloat("_Cutoff", 0.4f);
    original.SetTexture("_MaskTex", &mask);
    original.SetTransparent(true);

    Material copy(original);
    // Changed after the copy was made, so the red expected below proves that the copy holds its
    // own values. The texture, in contrast, is the same pointer in both.
    original.SetColor("_Color", Color::blue);

    EXPECT_EQ(copy.name, "Plaque");
    EXPECT_EQ(copy.shader, "Molar/Decal");
    EXPECT_TRUE(copy.transparent());
    EXPECT_EQ(copy.color(), Color::red);
    EXPECT_EQ(copy.GetColor("_EmissionColor"), Color::yellow);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Cutoff"), 0.4f);
    EXPECT_EQ(copy.GetTexture("_MaskTex"), &mask);
}

class RendererMaterialTest : public ::testing::Test {
protected:
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Material shared{"Enamel"};
    MeshRenderer& first = scene.CreateGameObject("first").AddComponent<MeshRenderer>();
    MeshRenderer& second = scene.CreateGameObject("second").AddComponent<MeshRenderer>();

    void SetUp() override {
        shared.SetColor("_Color", Color::white);
        first.SetSharedMaterial(&shared);
        second.SetSharedMaterial(&shared);
    }
};

TEST_F(RendererMaterialTest, MaterialCopiesTheSharedOneOnceAndLeavesItAndOtherRenderersAlone) {
    Material* instance = first.material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &shared);
    EXPECT_EQ(instance->name, "Enamel (Instance)");
    EXPECT_EQ(first.material(), instance);
    // The instance has taken the place of the shared material in the slot, which is why a second
    // material() call returns it again instead of copying once more.
    EXPECT_EQ(first.sharedMaterial(), instance);

    instance->SetColor("_Color", Color::red);
    EXPECT_EQ(shared.color(), Color::white);
    EXPECT_EQ(second.sharedMaterial(), &shared);
    // This call makes the second renderer's own copy, taken from the shared material, which is
    // still white.
    EXPECT_EQ(second.material()->color(), Color::white);
    EXPECT_NE(second.material(), instance);
}

TEST_F(RendererMaterialTest, SharedMaterialDoesNotCopy) {
    EXPECT_EQ(first.sharedMaterial(), &shared);
    EXPECT_EQ(first.sharedMaterial(), &shared);
}

TEST_F(RendererMaterialTest, NewSharedMaterialAfterAnInstanceIsCopiedAfresh) {
    Material* oldInstance = first.material();
    Material gold("Gold");
    first.SetSharedMaterial(&gold);
    Material* instance = first.material();
    // Setting a shared material replaces the earlier instance in the slot, so the next material()
    // call copies Gold and does not hand back the Enamel copy.
    EXPECT_NE(instance, oldInstance);
    EXPECT_EQ(instance->name, "Gold (Instance)");
}

TEST_F(RendererMaterialTest, MaterialsCopiesEverySlotAndABadSlotIsLogged) {
    Material gum("Gum");
    first.SetSharedMaterials({&shared, &gum});
    std::vector<Material*> instances = first.materials();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[1]->name, "Gum (Instance)");
    EXPECT_EQ(first.sharedMaterials()[1], instances[1]);
    // Two slots have the indices 0 and 1, so 2 is the first one out of range. It gives null and a
    // log message.
    EXPECT_EQ(first.MaterialAt(2), nullptr);
    EXPECT_TRUE(harness.log().Contains("Renderer on 'first' has no material slot 2"));
}

}  // namespace
