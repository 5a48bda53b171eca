/*
 * Estimates a stage's tasks from its record alone, by adding distinct authored kinds to random
 * kinds with a positive minimum.
 */
#include "tasks/TaskCountEstimate.h"

#include <set>
#include <string>

#include "game/StageConfig.h"

int TaskCountEstimate::Of(const StageConfig& stage) {
    std::set<std::string> authoredKinds;
    for (const ToothIssue& issue : stage.teethIssues)
        authoredKinds.insert(std::string(EnumName(issue.issue)));
    int count = static_cast<int>(authoredKinds.size());
    // Top and bottom share one task: minimums of 2 and 1 still add only 1.
    if (stage.topPlagueMin > 0 || stage.botPlagueMin > 0) ++count;
    if (stage.topCariesMin > 0 || stage.botCariesMin > 0) ++count;
    if (stage.topDecayedMin > 0 || stage.botDecayedMin > 0) ++count;
    if (stage.topGoldenGrillsMin > 0 || stage.botGoldenGrillsMin > 0) ++count;
    return count;
}
