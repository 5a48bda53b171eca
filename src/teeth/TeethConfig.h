#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// How irregular a spawned teeth set looks, which teeth sit a stage out, and the order of cleaning stages.
struct TeethConfig : Asset {
    float maxDisplacementX = 0;
    float maxDisplacementY = 0;
    float maxDisplacementZ = 0;
    float maxDistortionX = 0;
    float maxDistortionY = 0;
    float maxDistortionZ = 0;
    bool affectScale = true;
    float minDisproportion = -0.05f;
    float maxDisproportion = 0.05f;
    std::vector<int> gldDisabledTeeth;
    // Entry 0 must be None: the walk through the cleaning stages ends when it wraps round to it.
    std::vector<ToothIssueDefinition> issuesOrder;

    MOLAR_FIELDS(TeethConfig, maxDisplacementX, maxDisplacementY, maxDisplacementZ, maxDistortionX,
                 maxDistortionY, maxDistortionZ, affectScale, minDisproportion, maxDisproportion,
                 gldDisabledTeeth, issuesOrder)
};
