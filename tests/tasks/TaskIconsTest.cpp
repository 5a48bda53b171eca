/*
 * Plays the task row through the static events that drive it, then reads back sprites, ticks,
 * counters, caption, frame and particles. Most tests call Start, which announces the stage and
 * then its list of kinds, and go on to raise CleaningStageChanged with the new kind, the one just
 * left and the number to fix. The kind just left decides the ticks; the new one decides counter,
 * caption and current icon. Some effects come at once and others after a delay, so the tests step
 * the harness to either side of the expected moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flow/StagesController.h"
#include "game/ToothIssueDefinition.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "tasks/TaskAnimationController.h"
#include "tasks/TaskDescriptionLabelController.h"
#include "tasks/TaskIconBackgroundController.h"
#include "tasks/TaskIconController.h"
#include "tasks/TaskIconFinished.h"
#include "tasks/TaskNumberController.h"
#include "tasks/TaskShineParticles.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"

namespace {

using Issue = ToothIssueDefinition;

// Three slots, each with its icon, halo, tick and counter, plus the current-task icon, the caption, the
// row's frame and its shine, all driven by the teeth's events as in play.
class TaskIconsTest : public ::testing::Test {
protected:
    // Pointers to one slot's components, which belong to the scene. `count` is the text on the
    // child of the counter's object, where the remaining number is shown.
    struct Slot {
        TaskIconController* icon = nullptr;
        TaskIconBackgroundController* halo = nullptr;
        TaskIconFinished* tick = nullptr;
        TaskNumberController* counter = nullptr;
        Text* count = nullptr;
    };

    TaskIconsTest() {
        // The scope stays open for the whole constructor, so components are added and their orders
        // and sprites assigned inside it, before a test raises its first event.
        ConstructionScope construction(scene);
        for (int order = 0; order < 3; ++order) {
            Slot& slot = slots[order];
            slot.icon = &Icon("Icon" + std::to_string(order), order);
            slot.halo = &scene.CreateGameObject("Glow").AddComponent<TaskIconBackgroundController>();
            slot.halo->taskOrder = order;
            GameObject& tick = scene.CreateGameObject("Tick");
            tick.AddComponent<Image>();
            slot.tick = &tick.AddComponent<TaskIconFinished>();
            slot.tick->taskOrder = order;
            GameObject& counter = scene.CreateGameObject("Count");
            // The label hangs under the counter's object and exists before the
            // TaskNumberController is added.
            slot.count = &scene.CreateGameObject("Label", &counter.transform()).AddComponent<Text>();
            slot.counter = &counter.AddComponent<TaskNumberController>();
            slot.counter->taskOrder = order;
        }
        // Order -1 stands for no slot: this icon follows the task in progress, where orders 0 to 2
        // show a fixed entry of the level's list.
        current = &Icon("CurrentIcon", -1);
        caption = &scene.CreateGameObject("Caption").AddComponent<Text>();
        caption->gameObject().AddComponent<TaskDescriptionLabelController>();
        GameObject& row = scene.CreateGameObject("Row");
        frame = &row.AddComponent<Animator>();
        frame->SetController(FrameController());
        row.AddComponent<TaskAnimationController>();
        shine = &row.AddComponent<ParticleSystem>();
        // With play on awake off, isEmitting() stays false until something starts the system,
        // which is what the engraving test relies on.
        shine->main.playOnAwake = false;
        shine->useAutoRandomSeed = false;
        row.AddComponent<TaskShineParticles>();
    }

    TaskIconController& Icon(const std::string& name, int order) {
        GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<Image>();
        auto& icon = object.AddComponent<TaskIconController>();
        icon.levelTaskOrder = order;
        icon.plaqueSprite = &plaque;
        icon.cariesSprite = &caries;
        icon.decaySprite = &decay;
        icon.engravingSprite = &gems;
        return icon;
    }
    static std::shared_ptr<const AnimatorController> FrameController() {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{TaskAnimationController::showingParameter, AnimatorParameterType::Bool}};
        // One state and no transitions are enough, because Showing() reads the bool parameter
        // itself and not the state the animator is in.
        c->states = {{"idle", 1, true, 1, {}}};
        return c;
    }
    // Dereferences without a check, so pass only a component whose object was given an Image.
    static const Image& ImageOf(const Component& component) { return *component.GetComponent<Image>(); }
    bool Showing() const { return frame->GetBool(TaskAnimationController::showingParameter); }
    std::vector<bool> Ticks() const {
        std::vector<bool> ticks;
        for (const Slot& slot : slots) ticks.push_back(slot.tick->tickShown());
        return ticks;
    }
    // Counts the log texts equal to this exact line. The log is shared by all cases run within one
    // test, so compare with a count taken beforehand instead of with zero.
    size_t AdsRequested() const {
        const auto texts = harness.log().texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), std::string("准备打开插屏")));
    }
    // No tooth is passed, so the listeners have to work from the kind alone.
    void Fixed(Issue issue) { Tooth::IssueFixed.Raise(nullptr, issue); }
    void Start(int stage, std::vector<Issue> issues) {
        StagesController::StageStarted.Raise(stage, nullptr);
        // The list is kept in the fixture, so it stays valid after Raise returns and until the
        // next Start replaces it.
        levelIssues = std::move(issues);
        TeethController::DefinedLevelIssues.Raise(levelIssues);
    }

    // The icons hold pointers to these sprites. Declared before the harness, they are destroyed
    // after it, and so outlive the scene's components.
    Sprite plaque{"plaque"}, caries{"caries"}, decay{"decay"}, gems{"gems"};
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Slot slots[3];
    TaskIconController* current = nullptr;
    Text* caption = nullptr;
    Animator* frame = nullptr;
    ParticleSystem* shine = nullptr;
    std::vector<Issue> levelIssues;
};

// A tick comes from the second argument, the kind just left: a change from None ticks nothing, and
// leaving Plaque ticks slot 0. Slot 2 has no entry in a list of two, so its icon is disabled and
// it stays without a tick even when the sequence ends with None.
TEST_F(TaskIconsTest, ALevelWithTwoKindsShowsTwoIconsAndNeverTicksTheThirdSlot) {
    Start(1, {Issue::Plaque, Issue::Caries});
    EXPECT_EQ(ImageOf(*slots[0].icon).sprite(), &plaque);
    EXPECT_EQ(ImageOf(*slots[1].icon).sprite(), &caries);
    EXPECT_FALSE(ImageOf(*slots[2].icon).enabled());

    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
    TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 1);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Caries, 0);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false}));
    // The next stage starts with no tick.
    Start(2, {Issue::Plaque});
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 2);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
}

TEST_F(TaskIconsTest, TheFirstTaskOpensWithItsIconCounterFrameAndACaptionASecondLater) {
    Start(1, {Issue::Plaque, Issue::Caries});
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    EXPECT_EQ(ImageOf(*current).sprite(), &plaque);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(slots[0].counter->gameObject().activeSelf());
    EXPECT_FALSE(slots[1].counter->gameObject().activeSelf());
    EXPECT_EQ(slots[0].count->text(), "x3");
    EXPECT_EQ(caption->text(), "");
    // 0.9 s, then 0.9 + 0.2 = 1.1 s: the two checks enclose the caption's delay of one second.
    // Moving either step across that mark would make the test fail or prove nothing.
    harness.StepSeconds(0.9f);
    EXPECT_EQ(caption->text(), "");
    harness.StepSeconds(0.2f);
    EXPECT_EQ(caption->text(), "Clean Plaque");
    // The halo of the task in progress swells; the others stay as they are.
    harness.StepSeconds(3);
    EXPECT_GT(slots[0].halo->transform().localScale().x, 2.1f);
    EXPECT_FLOAT_EQ(slots[1].halo->transform().localScale().x, 1);
}

// The counter heeds only fixes of its own task's kind, so the Caries fix leaves "x3". Three plaque
// fixes then take the amount 3, 2, 1, 0 while the text goes "x3", "x2", "x1" and stays there: zero
// is held in amount() but not written to the label.
TEST_F(TaskIconsTest, EachFixCountsTheTaskDownAndTheLastLeavesItsText) {
    Start(1, {Issue::Plaque, Issue::Caries});
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    Fixed(Issue::Caries);
    EXPECT_EQ(slots[0].count->text(), "x3");
    Fixed(Issue::Plaque);
    EXPECT_EQ(slots[0].count->text(), "x2");
    Fixed(Issue::Plaque);
    EXPECT_EQ(slots[0].count->text(), "x1");
    Fixed(Issue::Plaque);
    EXPECT_EQ(slots[0].count->text(), "x1");
    EXPECT_EQ(slots[0].counter->amount(), 0);
    // The next task hands the counting to its own slot.
    TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 2);
    EXPECT_FALSE(slots[0].counter->gameObject().activeSelf());
    EXPECT_TRUE(slots[1].counter->gameObject().activeSelf());
    EXPECT_EQ(slots[1].count->text(), "x2");
}

// A change between two tasks has two steps. The frame hides at once with the old sprite still on
// the current icon; by 0.55 s the sprite has been swapped and the frame shows again. A change to
// None only hides it, as no task follows.
TEST_F(TaskIconsTest, BetweenTasksTheFrameHidesAndTheCurrentIconChangesHalfASecondLater) {
    Start(1, {Issue::Plaque, Issue::Decay});
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
    TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::Plaque, 1);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(ImageOf(*current).sprite(), &plaque);
    harness.StepSeconds(0.55f);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(ImageOf(*current).sprite(), &decay);
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Decay, 0);
    EXPECT_FALSE(Showing());
}

// The amount 4 is raised for the engravings but shown nowhere: slot 0 loses its counter because
// its task is over, and slot 1 gets none because of its kind. The particles run just as long as
// the engraving task does.
TEST_F(TaskIconsTest, AnEngravingTaskHasNoCounterButSparkles) {
    Start(1, {Issue::Plaque, Issue::Engravings});
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
    EXPECT_FALSE(shine->isEmitting());
    TeethController::CleaningStageChanged.Raise(Issue::Engravings, Issue::Plaque, 4);
    EXPECT_FALSE(slots[0].counter->gameObject().activeSelf());
    EXPECT_FALSE(slots[1].counter->gameObject().activeSelf());
    EXPECT_TRUE(shine->isEmitting());
    harness.StepSeconds(1.1f);
    EXPECT_EQ(caption->text(), "Pimp them up!");
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Engravings, 0);
    EXPECT_FALSE(shine->isEmitting());
}

// With three tasks there are two changes that lead to another task, so stage 6 asks for two
// interstitials; the final change to None asks for none. Stage 5 is the last one without them.
TEST_F(TaskIconsTest, FromTheSixthStageEachFinishedTaskButTheLastBringsAnInterstitial) {
    struct Case {
        int stage;
        size_t ads;
    } cases[] = {{5, 0}, {6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const size_t before = AdsRequested();
        Start(c.stage, {Issue::Plaque, Issue::Caries, Issue::Decay});
        TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 2);
        TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 1);
        harness.StepSeconds(1.5f);
        // The request lags the change: nothing has been logged after 1.5 s, and the first request
        // is there after 1.7 s.
        EXPECT_EQ(AdsRequested(), before);
        harness.StepSeconds(0.2f);
        EXPECT_EQ(AdsRequested(), before + (c.ads > 0 ? 1 : 0));
        // The last two changes are raised with no time between them, so the request due for Caries
        // must survive the sequence ending right behind it. After 2 s the total is before + 2.
        TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::Caries, 1);
        TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Decay, 0);
        harness.StepSeconds(2);
        EXPECT_EQ(AdsRequested(), before + c.ads);
    }
}

// The table asks CaptionFor directly, with no event and no delay. Kinds without a caption give an
// empty string, which is also the answer for None.
TEST_F(TaskIconsTest, CaptionsFollowTheKindAndGrindingAndSuctionHaveNone) {
    const auto& label = *caption->GetComponent<TaskDescriptionLabelController>();
    const std::pair<Issue, const char*> table[] = {
        {Issue::Plaque, "Clean Plaque"},      {Issue::Caries, "Fill Cavities"},
        {Issue::Decay, "Pull Decayed Teeth"}, {Issue::GoldenGrill, "Make them shiny!"},
        {Issue::Braces, "Attach Braces"},     {Issue::Engravings, "Pimp them up!"},
        {Issue::ShapeChange, "Shave them!"},  {Issue::Destruction, ""},
        {Issue::SuckWater, ""},               {Issue::None, ""},
    };
    for (const auto& [issue, text] : table) EXPECT_EQ(label.CaptionFor(issue), text) << EnumName(issue);
    // A stage's start clears the caption at once.
    TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::None, 1);
    harness.StepSeconds(1.1f);
    EXPECT_EQ(caption->text(), "Fill Cavities");
    // No step follows this event, so the clearing cannot depend on a later frame.
    StagesController::StageStarted.Raise(2, nullptr);
    EXPECT_EQ(caption->text(), "");
}

}  // namespace
