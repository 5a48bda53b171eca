#pragma once

#include <bitset>
#include <string>

#include "game/ToothIssueDefinition.h"

struct StageConfig;

// The issue kinds the game has treatments for. A stage that names any other kind cannot be finished: its
// cleaning stage would wait for a tool that never works.
class TreatableIssues {
public:
    void Add(ToothIssueDefinition issue);
    bool Contains(ToothIssueDefinition issue) const;
    // "Plaque, Caries", in the kinds' order; "none" when empty.
    std::string Describe() const;

    // The first kind `stage` names that cannot be treated, or None. A stage names a kind by an authored
    // issue on a tooth or by either bound of its random issues of that kind being above zero.
    ToothIssueDefinition FirstUntreatable(const StageConfig& stage) const;
    // Where `stage` names `issue`, for a message: "teethIssues[2]" or "topGoldenGrillsMin".
    static std::string WhereNamed(const StageConfig& stage, ToothIssueDefinition issue);

private:
    std::bitset<16> _kinds;
};
