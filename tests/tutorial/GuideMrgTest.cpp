/*
 * Feeds a tutorial guide the events of a stage and checks when a step darkens the screen, where
 * its hole, tip and pointer appear and what closes it. The constructor builds the camera and the
 * guide, AddTooth collects teeth, and PlayUpTo announces the teeth, the stage start and the
 * cleaning stage in that order; time is then stepped by hand. A step that is shown sets its key in
 * Prefs, which outlives the guide, so tests that build a second guide clear or keep keys on
 * purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/CameraController.h"
#include "flow/StagesController.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "support/GameHarness.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "tutorial/GuideMrg.h"
#include "tutorial/GuideUI.h"
#include "tutorial/MaskImage.h"

namespace {

// Members are built in the order they are declared: the scene comes from the harness, the canvas
// object from the scene. The guide is made in the constructor body, when all of them exist.
class GuideMrgTest : public ::testing::Test {
protected:
    GuideMrgTest() {
        GameObject& eye = scene.CreateGameObject("Camera");
        eye.AddComponent<Camera>();
        eye.transform().SetPosition({0, 0, -10});
        // Subscribed before the guide is made, so nothing it raises goes unrecorded. In the pairs,
        // {true, false} is a step opening, {true, true} one that also holds the camera still, and
        // {false, false} the release after a tap.
        subscriptions.push_back(GuideMrg::OnStartGuiding.Subscribe(
            [this](bool active, bool stopCamera) { guiding.emplace_back(active, stopCamera); }));
        subscriptions.push_back(GuideMrg::WaitAniStop.Subscribe([this] { ++waits; }));
        guide = &MakeGuide();
    }

    // Wires the guide's parts by hand and runs one frame before returning it. A test that replaces
    // the guide must store the result in guide, since the helpers below read that pointer.
    GuideMrg& MakeGuide() {
        GameObject& root = UiLayout::Stretch(canvasObject, "Guide").gameObject();
        RectTransform& click = UiLayout::Stretch(root, "ClickToStartBtn");
        click.gameObject().AddComponent<Image>();
        Button& button = click.gameObject().AddComponent<Button>();
        // A tap gets through to the button where the mask refuses the raycast, which is inside the
        // hole.
        MaskImage& mask = UiLayout::Stretch(root, "MaskImage").gameObject().AddComponent<MaskImage>();
        auto& made = root.AddComponent<GuideMrg>();
        made.maskImage = &mask;
        made.clickToStartBtn = &button;
        made.ani_right_up = &UiLayout::Element(root, "ani_right_up", {0.5f, 0.5f}, {}, {10, 10}).gameObject();
        made.ani_down = &UiLayout::Element(root, "ani_down", {0.5f, 0.5f}, {}, {10, 10}).gameObject();
        made.ani_up = &UiLayout::Element(root, "ani_up", {0.5f, 0.5f}, {}, {10, 10}).gameObject();
        made.ani_click = &UiLayout::Element(root, "ani_click", {0.5f, 0.5f}, {}, {10, 10}).gameObject();
        made.guideTip =
            &UiLayout::Element(root, "GuideTip", {0.5f, 0.5f}, {}, {600, 100}).gameObject().AddComponent<Text>();
        harness.Step();
        return made;
    }

    // The order of issues matters, because the guide looks at a tooth's first one. The default
    // position lies in the lower half of the screen, where the hole is lifted above the tooth.
    Tooth& AddTooth(int id, std::vector<ToothIssueDefinition> issues, Vector3 position = {0.5f, -1.0f, 0}) {
        GameObject& object = scene.CreateGameObject("Tooth" + std::to_string(id));
        object.transform().SetPosition(position);
        Tooth& tooth = object.AddComponent<Tooth>();
        tooth.toothId = id;
        for (ToothIssueDefinition issue : issues) tooth.AddIssue(issue, "");
        teeth.push_back(&tooth);
        return tooth;
    }

    // A stage whose teeth are spawned, then started, then opens the cleaning stage of `issue`.
    void PlayUpTo(ToothIssueDefinition issue) {
        // The guide learns of the teeth from this event, so it comes before the two that lead to a
        // step.
        TeethController::OnToothGenerate.Raise(teeth);
        StagesController::StageStarted.Raise(stage, nullptr);
        TeethController::CleaningStageChanged.Raise(issue, ToothIssueDefinition::Plaque, 1);
    }

    bool Active(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }
    bool MaskShown() const { return !guide->maskImage->isClear(); }
    // Gives the text only while it can be seen, so a leftover tip from a closed step reads as
    // empty.
    std::string Tip() const { return Active(guide->guideTip->gameObject()) ? guide->guideTip->text() : ""; }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    std::vector<Tooth*> teeth;
    std::vector<std::pair<bool, bool>> guiding;
    int waits = 0;
    int stage = 4;
    // Declared after guiding and waits and so destroyed before them, which keeps the callbacks
    // from writing to dead members.
    std::vector<Subscription> subscriptions;
    GuideMrg* guide = nullptr;
};

// Each row puts a single tooth in the scene, so its id and issue decide whether a step appears. A
// row with a key expects the mask, the tip, the key set to 1 and one opening event; a row without
// one expects a clear screen and no event.
TEST_F(GuideMrgTest, EachTreatmentIsTaughtOnlyOverItsOwnTeeth) {
    struct Case {
        const char* name;
        ToothIssueDefinition issue;
        int toothId;
        const char* key;  // nullptr: no step
        const char* tip;
    } cases[] = {
        {"caries on 42", ToothIssueDefinition::Caries, 42, GuideMrg::key_2, "这里有颗蛀牙，快修补它吧"},
        {"caries elsewhere", ToothIssueDefinition::Caries, 41, nullptr, ""},
        {"decay on 23", ToothIssueDefinition::Decay, 23, GuideMrg::key_3_0, "将工具移至坏牙"},
        {"decay on 13 alone", ToothIssueDefinition::Decay, 13, nullptr, ""},
        {"grill on 22", ToothIssueDefinition::GoldenGrill, 22, GuideMrg::key_4, "给蓝色牙齿贴上金片"},
        {"engraving on 11", ToothIssueDefinition::Engravings, 11, GuideMrg::key_6, "按照图案给牙齿镶钻"},
        {"engraving on 21", ToothIssueDefinition::Engravings, 21, nullptr, ""},
        {"braces on 11", ToothIssueDefinition::Braces, 11, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        Destroy(guide->gameObject());
        for (Tooth* tooth : teeth) Destroy(tooth->gameObject());
        teeth.clear();
        // Lets the destruction take effect before the next guide is built, so that the old guide
        // and teeth play no part in this row.
        harness.Step();
        guide = &MakeGuide();
        guiding.clear();
        AddTooth(c.toothId, {c.issue});
        PlayUpTo(c.issue);
        // The first step of a stage waits two seconds before it darkens the screen.
        harness.StepSeconds(1.5f);
        EXPECT_FALSE(MaskShown());
        harness.StepSeconds(1.0f);
        EXPECT_EQ(MaskShown(), c.key != nullptr);
        EXPECT_EQ(Tip(), c.tip);
        if (c.key != nullptr) {
            EXPECT_EQ(Prefs::GetInt(c.key), 1);
            EXPECT_EQ(guiding, (std::vector<std::pair<bool, bool>>{{true, false}}));
        } else {
            EXPECT_TRUE(guiding.empty());
        }
    }
}

// Caries on 42 opens a step when it stands alone, but here Plaque was added first. Three seconds
// is past the opening wait, so a clear mask means the step was refused, not delayed.
TEST_F(GuideMrgTest, OnlyATeethsFirstIssueCounts) {
    AddTooth(42, {ToothIssueDefinition::Plaque, ToothIssueDefinition::Caries});
    PlayUpTo(ToothIssueDefinition::Caries);
    harness.StepSeconds(3.0f);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Prefs::GetInt(GuideMrg::key_2), 0);
}

TEST_F(GuideMrgTest, TheHoleSitsOverTheToothAndTheTapThroughItReleasesTheLocks) {
    Tooth& tooth = AddTooth(42, {ToothIssueDefinition::Caries});
    PlayUpTo(ToothIssueDefinition::Caries);
    harness.StepSeconds(2.5f);
    ASSERT_TRUE(MaskShown());
    // Lower half of the screen: the anchor is lifted 0.8 above the tooth, and the hole is centred on it.
    const Vector3 tip = tooth.gameObject().transform().position() + Vector3(0, 0.8f, 0);
    const Vector3 seen = Camera::main()->WorldToScreenPoint(tip);
    const MaskImage& mask = *guide->maskImage;
    EXPECT_FALSE(mask.IsRaycastLocationValid({seen.x, seen.y}, nullptr));
    const Vector2 size = guide->HoleSize(GuideType::task_2);
    // The hole reaches half its size from the centre, so a full width or height away is outside
    // it.
    EXPECT_TRUE(mask.IsRaycastLocationValid({seen.x + size.x, seen.y}, nullptr));
    EXPECT_TRUE(mask.IsRaycastLocationValid({seen.x, seen.y + size.y}, nullptr));

    // A tap outside the hole lands on the overlay and changes nothing.
    harness.input().Press({seen.x + size.x, seen.y});
    harness.input().Release();
    harness.Step(2);
    EXPECT_TRUE(MaskShown());
    harness.input().Press({seen.x, seen.y});
    harness.input().Release();
    harness.Step(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Tip(), "");
    EXPECT_EQ(guiding, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
}

TEST_F(GuideMrgTest, TheDeadToothIsWalkedThroughMoveThenPullThenPlant) {
    AddTooth(23, {ToothIssueDefinition::Decay}, {0.5f, 1.0f, 0});
    PlayUpTo(ToothIssueDefinition::Decay);
    harness.StepSeconds(2.5f);
    EXPECT_EQ(Tip(), "将工具移至坏牙");
    EXPECT_TRUE(Active(guide->ani_right_up));
    guide->ClickToStart();

    // raise is a plain function pointer, which the lambdas convert to because they capture
    // nothing; pointer selects the member of the guide that holds the step's gesture.
    struct Step {
        void (*raise)();
        const char* tip;
        Ref<GameObject> GuideMrg::*pointer;
        const char* key;
    } steps[] = {
        {[] { DeadTooth::PullStart.Raise(23); }, "向下滑动拔掉坏牙", &GuideMrg::ani_down, GuideMrg::key_3_1},
        {[] { DeadTooth::Replaced.Raise(23); }, "往上滑动种牙", &GuideMrg::ani_up, GuideMrg::key_3_2},
    };
    for (const Step& step : steps) {
        guiding.clear();
        step.raise();
        // The gestures show at once, with the camera held still.
        EXPECT_EQ(Tip(), step.tip);
        EXPECT_TRUE(Active(guide->*step.pointer));
        EXPECT_EQ(Prefs::GetInt(step.key), 1);
        EXPECT_EQ(guiding, (std::vector<std::pair<bool, bool>>{{true, true}}));
        guide->ClickToStart();
        EXPECT_FALSE(Active(guide->*step.pointer));
    }
}

// The tap through the move step's hole lands on the tooth too, and the pull it starts opens the next step
// within the same frame: that step keeps a hole of its own once the frame is over, or nothing is left to
// tap and the stage is held for good.
TEST_F(GuideMrgTest, APullStartedByTheTapThroughTheMoveStepStillGetsItsHole) {
    AddTooth(23, {ToothIssueDefinition::Decay}, {0.5f, 1.0f, 0});
    PlayUpTo(ToothIssueDefinition::Decay);
    harness.StepSeconds(2.5f);
    ASSERT_NE(guide->maskImage->holeRect(), nullptr);
    // No frame runs between the tap and the pull, so one step closes and the next opens in the
    // same frame. The Step after them ends that frame, and the hole is then read again because the
    // first one belonged to the move step.
    guide->ClickToStart();
    DeadTooth::PullStart.Raise(23);
    harness.Step();
    EXPECT_EQ(Tip(), "向下滑动拔掉坏牙");
    const RectTransform* hole = guide->maskImage->holeRect();
    ASSERT_NE(hole, nullptr) << "the pull step was left without a hole";
    EXPECT_TRUE(hole->gameObject().activeInHierarchy());
    EXPECT_TRUE(MaskShown());
}

TEST_F(GuideMrgTest, LaterStepsWaitForTheCameraToSettle) {
    AddTooth(42, {ToothIssueDefinition::Caries});
    AddTooth(22, {ToothIssueDefinition::GoldenGrill});
    PlayUpTo(ToothIssueDefinition::Caries);
    harness.StepSeconds(2.5f);
    guide->ClickToStart();
    guiding.clear();
    // A second step in the same stage is not timed. It raises WaitAniStop and reports guiding at
    // once, but darkens the screen when CameraController::OnWaitingStop arrives, however long that
    // takes.
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::GoldenGrill, ToothIssueDefinition::Caries, 1);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(guiding, (std::vector<std::pair<bool, bool>>{{true, false}}));
    harness.StepSeconds(3.0f);
    EXPECT_FALSE(MaskShown());
    CameraController::OnWaitingStop.Raise();
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Tip(), "给蓝色牙齿贴上金片");
}

TEST_F(GuideMrgTest, AStepShownOnceStaysShownForTheNextGuideUntilItsKeyIsCleared) {
    AddTooth(42, {ToothIssueDefinition::Caries});
    PlayUpTo(ToothIssueDefinition::Caries);
    harness.StepSeconds(2.5f);
    ASSERT_TRUE(MaskShown());
    StagesController::StageFinished.Raise(stage, true, false);
    EXPECT_FALSE(MaskShown());

    // The teeth stay in the scene and are announced again to each new guide. With the key kept
    // from the first showing the mask stays clear; with the key deleted the step comes back.
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "keys cleared" : "keys kept");
        if (cleared) Prefs::DeleteKey(GuideMrg::key_2);
        Destroy(guide->gameObject());
        harness.Step();
        guide = &MakeGuide();
        PlayUpTo(ToothIssueDefinition::Caries);
        harness.StepSeconds(2.5f);
        EXPECT_EQ(MaskShown(), cleared);
        StagesController::StageFinished.Raise(stage, true, false);
    }
}

TEST_F(GuideMrgTest, AStepChosenBeforeTheStageStartsWaitsForTheStart) {
    AddTooth(42, {ToothIssueDefinition::Caries});
    // Raised by hand, because PlayUpTo would start the stage before the cleaning stage changes.
    TeethController::OnToothGenerate.Raise(teeth);
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Caries, ToothIssueDefinition::None, 1);
    harness.StepSeconds(3.0f);
    EXPECT_FALSE(MaskShown());
    StagesController::StageStarted.Raise(stage, nullptr);
    harness.StepSeconds(2.5f);
    EXPECT_TRUE(MaskShown());
}

TEST_F(GuideMrgTest, TheGreetingShowsAtTheFirstStageOnlyAndGoesAtTheFirstTouch) {
    GameObject& root = UiLayout::Stretch(canvasObject, "GuideUI").gameObject();
    GameObject& panel = UiLayout::Element(root, "Panel", {0.5f, 0.5f}, {}, {100, 100}).gameObject();
    panel.SetActive(false);
    auto& greeting = root.AddComponent<GuideUI>();
    greeting.panel = &panel;
    harness.Step();
    // Stage 3 comes first, so the greeting has to stay hidden there and then appear for stage 0.
    for (int started : {3, 0}) {
        StagesController::StageStarted.Raise(started, nullptr);
        harness.Step();
        EXPECT_EQ(greeting.visible(), started == 0) << started;
    }
    // A press with no release, and aimed at nothing in particular, is enough to dismiss the
    // greeting.
    harness.input().Press({100, 100});
    harness.Step();
    EXPECT_FALSE(greeting.visible());
}

}  // namespace
