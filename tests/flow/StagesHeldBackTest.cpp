/*
 * Checks which stage list StagesInstaller plays when some lists name tooth issues that the scene
 * does not treat. The first test tries TreatableIssues alone, on single stages. The others share a
 * fixture that gives the lists one treatable stage each, and Stall adds a stage that holds a whole
 * list back. They then select by switch, flag, combined mapping or funnel, and expect the
 * held-back list to be passed over or its positions filled from the control list. Selection is
 * worked out anew on each call, so a test can change the treatable kinds and select again.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/FeaturesListConfig.h"
#include "game/StageConfig.h"
#include "flow/StagesInstaller.h"
#include "flow/TreatableIssues.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

using ListField = StageList StagesInstaller::*;

// Every way a stage names an issue kind, each with the kind it names.
struct Naming {
    const char* label;
    ToothIssueDefinition issue;
    // Changes a plain stage so that it names the kind, and touches nothing else that could name
    // another untreated one.
    std::function<void(StageConfig&)> name;
};

// Each random-issue entry sets one bound and leaves the other at its default, so a search that
// looked only at minimums or only at maximums would miss some of them.
const std::vector<Naming>& Namings() {
    static const std::vector<Naming> namings = {
        {"an authored issue", ToothIssueDefinition::SuckWater,
         [](StageConfig& s) {
             s.teethIssues.push_back({33, ToothIssueDefinition::SuckWater, ""});
         }},
        {"an authored issue after a treatable one", ToothIssueDefinition::Destruction,
         [](StageConfig& s) {
             // Plaque is treatable when this entry is tested, so the search must go past it to
             // reach the second issue.
             s.teethIssues.push_back({11, ToothIssueDefinition::Plaque, ""});
             s.teethIssues.push_back({21, ToothIssueDefinition::Destruction, ""});
         }},
        {"the top grills' minimum", ToothIssueDefinition::GoldenGrill,
         [](StageConfig& s) { s.topGoldenGrillsMin = 1; }},
        {"the top grills' maximum", ToothIssueDefinition::GoldenGrill,
         [](StageConfig& s) { s.topGoldenGrillsdMax = 2; }},
        {"the bottom grills' minimum", ToothIssueDefinition::GoldenGrill,
         [](StageConfig& s) { s.botGoldenGrillsMin = 1; }},
        {"the bottom grills' maximum", ToothIssueDefinition::GoldenGrill,
         [](StageConfig& s) { s.botGoldenGrillsdMax = 1; }},
        {"the top decay's minimum", ToothIssueDefinition::Decay, [](StageConfig& s) { s.topDecayedMin = 1; }},
        {"the top decay's maximum", ToothIssueDefinition::Decay, [](StageConfig& s) { s.topDecayedMax = 3; }},
        {"the bottom decay's minimum", ToothIssueDefinition::Decay,
         [](StageConfig& s) { s.botDecayedMin = 2; }},
        {"the bottom decay's maximum", ToothIssueDefinition::Decay,
         [](StageConfig& s) { s.botDecayedMax = 2; }},
        {"the top caries' maximum", ToothIssueDefinition::Caries, [](StageConfig& s) { s.topCariesMax = 2; }},
        {"the bottom caries' minimum", ToothIssueDefinition::Caries,
         [](StageConfig& s) { s.botCariesMin = 1; }},
        {"the top plaque's minimum", ToothIssueDefinition::Plaque,
         [](StageConfig& s) { s.topPlagueMin = 1; }},
        {"the bottom plaque's maximum", ToothIssueDefinition::Plaque,
         [](StageConfig& s) { s.botPlagueMax = 1; }},
    };
    return namings;
}

// An empty list gives a set that treats nothing, which is different from an installer with no set
// at all.
TreatableIssues Treating(std::initializer_list<ToothIssueDefinition> kinds) {
    TreatableIssues treatable;
    for (ToothIssueDefinition kind : kinds) treatable.Add(kind);
    return treatable;
}

// Every kind but `left`.
TreatableIssues AllBut(ToothIssueDefinition left) {
    TreatableIssues treatable;
    // Walks the enum's own entries, so the set does not depend on a list of kinds kept by hand
    // here.
    for (const EnumEntry& entry : EnumEntries(ToothIssueDefinition{})) {
        if (entry.value != static_cast<long long>(left))
            treatable.Add(static_cast<ToothIssueDefinition>(entry.value));
    }
    return treatable;
}

TEST(TreatableIssues, AStageNamesAKindByAnAuthoredIssueOrByEitherBoundOfItsRandomIssues) {
    for (const Naming& naming : Namings()) {
        SCOPED_TRACE(naming.label);
        StageConfig stage;
        naming.name(stage);
        // Every other kind is treatable, so this kind can be returned only if the search really
        // saw it in the stage.
        EXPECT_EQ(AllBut(naming.issue).FirstUntreatable(stage), naming.issue);
        // The same stage with every real kind treatable gives None, the answer for a stage that
        // has nothing untreatable.
        EXPECT_EQ(AllBut(ToothIssueDefinition::None).FirstUntreatable(stage), ToothIssueDefinition::None);
        EXPECT_NE(TreatableIssues::WhereNamed(stage, naming.issue), "nowhere");
    }
    // An issue-free stage and a "None" entry name nothing.
    StageConfig plain;
    plain.teethIssues.push_back({11, ToothIssueDefinition::None, ""});
    EXPECT_EQ(Treating({}).FirstUntreatable(plain), ToothIssueDefinition::None);
}

// An installer whose every list holds one plain stage, but for the lists a test makes stall.
class StagesHeldBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Prefs::OpenInMemory();
        Prefs::DeleteAll();
        // The installer keeps a pointer, so flags that a test adds to `features` later are seen by
        // the next selection.
        installer.featuresConfig = &features;
        for (auto [name, list] : installer.Lists()) {
            // The mapping holds stages that belong to the other lists, so it starts empty and is
            // filled by the tests that need it.
            if (list == &installer.stages_combinedMapping) continue;
            Add(*list, name);
        }
        // Plaque has to be here: Add gives each stage a plaque minimum of 1, and without it every
        // list would be held back.
        installer.treatable = Treating({ToothIssueDefinition::Plaque, ToothIssueDefinition::Caries});
    }
    void TearDown() override { Prefs::Close(); }

    StageConfig& Add(StageList& list, const std::string& name) {
        StageConfig& stage = stages.emplace_back();
        // The number is the list's size before the push, hence the stage's own position. A stage
        // added second by Stall is called "stalling/1", the name looked for in the log.
        stage.assetName = name + "/" + std::to_string(list.size());
        stage.topPlagueMin = 1;
        list.push_back(&stage);
        return stage;
    }
    // The list's second stage asks for water, which nothing treats.
    void Stall(StageList& list) {
        Add(list, "stalling").teethIssues.push_back({33, ToothIssueDefinition::SuckWater, ""});
    }

    // A deque keeps its elements in place when it grows at the end, so the pointers in the lists
    // and the references from Add stay valid. Declared before the installer, it is also destroyed
    // after it.
    std::deque<StageConfig> stages;
    FeaturesListConfig features;
    StagesInstaller installer;
};

TEST_F(StagesHeldBackTest, NeitherASwitchNorAFlagChoosesAListThatWouldStallAndTheNextChoiceDecides) {
    struct Case {
        const char* label;
        std::function<void(StagesInstaller&, FeaturesListConfig&)> choose;
        // A pointer to member, so the table names a list without being tied to one installer.
        ListField expected;
    };
    // Water suction is asked for in every case and always passed over. The next switch or flag
    // then decides, and control is played when there is none.
    const Case cases[] = {
        {"its switch", [](StagesInstaller& i, FeaturesListConfig&) { i.forceWaterSuction = true; },
         &StagesInstaller::stages_control},
        {"its switch, then another switch",
         [](StagesInstaller& i, FeaturesListConfig&) { i.forceWaterSuction = i.forceArpu = true; },
         &StagesInstaller::stages_arpu},
        {"its switch, then a flag",
         [](StagesInstaller& i, FeaturesListConfig& f) {
             i.forceWaterSuction = true;
             f.featuresList.emplace_back("more_clients", true);
         },
         &StagesInstaller::stages_moreClients},
        {"its flag",
         [](StagesInstaller&, FeaturesListConfig& f) { f.featuresList.emplace_back("water_suction", true); },
         &StagesInstaller::stages_control},
        {"its flag, then a later flag",
         [](StagesInstaller&, FeaturesListConfig& f) {
             f.featuresList.emplace_back("water_suction", true);
             f.featuresList.emplace_back("highest_arpu", true);
         },
         &StagesInstaller::stages_arpu},
    };
    Stall(installer.stages_waterSuction);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one installer and one feature list, so the previous choice has to be
        // undone first.
        installer.forceWaterSuction = installer.forceArpu = false;
        features.featuresList.clear();
        c.choose(installer, features);
        // Created anew for each case, so it holds the lines of this selection alone.
        LogCapture log;
        // Addresses are compared because the installer must return its own list, not one with
        // equal contents.
        EXPECT_EQ(&installer.SelectStages(), &(installer.*c.expected));
        // The designer reading the log learns what was passed over and why.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("stages_waterSuction"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("stalling/1 names SuckWater"), std::string::npos)
            << log.lines()[0].text;
    }
}

TEST_F(StagesHeldBackTest, AHeldBackListComesBackOnceItsKindIsTreated) {
    Stall(installer.stages_waterSuction);
    installer.forceWaterSuction = true;
    EXPECT_EQ(&installer.SelectStages(), &installer.stages_control);
    installer.treatable->Add(ToothIssueDefinition::SuckWater);
    EXPECT_EQ(&installer.SelectStages(), &installer.stages_waterSuction);
    // Nothing is held back when the scene has not said what it treats.
    installer.treatable.reset();
    // SuckWater is treated by now, so the stage is switched to a kind that was never added. With a
    // set in place it would hold the list back; without one it does not.
    installer.stages_waterSuction[1]->teethIssues[0].issue = ToothIssueDefinition::Braces;
    EXPECT_EQ(&installer.SelectStages(), &installer.stages_waterSuction);
}

TEST_F(StagesHeldBackTest, TheMappingPlaysControlInPlaceOfEntriesFromHeldBackListsOnly) {
    StageList& control = installer.stages_control;
    StageList& water = installer.stages_waterSuction;
    // Together with the stage from SetUp, control now has positions 0 to 3, enough to fill in for
    // positions 1 and 2 of the mapping.
    for (int i = 0; i < 3; ++i) Add(control, "control");
    Stall(water);
    Add(water, "water");
    // Position 1 from the held-back list, 2 from it too though that stage itself asks for nothing untreated,
    // 3 from a list that plays.
    installer.stages_combinedMapping = {control[0], water[1], water[2], installer.stages_arpu[0]};
    features.featuresList.emplace_back("combined_mapping", true);

    const StageList& played = installer.SelectStages();
    // Compared by contents, since a substitute list is returned. Positions 1 and 2 become the
    // control stages at the same positions, while 0 and 3 keep their authored entries.
    EXPECT_EQ(played, (StageList{control[0], control[1], control[2], installer.stages_arpu[0]}));
    // The authored mapping is kept for the day the treatment comes.
    EXPECT_EQ(installer.stages_combinedMapping[1], water[1]);
    installer.treatable->Add(ToothIssueDefinition::SuckWater);
    // With nothing left to replace, the authored mapping itself is returned, so here the address
    // is compared.
    EXPECT_EQ(&installer.SelectStages(), &installer.stages_combinedMapping);
}

TEST_F(StagesHeldBackTest, TheFunnelFillsAHeldBackVariantsPositionsFromControl) {
    StageList& control = installer.stages_control;
    StageList& water = installer.stages_waterSuction;
    // The stages from SetUp are removed so that both lists hold 100 of their own. They must be at
    // least as long as the funnel, because its positions index straight into them.
    control.clear();
    water.clear();
    for (int i = 0; i < 100; ++i) {
        Add(control, "control");
        Add(water, "water");
    }
    // One stage is enough to hold the whole list back: every water position goes to control, not
    // just position 60.
    water[60]->teethIssues.push_back({33, ToothIssueDefinition::SuckWater, ""});

    std::vector<std::string> tokens;
    std::stringstream in{std::string(StagesInstaller::funnel)};
    for (std::string token; std::getline(in, token, ';');) tokens.push_back(token);

    // The order matters, because the kind added in the second round is not taken out again.
    for (bool waterTreated : {false, true}) {
        SCOPED_TRACE(waterTreated ? "water treated" : "water held back");
        if (waterTreated) installer.treatable->Add(ToothIssueDefinition::SuckWater);
        std::string error;
        ASSERT_TRUE(installer.SetUpFunnelFromString(&error)) << error;
        // The second round expects the same size, so the mapping must be rebuilt and not appended
        // to.
        ASSERT_EQ(installer.stages_combinedMapping.size(), tokens.size());
        int fromWater = 0;
        for (size_t p = 0; p < tokens.size(); ++p) {
            if (tokens[p] != "Funnel_WaterSuction") continue;
            const StageConfig* expected = waterTreated ? water[p] : control[p];
            EXPECT_EQ(installer.stages_combinedMapping[p], expected) << p;
            fromWater += installer.stages_combinedMapping[p] == water[p] ? 1 : 0;
        }
        // Guards the loop as well: if no token matched the variant's name, the checks inside would
        // never run, and the count would be 0 instead of 29.
        EXPECT_EQ(fromWater, waterTreated ? 29 : 0);
    }
}

}  // namespace
