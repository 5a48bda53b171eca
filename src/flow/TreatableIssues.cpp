/*
 * Keeps the treatable issue kinds as bits and tests a stage's needs against them. FirstUntreatable
 * and WhereNamed scan in the same order, authored issues first and then the bounds from
 * RandomIssuesOf, so a kind returned by the first can be given to the second to find the field
 * that caused it.
 */
#include "flow/TreatableIssues.h"

#include <vector>

#include "game/StageConfig.h"

namespace {

// Carries the field names beside their values so that WhereNamed can report the exact bound; keep
// each name in step with the member it is paired with.
struct RandomBounds {
    const char* minField;
    const char* maxField;
    int min;
    int max;
    ToothIssueDefinition issue;
};

// The random issues' bounds, in the order the teeth controller draws them.
std::vector<RandomBounds> RandomIssuesOf(const StageConfig& s) {
    return {
        {"topPlagueMin", "topPlagueMax", s.topPlagueMin, s.topPlagueMax, ToothIssueDefinition::Plaque},
        {"topCariesMin", "topCariesMax", s.topCariesMin, s.topCariesMax, ToothIssueDefinition::Caries},
        {"topDecayedMin", "topDecayedMax", s.topDecayedMin, s.topDecayedMax, ToothIssueDefinition::Decay},
        {"topGoldenGrillsMin", "topGoldenGrillsdMax", s.topGoldenGrillsMin, s.topGoldenGrillsdMax,
         ToothIssueDefinition::GoldenGrill},
        {"botPlagueMin", "botPlagueMax", s.botPlagueMin, s.botPlagueMax, ToothIssueDefinition::Plaque},
        {"botCariesMin", "botCariesMax", s.botCariesMin, s.botCariesMax, ToothIssueDefinition::Caries},
        {"botDecayedMin", "botDecayedMax", s.botDecayedMin, s.botDecayedMax, ToothIssueDefinition::Decay},
        {"botGoldenGrillsMin", "botGoldenGrillsdMax", s.botGoldenGrillsMin, s.botGoldenGrillsdMax,
         ToothIssueDefinition::GoldenGrill},
    };
}

}  // namespace

void TreatableIssues::Add(ToothIssueDefinition issue) {
    // The enum value is the bit index. The set holds 16 bits, and std::bitset throws
    // std::out_of_range for an index of 16 or more, here and in Contains.
    _kinds.set(static_cast<size_t>(issue));
}

bool TreatableIssues::Contains(ToothIssueDefinition issue) const {
    return _kinds.test(static_cast<size_t>(issue));
}

std::string TreatableIssues::Describe() const {
    std::string text;
    for (const EnumEntry& entry : EnumEntries(ToothIssueDefinition{})) {
        if (!Contains(static_cast<ToothIssueDefinition>(entry.value))) continue;
        if (!text.empty()) text += ", ";
        text += entry.name;
    }
    return text.empty() ? "none" : text;
}

ToothIssueDefinition TreatableIssues::FirstUntreatable(const StageConfig& stage) const {
    for (const ToothIssue& issue : stage.teethIssues) {
        // A tooth marked None asks for no treatment, so it passes whether or not None was added to
        // the set.
        if (issue.issue != ToothIssueDefinition::None && !Contains(issue.issue)) return issue.issue;
    }
    for (const RandomBounds& random : RandomIssuesOf(stage)) {
        // Either bound is enough: a minimum of 0 with a maximum of 2 may still draw the issue.
        if ((random.min > 0 || random.max > 0) && !Contains(random.issue)) return random.issue;
    }
    return ToothIssueDefinition::None;
}

std::string TreatableIssues::WhereNamed(const StageConfig& stage, ToothIssueDefinition issue) {
    for (size_t i = 0; i < stage.teethIssues.size(); ++i) {
        if (stage.teethIssues[i].issue == issue) return "teethIssues[" + std::to_string(i) + "]";
    }
    for (const RandomBounds& random : RandomIssuesOf(stage)) {
        if (random.issue != issue) continue;
        // With topCariesMin 0 and topCariesMax 2 the answer is "topCariesMax". If both are zero,
        // the loop goes on to the bottom teeth's bounds for the same kind.
        if (random.min > 0) return random.minField;
        if (random.max > 0) return random.maxField;
    }
    return "nowhere";
}
