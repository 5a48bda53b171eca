#pragma once

#include <string>
#include <vector>

#include "game/ClientConfig.h"
#include "game/ToothIssue.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// The authored record of one stage: its client, its stress, how far the teeth are distorted, and which
// issues it carries (fixed ones on named teeth, and per-jaw bounds for random ones).
struct StageConfig : Asset {
    std::string pacientName = "Lily";
    ClientConfig* client = nullptr;  // absent: the faces draw a random client and write it in here
    bool bonusLevel = false;
    bool disableMidLevelAds = false;
    float stress = 0;
    float sharpeningTeethStressModifier = 0.3f;
    float teethDistortion = 0;
    int topPlagueMin = 0;
    int topPlagueMax = 0;
    float topPlaqueAmount = 1;
    int topCariesMin = 0;
    int topCariesMax = 0;
    int topDecayedMin = 0;
    int topDecayedMax = 0;
    int topGoldenGrillsMin = 0;
    int topGoldenGrillsdMax = 0;
    int botPlagueMin = 0;
    int botPlagueMax = 0;
    float botPlaqueAmount = 1;
    int botCariesMin = 0;
    int botCariesMax = 0;
    int botDecayedMin = 0;
    int botDecayedMax = 0;
    int botGoldenGrillsMin = 0;
    int botGoldenGrillsdMax = 0;
    std::vector<ToothIssue> teethIssues;

    MOLAR_FIELDS(StageConfig, pacientName, client, bonusLevel, disableMidLevelAds, stress,
                 sharpeningTeethStressModifier, teethDistortion, topPlagueMin, topPlagueMax, topPlaqueAmount,
                 topCariesMin, topCariesMax, topDecayedMin, topDecayedMax, topGoldenGrillsMin, topGoldenGrillsdMax,
                 botPlagueMin, botPlagueMax, botPlaqueAmount, botCariesMin, botCariesMax, botDecayedMin,
                 botDecayedMax, botGoldenGrillsMin, botGoldenGrillsdMax, teethIssues)
};
