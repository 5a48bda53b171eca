/*
 * Checks how the gold controller turns game events into balance changes: repair incomes, the stage
 * total, the studio bonus, the rewarded multiply and spending on skins. The tests raise the static
 * events of the treatments, stages and shop, then compare the journal's ordered entries, the live
 * balance and the "Gold" value in Prefs with what is expected. Launch discards the start-up
 * announcement, so tests about start-up use Create and step by hand. Prefs must be filled before
 * either call, because the controller reads its balance when it starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "economy/GoldFixture.h"
#include "economy/SkinsController.h"
#include "economy/StudioUpgradesController.h"
#include "monetization/DoubleGoldButton.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/engraving/EngraveController.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/plaque/Decay.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/water/Water.h"

namespace {

using Entries = std::vector<std::string>;

class GoldControllerTest : public GoldFixture {};

// --- start-up and the stored balance ---

TEST_F(GoldControllerTest, FreshInstallStartsAtZeroAndAnnouncesItOnceBeforeTheFirstFrame) {
    GoldController& controller = Create();
    EXPECT_TRUE(journal.entries.empty());
    // Three frames rather than one, so an announcement repeated per frame would show up as extra
    // entries.
    harness.Step(3);
    EXPECT_EQ(journal.entries, Entries{"changed 0"});
    EXPECT_EQ(controller.goldAmount(), 0);
}

TEST_F(GoldControllerTest, TheStoredBalanceIsReadBackAtStart) {
    Prefs::SetInt("Gold", 250);
    Create();
    harness.Step();
    EXPECT_EQ(journal.entries, Entries{"changed 250"});
    EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 250);
}

TEST_F(GoldControllerTest, AStoredBalanceThatIsNotANumberIsReportedAndTheBalanceStartsAtZero) {
    Prefs::SetString("Gold", "lots");
    GoldController& controller = Create();
    harness.Step();
    EXPECT_TRUE(harness.log().Contains(
        "GoldController: the stored \"Gold\" is not a whole number; the balance starts at 0"));
    EXPECT_EQ(controller.goldAmount(), 0);
    // One payment of 3 shows that the controller still works after the bad value and that its next
    // store replaces the text with a number.
    Decay::Removed.Raise();
    EXPECT_EQ(Prefs::GetInt("Gold", -1), 3);
}

// --- incomes ---

struct IncomeCase {
    // Also becomes the test's name through the generator below, so it must be unique and hold
    // nothing but letters, digits and underscores.
    const char* event;
    std::function<void()> raise;
    int amount;  // the fixture's income for it
};

void PrintTo(const IncomeCase& c, std::ostream* os) {
    *os << c.event;
}

class IncomeTest : public GoldFixture, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(IncomeTest, PaysItsOwnIncomeWithALabelFirstThenTheNewBalanceAndStoresIt) {
    // A starting balance above zero tells the payment apart from the new balance: an income of 3
    // gives "label 3" and then "changed 103".
    Prefs::SetInt("Gold", 100);
    GoldController& controller = Launch();
    StartStage();
    GetParam().raise();
    const int amount = GetParam().amount;
    EXPECT_EQ(journal.entries,
              (Entries{"label " + std::to_string(amount), "changed " + std::to_string(100 + amount)}));
    // The stored 100 is not part of the stage gold, which counts from the stage's start.
    EXPECT_EQ(controller.goldCollectedInThisStage(), amount);
    EXPECT_EQ(Prefs::GetInt("Gold", -1), 100 + amount);
}

// The amounts all differ, so an event wired to another treatment's income fails its case.
// Engraving, with the fixture's 10, is left to the suite below because its payment also depends on
// accuracy.
INSTANTIATE_TEST_SUITE_P(
    EveryTreatment, IncomeTest,
    ::testing::Values(IncomeCase{"DecayRemoved", [] { Decay::Removed.Raise(); }, 3},
                      IncomeCase{"HoleRemoved", [] { Hole::Removed.Raise(); }, 4},
                      IncomeCase{"DeadToothPulled", [] { DeadTooth::Pulled.Raise(); }, 5},
                      IncomeCase{"DeadToothRemoved", [] { DeadTooth::Removed.Raise(); }, 6},
                      IncomeCase{"BracesAttached", [] { Braces::Attached.Raise(); }, 7},
                      IncomeCase{"GoldenGrillsRemoved", [] { GoldenGrills::Removed.Raise(); }, 8},
                      IncomeCase{"SharpeningRemoved", [] { Sharpening::Removed.Raise(); }, 9},
                      IncomeCase{"DestructionRemoved", [] { Destruction::Removed.Raise(); }, 11},
                      IncomeCase{"WaterRemoved", [] { Water::Removed.Raise(); }, 12}),
    [](const auto& info) { return std::string(info.param.event); });

struct EngravingCase {
    const char* name;
    int income;
    float accuracy;
    int paid;
};

void PrintTo(const EngravingCase& c, std::ostream* os) {
    *os << c.name;
}

class EngravingIncomeTest : public GoldFixture, public ::testing::WithParamInterface<EngravingCase> {};

TEST_P(EngravingIncomeTest, PaysTheIncomeScaledByTheAccuracyTruncatedEvenWhenThatIsZero) {
    const EngravingCase c = GetParam();
    config.toothEngravedIncome = c.income;
    Launch();
    // The accuracy is clamped to 0..1 and the product is cut to a whole number: 10 x 0.55 = 5.5
    // pays 5, 1 x 0.99 pays 0, and 1.5 counts as 1. A payment of 0 still raises both the label and
    // the change.
    EngraveController::TotalAccuracyChanged.Raise(c.accuracy);
    EXPECT_EQ(journal.entries,
              (Entries{"label " + std::to_string(c.paid), "changed " + std::to_string(c.paid)}));
}

INSTANTIATE_TEST_SUITE_P(Accuracies, EngravingIncomeTest,
                         ::testing::Values(EngravingCase{"AlmostPerfectPaysNothing", 1, 0.99f, 0},
                                           EngravingCase{"PerfectPaysTheIncome", 1, 1.0f, 1},
                                           EngravingCase{"HalfOfTenPaysFive", 10, 0.55f, 5},
                                           EngravingCase{"AboveOneIsClamped", 10, 1.5f, 10},
                                           EngravingCase{"BelowZeroIsClamped", 10, -0.3f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldControllerTest, WithoutARecordRepairsPayNothingAndTheGapIsReported) {
    // Empties the container that the scene already holds, so the controller comes up without a
    // gold record.
    container.Clear();
    GoldController& controller = Launch();
    Decay::Removed.Raise();
    EngraveController::TotalAccuracyChanged.Raise(1.0f);
    // A missing record differs from an income of zero: neither a label nor a change is raised.
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(controller.goldAmount(), 0);
    EXPECT_TRUE(harness.log().Contains("GoldController: no GoldConfig bound; repaired issues pay nothing"));
}

TEST_F(GoldControllerTest, ANegativeAmountIsRefusedWithAMessage) {
    config.plaqueRemovedIncome = -4;
    GoldController& controller = Launch();
    Decay::Removed.Raise();
    // The refusal comes before anything is raised, so no label appears for gold that was not paid.
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(controller.goldAmount(), 0);
    EXPECT_TRUE(harness.log().Contains("GoldController: cannot pay a negative amount of gold (-4)"));
}

TEST_F(GoldControllerTest, ABalanceAtTheTopOfTheRangeStaysThereInsteadOfWrapping) {
    // One below the top, so the income of 4 would pass INT_MAX by 3. Signed overflow is undefined
    // in C++, so the sum has to be limited before it is made.
    Prefs::SetInt("Gold", INT_MAX - 1);
    GoldController& controller = Launch();
    Hole::Removed.Raise();
    EXPECT_EQ(controller.goldAmount(), INT_MAX);
    EXPECT_EQ(Prefs::GetInt("Gold", 0), INT_MAX);
}

TEST_F(GoldControllerTest, NothingIsPaidOnceTheControllerIsGone) {
    GoldController& controller = Launch();
    Destroy(controller.gameObject());
    // Gives the destruction a frame to take effect before the events are raised.
    harness.Step();
    // These events are static and outlive the controller; a subscription left behind would run its
    // handler on a destroyed object.
    Decay::Removed.Raise();
    DoubleGoldButton::MultiplyGoldRequested.Raise();
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(GoldController::Instance(), nullptr);
}

// --- the stage gold ---

struct FinishCase {
    const char* name;
    bool success;
    bool skipped;
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

class StageFinishTest : public GoldFixture, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(StageFinishTest, DefinesTheGoldEarnedSinceTheStageStartedWithoutABonusWhileTheFeatureIsOff) {
    GoldController& controller = Launch();
    Decay::Removed.Raise();  // before the start: the previous stage's
    StartStage();
    Hole::Removed.Raise();
    Braces::Attached.Raise();
    // Drops the labels and changes of the three payments, leaving just what the finish itself
    // raises.
    journal.entries.clear();
    StagesController::StageFinished.Raise(0, GetParam().success, GetParam().skipped);
    // The stage gold is 4 + 7 = 11. The 3 paid before the start is missing here but present in the
    // balance, 3 + 11 = 14. The three outcomes give the same result, so neither success nor
    // skipping affects it.
    EXPECT_EQ(journal.entries, Entries{"stage 11"});
    EXPECT_EQ(controller.goldAmount(), 14);
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, StageFinishTest,
                         ::testing::Values(FinishCase{"Success", true, false},
                                           FinishCase{"Skipped", true, true},
                                           FinishCase{"Failure", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BonusCase {
    const char* name;
    float perLevel;
    int level;
    int stageGold;  // in plaque incomes of 1
    int bonus;
    // Written as the journal prints it, with two decimals, so the float is compared as text.
    const char* multiplier;
};

void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << c.name;
}

class StudioBonusTest : public GoldFixture, public ::testing::WithParamInterface<BonusCase> {};

// The bonus is the studio's share on top of the stage gold: (multiplier - 1) x stage gold, rounded down.
TEST_P(StudioBonusTest, PaysTheStudioShareAsIncomeBeforeDefiningTheStageGold) {
    const BonusCase c = GetParam();
    // The fixture leaves this feature off, and without it the finish raises nothing but the stage
    // gold.
    SetStudioBonus(true);
    config.plaqueRemovedIncome = 1;
    config.upgradePerLevelGoldMultiplier = c.perLevel;
    GoldController& controller = Launch();
    // The controller learns the level from this event, so it has to arrive before the finish. The
    // multiplier is 1 + perLevel x level: 0.1 at level 3 gives 1.30.
    StudioUpgradesController::StudioLevelChanged.Raise(c.level);
    StartStage();
    for (int i = 0; i < c.stageGold; ++i) Decay::Removed.Raise();
    journal.entries.clear();
    // Finished as a failure, which shows that the bonus does not depend on success.
    StagesController::StageFinished.Raise(0, false, false);
    const std::string total = std::to_string(c.stageGold + c.bonus);
    // The order is part of the rule: the bonus is paid like an income first, so the stage gold
    // that follows already includes it. For a stage gold of 7 at 1.30 the share is 2.1, so 2 is
    // paid and the last entry is "stage 9".
    EXPECT_EQ(journal.entries,
              (Entries{"label " + std::to_string(c.bonus), "changed " + total,
                       "bonus " + std::to_string(c.bonus) + " " + c.multiplier, "stage " + total}));
    EXPECT_EQ(controller.goldAmount(), c.stageGold + c.bonus);
    EXPECT_EQ(Prefs::GetInt("Gold", -1), c.stageGold + c.bonus);
}

// A bonus of 0 still raises all four entries. In the 0.7 case the exact product of the float and
// 10 lies just under 7, so cutting it off without care for float error would pay 6.
INSTANTIATE_TEST_SUITE_P(Levels, StudioBonusTest,
                         ::testing::Values(BonusCase{"LevelZeroAddsNothing", 0.1f, 0, 10, 0, "1.00"},
                                           BonusCase{"LevelThreeAddsThirtyPercent", 0.1f, 3, 10, 3, "1.30"},
                                           BonusCase{"RoundsDown", 0.1f, 3, 7, 2, "1.30"},
                                           // 0.7 is a little less than 0.7 as a float.
                                           BonusCase{"SeventyPercentOfTenIsSeven", 0.7f, 1, 10, 7, "1.70"},
                                           BonusCase{"EmptyStageEarnsNoBonus", 0.1f, 5, 0, 0, "1.50"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the rewarded multiply ---

struct MultiplyCase {
    const char* name;
    bool bonusStage;
    // The extra is the factor less one, times 7, since the stage gold itself is already paid: 7 x
    // 2 = 14 on a normal stage and 7 x 4 = 28 on a bonus stage.
    int extra;  // for a stage gold of 3 + 4
};

void PrintTo(const MultiplyCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiplyTest : public GoldFixture, public ::testing::WithParamInterface<MultiplyCase> {};

TEST_P(MultiplyTest, PaysTheExtraWithoutALabelThenReportsItAndASecondMultiplyPaysNothing) {
    const MultiplyCase c = GetParam();
    Prefs::SetInt("Gold", 50);
    GoldController& controller = Launch();
    // The spawn carries the bonus flag that later picks the factor, so it has to come before the
    // multiply request.
    SpawnStage(c.bonusStage);
    StartStage();
    Decay::Removed.Raise();
    Hole::Removed.Raise();
    StagesController::StageFinished.Raise(0, true, false);
    journal.entries.clear();

    DoubleGoldButton::MultiplyGoldRequested.Raise();
    // 57 is the stored 50 plus the incomes 3 and 4.
    const int balance = 57 + c.extra;
    EXPECT_EQ(journal.entries,
              (Entries{"changed " + std::to_string(balance), "doubled " + std::to_string(c.extra)}));
    EXPECT_EQ(Prefs::GetInt("Gold", -1), balance);
    // The multiply uses up the stage gold. That is what makes a second request worthless, as there
    // is nothing left to multiply.
    EXPECT_EQ(controller.goldCollectedInThisStage(), 0);

    journal.entries.clear();
    DoubleGoldButton::MultiplyGoldRequested.Raise();
    // The second request is still answered with both events, at an unchanged balance and an extra
    // of 0, so listeners waiting for a reply get one.
    EXPECT_EQ(journal.entries, (Entries{"changed " + std::to_string(balance), "doubled 0"}));
}

INSTANTIATE_TEST_SUITE_P(Stages, MultiplyTest,
                         ::testing::Values(MultiplyCase{"NormalStageTriplesInAll", false, 14},
                                           MultiplyCase{"BonusStageQuintuplesInAll", true, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldControllerTest, TheNextSpawnDecidesWhetherTheStageIsABonusStage) {
    GoldController& controller = Launch();
    SpawnStage(true);
    EXPECT_TRUE(controller.isBonusLevel());
    // The flag is taken anew from the latest spawn; if it stuck, a normal stage after a bonus
    // stage would pay five times its gold.
    SpawnStage(false);
    EXPECT_FALSE(controller.isBonusLevel());
}

// --- spending ---

TEST_F(GoldControllerTest, ASkinBoughtForGoldTakesItsCostFromTheBalanceButNotFromTheStageGold) {
    Prefs::SetInt("Gold", 150);
    GoldController& controller = Launch();
    StartStage();
    Decay::Removed.Raise();
    journal.entries.clear();
    SkinsController::SkinUnlocked.Raise(SkinType::Tooth, 3, 100);
    // 150 + 3 - 100 = 53. The stage gold stays at 3, so buying a skin during a stage does not
    // shrink the reward shown at its end.
    EXPECT_EQ(journal.entries, Entries{"changed 53"});
    EXPECT_EQ(Prefs::GetInt("Gold", -1), 53);
    EXPECT_EQ(controller.goldCollectedInThisStage(), 3);
}

TEST_F(GoldControllerTest, ASkinForAnAdCostsNothingAndTouchesNothing) {
    Prefs::SetInt("Gold", 150);
    GoldController& controller = Launch();
    SkinsController::SkinUnlocked.Raise(SkinType::Gem, 8, 0);
    // A cost of 0 is no spending at all: not even a "changed" entry with the same balance is
    // raised.
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(controller.goldAmount(), 150);
}

TEST_F(GoldControllerTest, ASpendingTheBalanceDoesNotCoverIsRefusedWithAWarning) {
    Prefs::SetInt("Gold", 50);
    GoldController& controller = Launch();
    SkinsController::SkinUnlocked.Raise(SkinType::Chair, 2, 100);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(controller.goldAmount(), 50);
    EXPECT_EQ(Prefs::GetInt("Gold", -1), 50);
    EXPECT_TRUE(
        harness.log().Contains("GoldController: cannot spend 100 gold with a balance of 50; nothing spent"));
    // A cost equal to the balance is allowed, and the result tells the caller that the gold was
    // taken.
    EXPECT_TRUE(controller.SpendGold(50));
    EXPECT_EQ(controller.goldAmount(), 0);
}

// --- direct reference and debug ---

TEST_F(GoldControllerTest, InstanceIsTheSceneControllerAndWithoutOneTheBalanceReadsZero) {
    // Before a controller exists the static balance getter has to cope with a null Instance, and
    // it reports 0.
    EXPECT_EQ(GoldController::Instance(), nullptr);
    EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 0);
    Prefs::SetInt("Gold", 40);
    GoldController& controller = Launch();
    EXPECT_EQ(GoldController::Instance(), &controller);
    EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 40);
}

TEST_F(GoldControllerTest, MakeMeRichWritesAFortuneForTheNextStartOnly) {
    Prefs::SetInt("Gold", 40);
    GoldController& controller = Launch();
    controller.MakeMeRich();
    EXPECT_EQ(Prefs::GetInt("Gold", 0), 1000000);
    // The fortune goes to Prefs alone. The running controller keeps its 40 and announces nothing;
    // the new amount counts once a controller reads "Gold" at start.
    EXPECT_EQ(controller.goldAmount(), 40);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(GoldControllerTest, TheDebugSetterStoresAndAnnouncesEvenANegativeBalance) {
    GoldController& controller = Launch();
    // Unlike a payment, the setter takes a negative amount, and it raises the change without a
    // floating label.
    controller.SetGoldAmount(-20);
    EXPECT_EQ(journal.entries, Entries{"changed -20"});
    EXPECT_EQ(Prefs::GetInt("Gold", 0), -20);
}

}  // namespace
