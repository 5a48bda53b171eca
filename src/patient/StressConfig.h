#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/content/Asset.h"
#include "platform/content/MathCodecs.h"
#include "platform/content/Record.h"
#include "platform/math/Color.h"
#include "platform/render/ResourceCodecs.h"

// How fast the client's stress builds and falls, where the stage fails, and how the meter shows the level.
struct StressConfig : Asset {
    float stressIncreaseSpeed = 0.2f;
    float stressDecreaseSpeed = 0.5f;
    // Above the reported maximum of 1, so the bar stays full for a moment before the stage fails.
    float stressLimit = 1.1f;
    float stressDecreseWaitTime = 0.5f;
    Color lowStressColor = Color::clear;
    Color highStressColor = Color::clear;
    Sprite* smallStressEmoji = nullptr;
    float smallStressValue = 0;
    Sprite* mediumStressEmoji = nullptr;
    float mediumStressValue = 0;
    Sprite* highStressEmoji = nullptr;
    float happyClientAnimationStressValue = 0.4f;
    float sadClientAnimationStressValue = 0.6f;
    float stressAlertValue = 0.8f;
    std::vector<ToothIssueDefinition> issuesWithNoStress;

    MOLAR_FIELDS(StressConfig, stressIncreaseSpeed, stressDecreaseSpeed, stressLimit, stressDecreseWaitTime,
                 lowStressColor, highStressColor, smallStressEmoji, smallStressValue, mediumStressEmoji,
                 mediumStressValue, highStressEmoji, happyClientAnimationStressValue,
                 sadClientAnimationStressValue, stressAlertValue, issuesWithNoStress)
};
