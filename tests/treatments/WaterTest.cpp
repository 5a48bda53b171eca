/*
 * Lays a row of water blobs on a tooth, moves a tool onto them and checks what is sucked, counted
 * and announced. BuildWater assembles the objects, gives the tooth its issues and runs a step;
 * Touch then parks the tool on a blob for one physics step and takes it away. Blobs give way to
 * the tool once the tooth has been told that suction is ready to clean, so the sucking tests call
 * MarkIssueAsReadyToClean before they touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/water/Water.h"
#include "treatments/water/WaterConfig.h"
#include "treatments/water/WaterFragment.h"
#include "treatments/water/WaterInstaller.h"

namespace {

constexpr float spacing = 0.1f;

class WaterTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        // A bob well inside the tool's reach, so that a touch where a blob is finds it.
        config.moveAmplitude = 0.005f;
        // Bound by address, so a test that changes config afterwards, as the bobbing test does
        // before BuildWater, changes the object the container hands out.
        container.BindInstance<WaterConfig>(&config);
    }

    // Water of `count` blobs in a row along x, on a tooth that carries `issues`.
    void BuildWater(int count, const std::vector<Issue>& issues = {Issue::SuckWater}) {
        {
            // This scope ends with the inner braces, so the tooth, the blobs and the water are all
            // in place before the issues are given and the first step runs.
            ConstructionScope construction(scene);
            tooth = &MakeTooth(33);
            // MakeTooth adds views up to Caries. SuckWater has the value 9, so the list is padded
            // to ten entries, or the lookup by issue below could run past its end.
            while (tooth->issueObjects.size() <= static_cast<size_t>(Issue::SuckWater))
                tooth->issueObjects.push_back(&scene.CreateGameObject("view", &tooth->transform()));
            GameObject& view = *tooth->issueObjects[static_cast<int>(Issue::SuckWater)];
            for (int i = 0; i < count; ++i) {
                GameObject& blob = scene.CreateGameObject("blob" + std::to_string(i), &view.transform());
                blob.layer = LayerMask::NameToLayer("Water");
                blob.transform().SetPosition(At(i));
                auto& collider = blob.AddComponent<SphereCollider>();
                collider.SetRadius(0.03f);
                collider.SetIsTrigger(true);
                blob.AddComponent<WaterFragment>();
            }
            water = &view.AddComponent<Water>();
        }
        GiveIssues(*tooth, issues);
        harness.Step();
    }

    static Vector3 At(int i) { return {spacing * static_cast<float>(i), 0, 0}; }
    WaterFragment& Blob(int i) const { return *water->waterFragments()[static_cast<size_t>(i)]; }
    // One touch: the tool in place for a single physics step, then away for one, so that the next touch
    // is a new contact.
    void Touch(int i) {
        HoldToolAt(Blob(i).transform().position(), Time::fixedDeltaTime());
        Lift();
    }
    void Lift() { HoldToolAt(away, Time::fixedDeltaTime()); }

    WaterConfig config;
    Tooth* tooth = nullptr;
    Water* water = nullptr;
    // These events belong to the classes, not to one object, so the counters hear any raise while
    // the test lives. Each test has its own fixture and starts from zero.
    RaiseCounter waterRemoved{Water::Removed};
    RaiseCounter issuesFixed{Tooth::IssueFixed};
};

TEST_F(WaterTest, OneTouchSucksABlobOnceAndTouchingItAgainCountsNothing) {
    BuildWater(3);
    tooth->MarkIssueAsReadyToClean(Issue::SuckWater);
    int suckedFirst = 0;
    Subscription s = Blob(0).Sucked.Subscribe([&] { ++suckedFirst; });
    Touch(0);
    EXPECT_TRUE(Blob(0).IsSucked());
    EXPECT_FALSE(Blob(0).GetComponent<Collider>()->enabled());
    EXPECT_FALSE(Blob(1).IsSucked());
    EXPECT_EQ(water->waterSucked(), 1);
    // Back on the sinking blob for a long while, and sucked by hand once more.
    HoldToolAt(Blob(0).transform().position(), 1.0f);
    // The collider is off by now, so the tool cannot reach the blob; this direct call checks that
    // the blob itself refuses to be counted twice.
    Blob(0).PeelOff();
    Lift();
    EXPECT_EQ(suckedFirst, 1);
    EXPECT_EQ(water->waterSucked(), 1);
    EXPECT_EQ(waterRemoved.count, 0);
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::SuckWater));
}

TEST_F(WaterTest, BlobsTouchedBeforeTheSuctionTurnKeepBobbingAndAreSuckedInIt) {
    BuildWater(2, {Issue::Plaque, Issue::SuckWater});
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    HoldToolAt(Blob(0).transform().position(), 0.5f);
    // Ends the contact made too early, so that the touch after the turn opens is a new one.
    Lift();
    EXPECT_FALSE(Blob(0).IsSucked());
    EXPECT_FALSE(Blob(0).canBeSucked());
    EXPECT_TRUE(Blob(0).GetComponent<Collider>()->enabled());
    EXPECT_EQ(water->waterSucked(), 0);
    tooth->MarkIssueAsFixed(Issue::Plaque);
    tooth->MarkIssueAsReadyToClean(Issue::SuckWater);
    Touch(0);
    EXPECT_TRUE(Blob(0).IsSucked());
}

class WaterLastBlobTest : public WaterTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterLastBlobTest, TheLastBlobRemovesTheWaterAndThenFixesTheIssueNotBefore) {
    const int count = GetParam();
    // Plaque stays on the tooth, which shows that removing the water clears its own issue and no
    // other.
    BuildWater(count, {Issue::SuckWater, Issue::Plaque});
    std::vector<std::string> order;
    Subscription a = Water::Removed.Subscribe([&] { order.push_back("removed"); });
    Subscription b = Tooth::IssueFixed.Subscribe(
        [&](Tooth*, Issue issue) { order.push_back("fixed " + std::to_string(static_cast<int>(issue))); });
    tooth->MarkIssueAsReadyToClean(Issue::SuckWater);
    // Out of their row's order, so that the count, not the place, decides.
    for (int i = count - 1; i > 0; --i) Touch(i);
    // With a count of 1 the loop above does nothing, and this expects zero blobs sucked and no
    // event yet.
    EXPECT_EQ(water->waterSucked(), count - 1);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::SuckWater));
    Touch(0);
    EXPECT_EQ(order, (std::vector<std::string>{"removed", "fixed 9"}));
    EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::SuckWater));
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::Plaque));
    EXPECT_TRUE(water->removed());
}

INSTANTIATE_TEST_SUITE_P(Counts, WaterLastBlobTest, ::testing::Values(1, 3, 6));

TEST_F(WaterTest, BlobsBobWithinTheirAmplitudeAndSwellingAndOutOfStep) {
    config.moveAmplitude = 0.05f;
    config.moveFrequency = 3;
    BuildWater(2);
    std::vector<float> heights[2];
    for (int frame = 0; frame < 300; ++frame) {
        harness.Step();
        for (int i = 0; i < 2; ++i) {
            const WaterFragment& blob = Blob(i);
            const Vector3 offset = blob.transform().localPosition() - blob.startingPosition();
            ASSERT_NEAR(offset.x, 0, 1e-6f);
            ASSERT_NEAR(offset.z, 0, 1e-6f);
            ASSERT_GE(offset.y, -1e-6f);
            ASSERT_LE(offset.y, config.moveAmplitude + 1e-6f);
            // The scale follows the height: the blob is biggest at the top of its bob.
            const float share = offset.y / config.moveAmplitude;
            // At an offset of 0.025 the share is 0.025 / 0.05 = 0.5, and the blob should be
            // halfway between its starting and its big scale.
            const Vector3 expected = Vector3::Lerp(blob.startingScale(), blob.bigScale(), share);
            ASSERT_NEAR(blob.transform().localScale().x, expected.x, 1e-4f);
            heights[i].push_back(offset.y);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const auto [low, high] = std::minmax_element(heights[i].begin(), heights[i].end());
        EXPECT_GT(*high - *low, config.moveAmplitude * 0.2f) << "blob " << i << " bobs";
        EXPECT_GE(Blob(i).startingScale().x, config.minSize);
        EXPECT_LE(Blob(i).startingScale().x, config.maxSize);
    }
    EXPECT_NE(heights[0], heights[1]);
}

TEST_F(WaterTest, ASuckedBlobSinksAndShrinksUntilItIsGone) {
    BuildWater(2);
    tooth->MarkIssueAsReadyToClean(Issue::SuckWater);
    Touch(0);
    const WaterFragment& blob = Blob(0);
    const float sunk = blob.startingPosition().y - config.suckMoveAmount;
    float lastScale = blob.transform().localScale().x;
    float lastY = blob.transform().localPosition().y;
    int frames = 0;
    while (blob.gameObject().activeSelf() && frames < 600) {
        harness.Step();
        ++frames;
        // The blob may go inactive within this very step; lastY then keeps the last height at
        // which it was still active.
        if (!blob.gameObject().activeSelf()) break;
        EXPECT_LT(blob.transform().localScale().x, lastScale);
        EXPECT_LE(blob.transform().localPosition().y, lastY + 1e-6f);
        lastScale = blob.transform().localScale().x;
        lastY = blob.transform().localPosition().y;
    }
    EXPECT_FALSE(blob.gameObject().activeSelf()) << "shrunk to nothing";
    // With a start of 0 and a suckMoveAmount of 1, sunk is -1 and the last height must be below
    // -0.9.
    EXPECT_LT(lastY, sunk + config.suckMoveAmount * 0.1f) << "sunk most of the way";
    EXPECT_TRUE(Blob(1).gameObject().activeSelf());
}

TEST_F(WaterTest, WaterWithoutBlobsIsRemovedWhenItsTurnComesInsteadOfStallingTheStage) {
    BuildWater(0, {Issue::Plaque, Issue::SuckWater});
    harness.Step();
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    EXPECT_EQ(waterRemoved.count, 0) << "not before its turn";
    tooth->MarkIssueAsFixed(Issue::Plaque);
    tooth->MarkIssueAsReadyToClean(Issue::SuckWater);
    // No step runs in between: with no last blob to trigger it, the removal has to happen inside
    // the call that opens the turn.
    EXPECT_EQ(waterRemoved.count, 1);
    EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::SuckWater));
    EXPECT_TRUE(tooth->isFixed());
}

TEST(WaterInstallerTest, BindsItsConfigAndTreatsSuckWater) {
    WaterConfig config;
    WaterInstaller installer;
    installer.config = &config;
    Container container;
    installer.InstallBindings(container);
    // Compares addresses, so a copy of the config would fail.
    EXPECT_EQ(container.Resolve<WaterConfig>(), &config);
    EXPECT_EQ(installer.treatedIssue(), Issue::SuckWater);
}

}  // namespace
