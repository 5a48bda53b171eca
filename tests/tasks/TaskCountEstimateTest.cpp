/*
 * Runs a table of stages through TaskCountEstimate::Of. Each row's function writes into a default
 * StageConfig, and the single parametrised test compares the estimate with the row's number. The
 * rows pin down the sum: distinct authored kinds, plus random kinds whose top or bottom Min is
 * above zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/StageConfig.h"
#include "tasks/TaskCountEstimate.h"

namespace {

using Issue = ToothIssueDefinition;

struct EstimateCase {
    const char* name;
    std::function<void(StageConfig&)> author;
    int expected;
};

// Authored and random kinds are added without merging: plaque on tooth 11 plus botPlagueMin 1
// gives 1 + 1 = 2, while topDecayedMin 1 and botDecayedMin 1 are one random kind and give 1. A Max
// over a zero Min adds nothing, as such a draw may come out as 0.
const EstimateCase estimateCases[] = {
    {"nothing authored", [](StageConfig&) {}, 0},
    {"three authored kinds with every Min at 0",
     [](StageConfig& s) {
         s.teethIssues = {
             {11, Issue::Braces, ""}, {12, Issue::Engravings, "1"}, {21, Issue::ShapeChange, ""}};
         s.topPlagueMax = 3;
         s.botCariesMax = 2;
     },
     3},
    {"no authored issue, topPlagueMin 1 and botCariesMin 2",
     [](StageConfig& s) {
         s.topPlagueMin = 1;
         s.botCariesMin = 2;
     },
     2},
    {"one kind on several teeth counts once",
     [](StageConfig& s) {
         s.teethIssues = {{11, Issue::Plaque, ""}, {21, Issue::Plaque, ""}, {31, Issue::Plaque, ""}};
     },
     1},
    {"a kind both authored and random counts twice",
     [](StageConfig& s) {
         s.teethIssues = {{11, Issue::Plaque, ""}};
         s.botPlagueMin = 1;
     },
     2},
    {"top and bottom Min of one kind count once",
     [](StageConfig& s) {
         s.topDecayedMin = 1;
         s.botDecayedMin = 1;
     },
     1},
    {"every random kind from one jaw or the other",
     [](StageConfig& s) {
         s.botPlagueMin = 1;
         s.topCariesMin = 1;
         s.botDecayedMin = 1;
         s.topGoldenGrillsMin = 1;
     },
     4},
    {"Max fields alone count nothing",
     [](StageConfig& s) {
         s.topPlagueMax = 2;
         s.botCariesMax = 2;
         s.topDecayedMax = 2;
         s.topGoldenGrillsdMax = 2;
         s.botGoldenGrillsdMax = 2;
     },
     0},
};

class TaskCountEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(TaskCountEstimateTest, CountsAuthoredKindsAndSureRandomKinds) {
    StageConfig stage;
    GetParam().author(stage);
    // The row's name is streamed so that a failure tells which stage it was.
    EXPECT_EQ(TaskCountEstimate::Of(stage), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Stages, TaskCountEstimateTest, ::testing::ValuesIn(estimateCases));

}  // namespace
