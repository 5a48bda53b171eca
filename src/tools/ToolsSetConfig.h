#pragma once

#include "game/ToothIssueDefinition.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "tools/ToolsConfig.h"

// The parameter record of every tool, one per issue kind that has a tool.
struct ToolsSetConfig : Asset {
    ToolsConfig* drillConfig = nullptr;
    ToolsConfig* fillerConfig = nullptr;
    ToolsConfig* extractorConfig = nullptr;
    ToolsConfig* goldenerConfig = nullptr;
    ToolsConfig* bracesInserterConfig = nullptr;
    ToolsConfig* engraverConfig = nullptr;
    ToolsConfig* sharpenerConfig = nullptr;
    ToolsConfig* destructionConfig = nullptr;
    ToolsConfig* suctionConfig = nullptr;

    MOLAR_FIELDS(ToolsSetConfig, drillConfig, fillerConfig, extractorConfig, goldenerConfig,
                 bracesInserterConfig, engraverConfig, sharpenerConfig, destructionConfig, suctionConfig)

    // nullptr for None and for any value without a tool.
    ToolsConfig* GetConfigForTool(ToothIssueDefinition issue) const;
};
