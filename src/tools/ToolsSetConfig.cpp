/*
 * Picks the parameter record for an issue kind by a fixed switch over the set's own fields.
 */
#include "tools/ToolsSetConfig.h"

ToolsConfig* ToolsSetConfig::GetConfigForTool(ToothIssueDefinition issue) const {
    switch (issue) {
        case ToothIssueDefinition::Plaque:
            return drillConfig;
        case ToothIssueDefinition::Caries:
            return fillerConfig;
        case ToothIssueDefinition::Decay:
            return extractorConfig;
        case ToothIssueDefinition::GoldenGrill:
            return goldenerConfig;
        case ToothIssueDefinition::Braces:
            return bracesInserterConfig;
        case ToothIssueDefinition::Engravings:
            return engraverConfig;
        case ToothIssueDefinition::ShapeChange:
            return sharpenerConfig;
        case ToothIssueDefinition::Destruction:
            return destructionConfig;
        case ToothIssueDefinition::SuckWater:
            return suctionConfig;
        // A listed kind can give nullptr as well, when its field was left unset, so a null result
        // does not tell the two cases apart.
        default:
            return nullptr;
    }
}
