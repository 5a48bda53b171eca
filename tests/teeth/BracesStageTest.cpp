#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "teeth/TeethFixture.h"

namespace {

using Strings = std::vector<std::string>;

class BracesStageTest : public TeethFixture {};

// Braces authored only for teeth that take no issue (left out of the stage, or not in the set) leave the
// stage nothing to brace: once the plaque is off the stage is done, with no braces turn to wait through.
TEST_F(BracesStageTest, StageWhoseBracesListIsEmptyCompletesAsItsLastOtherIssueGoes) {
    config.gldDisabledTeeth = {16};
    UseTeeth({11, 12, 16});
    stage.teethIssues = {{16, Issue::Braces, ""}, {19, Issue::Braces, ""}, {12, Issue::Plaque, ""}};
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_EQ(recorder.Take(),
              (Strings{"defined Plaque", "ready 12 Plaque", "generate 2", "stage Plaque None 1"}));
    ToothById(controller, 12)->MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 12 Plaque", "stage None Plaque 0", "all", "tooth 12"}));
}

// With braces for a tooth that can take them, the stage waits for them after the plaque.
TEST_F(BracesStageTest, StageWithBracesWaitsForThemAfterThePlaque) {
    UseTeeth({11, 12, 21});
    stage.teethIssues = {{11, Issue::Braces, ""}, {21, Issue::Braces, ""}, {12, Issue::Plaque, ""}};
    TeethController& controller = CreateController();
    Spawn();
    recorder.Take();
    ToothById(controller, 12)->MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 12 Plaque", "ready 11 Braces", "ready 21 Braces",
                                        "stage Braces Plaque 2", "tooth 12"}));
    EXPECT_EQ(controller.currentCleaningStage(), Issue::Braces);
}

}  // namespace
