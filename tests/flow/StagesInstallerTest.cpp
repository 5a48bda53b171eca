/*
 * Tests how StagesInstaller picks a stage list and how it builds the combined mapping from its
 * funnel string. Tables pair each force switch and each feature flag with its list; a test turns
 * some on and compares the address SelectStages returns. The row order of the tables is the
 * expected priority, with switches tried before flags and control last. The funnel tests cut the
 * same string into tokens and compare mapping entries with the stage at the same position of the
 * list the token names. The lists hold pointers to stages that the fixtures own.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flow/StagesInstaller.h"
#include "game/FeaturesListConfig.h"
#include "game/StageConfig.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

using ListField = StageList StagesInstaller::*;
using SwitchField = bool StagesInstaller::*;

// Pairs a force switch with the list it must select. Both are pointers to members, so a row still
// works after Reset has replaced the installer.
struct Switch {
    SwitchField force;
    ListField list;
    const char* label;
};

// In the order the switches are tried.
const Switch switches[] = {
    {&StagesInstaller::forceWaterSuction, &StagesInstaller::stages_waterSuction, "forceWaterSuction"},
    {&StagesInstaller::forceMoreBling, &StagesInstaller::stages_moreBling, "forceMoreBling"},
    {&StagesInstaller::forceTeethDestro, &StagesInstaller::stages_teethDestruction, "forceTeethDestro"},
    {&StagesInstaller::forceMoreFail, &StagesInstaller::stages_moreFail, "forceMoreFail"},
    {&StagesInstaller::forceUnlockClients, &StagesInstaller::stages_unlockingClients, "forceUnlockClients"},
    {&StagesInstaller::forceAnimalClients, &StagesInstaller::stages_animalClients, "forceAnimalClients"},
    {&StagesInstaller::forceMoreClients, &StagesInstaller::stages_moreClients, "forceMoreClients"},
    {&StagesInstaller::forceMoreClientsAndUnlocking, &StagesInstaller::stages_moreClientsAndUnlocking,
     "forceMoreClientsAndUnlocking"},
    {&StagesInstaller::forceCompletionRate, &StagesInstaller::stages_completionRate, "forceCompletionRate"},
    {&StagesInstaller::forceArpu, &StagesInstaller::stages_arpu, "forceArpu"},
    {&StagesInstaller::forceMapping, &StagesInstaller::stages_combinedMapping, "forceMapping"},
};

// The id serves both as the name in the feature list and as the Prefs key that can override it, so
// it must match on both sides.
struct Flag {
    const char* id;
    ListField list;
};

// In the order the flags are tried, which is not the switches' order.
const Flag flags[] = {
    {"more_fail", &StagesInstaller::stages_moreFail},
    {"teeth_destruction", &StagesInstaller::stages_teethDestruction},
    {"unlocking_clients", &StagesInstaller::stages_unlockingClients},
    {"more_bling", &StagesInstaller::stages_moreBling},
    {"water_suction", &StagesInstaller::stages_waterSuction},
    {"animal_clients", &StagesInstaller::stages_animalClients},
    {"more_clients", &StagesInstaller::stages_moreClients},
    {"more_clients_unlocking", &StagesInstaller::stages_moreClientsAndUnlocking},
    {"highest_completion_rate", &StagesInstaller::stages_completionRate},
    {"highest_arpu", &StagesInstaller::stages_arpu},
    {"combined_mapping", &StagesInstaller::stages_combinedMapping},
};

// Control and the eleven variants named by the tables. Reset puts a stage only into lists found
// here; a variant missing from this array would stay empty and fail the size check in
// ExpectSelected.
const ListField allLists[] = {
    &StagesInstaller::stages_control,
    &StagesInstaller::stages_waterSuction,
    &StagesInstaller::stages_moreBling,
    &StagesInstaller::stages_teethDestruction,
    &StagesInstaller::stages_moreFail,
    &StagesInstaller::stages_unlockingClients,
    &StagesInstaller::stages_animalClients,
    &StagesInstaller::stages_moreClients,
    &StagesInstaller::stages_moreClientsAndUnlocking,
    &StagesInstaller::stages_completionRate,
    &StagesInstaller::stages_arpu,
    &StagesInstaller::stages_combinedMapping,
};

class StagesInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Prefs::OpenInMemory();
        Prefs::DeleteAll();
        Reset();
    }
    void TearDown() override { Prefs::Close(); }

    // A fresh installer whose every list holds one stage of its own, and a flag list with every flag off.
    void Reset() {
        // Replacing the installer first drops its lists, which point into stages, before stages is
        // cleared. It also loses featuresConfig, which has to be set again. Prefs stays as it is.
        installer = StagesInstaller();
        installer.featuresConfig = &features;
        features.featuresList.clear();
        for (const Flag& flag : flags) features.featuresList.emplace_back(flag.id, false);
        stages.clear();
        for (ListField list : allLists) {
            StageConfig& stage = stages.emplace_back();
            stage.assetName = "stage of list " + std::to_string(stages.size());
            (installer.*list).push_back(&stage);
        }
    }

    // Compares the chosen list by address and by its own stage, so a copy or a wrong list both fail.
    void ExpectSelected(ListField expected) {
        StageList& selected = installer.SelectStages();
        EXPECT_EQ(&selected, &(installer.*expected));
        // A fatal check in a helper leaves only the helper, not the calling test. Here it keeps
        // selected[0] from being read on an empty list.
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0]->assetName, (installer.*expected)[0]->assetName);
    }

    // A deque keeps its elements in place when it grows at the end; a vector could move them and
    // leave the lists with dangling pointers. Declared before installer, it also outlives those
    // lists.
    std::deque<StageConfig> stages;
    FeaturesListConfig features;
    StagesInstaller installer;
};

TEST_F(StagesInstallerTest, EachForceSwitchAloneSelectsItsList) {
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.label);
        Reset();
        installer.*s.force = true;
        ExpectSelected(s.list);
    }
}

TEST_F(StagesInstallerTest, EachFlagAloneSelectsItsList) {
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.id);
        Reset();
        features.SetFeature(flag.id, true);
        ExpectSelected(flag.list);
    }
}

TEST_F(StagesInstallerTest, AForceSwitchBeatsEveryFlag) {
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.label);
        Reset();
        // The flags alone would now select stages_moreFail, the first in flag order, so a
        // different list can only come from the switch.
        for (const Flag& flag : flags) features.SetFeature(flag.id, true);
        installer.*s.force = true;
        ExpectSelected(s.list);
    }
}

// Walks the 55 pairs of the 11 switches; second starts past first, so no pair repeats. Swapping
// two neighbours in the installer's order would fail at least the pair made of those two.
TEST_F(StagesInstallerTest, OfTwoForceSwitchesTheEarlierInSwitchOrderWins) {
    for (size_t first = 0; first < std::size(switches); ++first) {
        for (size_t second = first + 1; second < std::size(switches); ++second) {
            SCOPED_TRACE(std::string(switches[first].label) + " + " + switches[second].label);
            Reset();
            installer.*switches[first].force = true;
            installer.*switches[second].force = true;
            ExpectSelected(switches[first].list);
        }
    }
}

TEST_F(StagesInstallerTest, OfTwoFlagsTheEarlierInFlagOrderWins) {
    for (size_t first = 0; first < std::size(flags); ++first) {
        for (size_t second = first + 1; second < std::size(flags); ++second) {
            SCOPED_TRACE(std::string(flags[first].id) + " + " + flags[second].id);
            Reset();
            features.SetFeature(flags[first].id, true);
            features.SetFeature(flags[second].id, true);
            ExpectSelected(flags[first].list);
        }
    }
}

// As flags, more_fail comes first and water_suction fifth; as switches, water suction comes first
// and more fail fourth. Merging the two orders into one would break this case.
TEST_F(StagesInstallerTest, MoreFailFlagBeatsWaterSuctionFlagThoughTheSwitchesRankThemTheOtherWay) {
    features.SetFeature("water_suction", true);
    features.SetFeature("more_fail", true);
    ExpectSelected(&StagesInstaller::stages_moreFail);
}

TEST_F(StagesInstallerTest, NoSwitchAndNoFlagSelectsControl) {
    ExpectSelected(&StagesInstaller::stages_control);
    installer.featuresConfig = nullptr;
    ExpectSelected(&StagesInstaller::stages_control);
}

TEST_F(StagesInstallerTest, AStoredFlagValueIsReadAtSelection) {
    ExpectSelected(&StagesInstaller::stages_control);
    // The feature list still says false for water_suction. The stored 1 overrides it on the next
    // SelectStages call, with no new installer needed.
    Prefs::SetInt("water_suction", 1);
    ExpectSelected(&StagesInstaller::stages_waterSuction);

    // The other direction: more_fail ranks above water_suction and is on in the list, but its
    // stored 0 switches it off, so the stored 1 from above decides.
    features.SetFeature("more_fail", true);
    Prefs::SetInt("more_fail", 0);
    ExpectSelected(&StagesInstaller::stages_waterSuction);
}

// The blocks build on each other: highest_arpu is still on in the last one, where the force switch
// beats it. What gets bound is the address of the installer's own member, so the installer must
// outlive every use of the resolved list.
TEST_F(StagesInstallerTest, InstallBindingsBindsTheChosenListItself) {
    {
        Container container;
        installer.InstallBindings(container);
        EXPECT_EQ(container.Resolve<StageList>(), &installer.stages_control);
    }
    {
        Container container;
        features.SetFeature("highest_arpu", true);
        installer.InstallBindings(container);
        EXPECT_EQ(container.Resolve<StageList>(), &installer.stages_arpu);
    }
    {
        Container container;
        installer.forceTeethDestro = true;
        installer.InstallBindings(container);
        EXPECT_EQ(container.Resolve<StageList>(), &installer.stages_teethDestruction);
    }
}

// --- Funnel of the combined mapping ---

std::vector<std::string> FunnelTokens() {
    std::vector<std::string> tokens;
    std::stringstream in{std::string(StagesInstaller::funnel)};
    // A separator at the very end adds no token, but two in a row give an empty one, which the
    // test of token counts would then see as a kind of its own.
    std::string token;
    while (std::getline(in, token, ';')) tokens.push_back(token);
    return tokens;
}

class StagesInstallerFunnelTest : public ::testing::Test {
protected:
    // Fills a list with `count` stages named after it, so the test can tell where every entry came from.
    void Fill(ListField list, int count, const std::string& tag) {
        // Numbering restarts at 0 on each call, so "water/3" is the stage at index 3 only if the
        // list was empty before.
        for (int i = 0; i < count; ++i) {
            StageConfig& stage = stages.emplace_back();
            stage.assetName = tag + "/" + std::to_string(i);
            (installer.*list).push_back(&stage);
        }
    }

    // The source list of each funnel token, written here from the names rather than from the code.
    StageList& SourceOf(const std::string& token) {
        // An unknown token makes at() throw, which fails the test instead of quietly passing for
        // control.
        const std::map<std::string, ListField> sources{
            {"Control", &StagesInstaller::stages_control},
            {"Funnel_UnlockingClients", &StagesInstaller::stages_unlockingClients},
            {"Funnel_Destruction", &StagesInstaller::stages_teethDestruction},
            {"Funnel_WaterSuction", &StagesInstaller::stages_waterSuction},
            {"Funnel_MoreFail", &StagesInstaller::stages_moreFail},
            {"Funnel_Animals", &StagesInstaller::stages_animalClients},
        };
        return installer.*sources.at(token);
    }

    void FillVariants(int count) {
        Fill(&StagesInstaller::stages_unlockingClients, count, "unlocking");
        Fill(&StagesInstaller::stages_teethDestruction, count, "destruction");
        Fill(&StagesInstaller::stages_waterSuction, count, "water");
        Fill(&StagesInstaller::stages_moreFail, count, "fail");
        Fill(&StagesInstaller::stages_animalClients, count, "animals");
    }

    std::deque<StageConfig> stages;
    StagesInstaller installer;
};

TEST_F(StagesInstallerFunnelTest, TheFunnelHasOneHundredTokensOfSixKinds) {
    const std::vector<std::string> tokens = FunnelTokens();
    ASSERT_EQ(tokens.size(), 100u);
    std::map<std::string, int> counts;
    for (const std::string& token : tokens) counts[token]++;
    EXPECT_EQ(counts, (std::map<std::string, int>{{"Control", 54},
                                                  {"Funnel_WaterSuction", 29},
                                                  {"Funnel_MoreFail", 9},
                                                  {"Funnel_Animals", 4},
                                                  {"Funnel_UnlockingClients", 3},
                                                  {"Funnel_Destruction", 1}}));
}

// All 46 variant tokens fall back to control at their own position, for example position 0 to
// control/0. The three stale entries must be gone; appending would give 103. The lists hold
// pointers, so equality means the very same stages.
TEST_F(StagesInstallerFunnelTest, WithEmptyVariantsTheMappingIsTheControlListInOrderAndReplacesTheOldOne) {
    Fill(&StagesInstaller::stages_control, 100, "control");
    Fill(&StagesInstaller::stages_combinedMapping, 3, "stale");
    std::string error;
    ASSERT_TRUE(installer.SetUpFunnelFromString(&error)) << error;
    EXPECT_EQ(installer.stages_combinedMapping, installer.stages_control);
}

TEST_F(StagesInstallerFunnelTest, EveryPositionTakesTheSamePositionOfTheListItsTokenNames) {
    Fill(&StagesInstaller::stages_control, 100, "control");
    FillVariants(100);
    std::string error;
    ASSERT_TRUE(installer.SetUpFunnelFromString(&error)) << error;
    const StageList& mapping = installer.stages_combinedMapping;
    ASSERT_EQ(mapping.size(), 100u);

    const std::vector<std::string> tokens = FunnelTokens();
    ASSERT_EQ(tokens.size(), 100u);
    // The funnel position is the index into the source list, not a count of the token's
    // occurrences: position 20 takes fail/20 although only 9 tokens name that list. Asserting the
    // token first tells a changed funnel from a wrong mapping.
    ASSERT_EQ(tokens[0], "Funnel_UnlockingClients");
    EXPECT_EQ(mapping[0]->assetName, "unlocking/0");
    ASSERT_EQ(tokens[1], "Control");
    EXPECT_EQ(mapping[1]->assetName, "control/1");
    ASSERT_EQ(tokens[2], "Funnel_Destruction");
    EXPECT_EQ(mapping[2]->assetName, "destruction/2");
    ASSERT_EQ(tokens[3], "Funnel_WaterSuction");
    EXPECT_EQ(mapping[3]->assetName, "water/3");
    ASSERT_EQ(tokens[20], "Funnel_MoreFail");
    EXPECT_EQ(mapping[20]->assetName, "fail/20");
    ASSERT_EQ(tokens[53], "Funnel_Animals");
    EXPECT_EQ(mapping[53]->assetName, "animals/53");
    ASSERT_EQ(tokens[99], "Funnel_WaterSuction");
    EXPECT_EQ(mapping[99]->assetName, "water/99");

    for (size_t p = 0; p < tokens.size(); ++p) {
        SCOPED_TRACE("position " + std::to_string(p) + " " + tokens[p]);
        EXPECT_EQ(mapping[p], SourceOf(tokens[p])[p]);
    }
}

TEST_F(StagesInstallerFunnelTest, APositionBeyondItsVariantListFallsBackToControlAtThatPosition) {
    Fill(&StagesInstaller::stages_control, 100, "control");
    FillVariants(50);
    std::string error;
    ASSERT_TRUE(installer.SetUpFunnelFromString(&error)) << error;
    const std::vector<std::string> tokens = FunnelTokens();
    ASSERT_EQ(installer.stages_combinedMapping.size(), 100u);
    for (size_t p = 0; p < tokens.size(); ++p) {
        SCOPED_TRACE("position " + std::to_string(p) + " " + tokens[p]);
        // The variants end at index 49. Position 20 still takes fail/20, while position 53, an
        // animals token, finds no animals/53 and takes control/53.
        const StageList& expected = p < 50 ? SourceOf(tokens[p]) : installer.stages_control;
        EXPECT_EQ(installer.stages_combinedMapping[p], expected[p]);
    }
}

TEST_F(StagesInstallerFunnelTest, FirstPositionWithEmptyUnlockingClientsTakesControlsFirstStage) {
    Fill(&StagesInstaller::stages_control, 100, "control");
    FillVariants(100);
    installer.stages_unlockingClients.clear();
    // The error pointer may be null when the call succeeds.
    ASSERT_TRUE(installer.SetUpFunnelFromString(nullptr));
    EXPECT_EQ(installer.stages_combinedMapping[0]->assetName, "control/0");
    EXPECT_EQ(installer.stages_combinedMapping[2]->assetName, "destruction/2");
}

// Ten control stages serve positions 0 to 9. Position 10 names water suction, whose list is empty,
// and control has no index 10 either, so the call returns false. The ten entries built so far stay
// in the mapping, so callers must check the result and not just whether the list is filled.
TEST_F(StagesInstallerFunnelTest,
       AShortControlListStopsAtTheFirstPositionNoListReachesAndKeepsWhatCameBefore) {
    Fill(&StagesInstaller::stages_control, 10, "control");
    std::string error;
    EXPECT_FALSE(installer.SetUpFunnelFromString(&error));
    EXPECT_NE(error.find("position 10"), std::string::npos) << error;
    EXPECT_EQ(installer.stages_combinedMapping, installer.stages_control);
}

// Control ends at index 9 and water suction at 99. Position 10 is served by water/10 without
// needing control; position 11 is a Control token with nothing left to take, so the build stops
// with 11 entries, 0 to 10.
TEST_F(StagesInstallerFunnelTest, AVariantLongerThanControlCarriesItsPositionsUntilAControlTokenRunsOut) {
    const std::vector<std::string> tokens = FunnelTokens();
    ASSERT_EQ(tokens[10], "Funnel_WaterSuction");
    ASSERT_EQ(tokens[11], "Control");
    Fill(&StagesInstaller::stages_control, 10, "control");
    Fill(&StagesInstaller::stages_waterSuction, 100, "water");
    std::string error;
    EXPECT_FALSE(installer.SetUpFunnelFromString(&error));
    EXPECT_NE(error.find("position 11"), std::string::npos) << error;
    ASSERT_EQ(installer.stages_combinedMapping.size(), 11u);
    EXPECT_EQ(installer.stages_combinedMapping[10]->assetName, "water/10");
}

}  // namespace
