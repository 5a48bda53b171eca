#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/FeaturesListConfig.h"
#include "game/StageConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

using StageList = std::vector<StageConfig*>;

// Chooses the one stage list the game walks through (an A/B variant, by force switch or by feature flag)
// and binds it for the stage progression and the client roster.
struct StagesInstaller : Asset, Installer {
    // Held directly rather than injected, so the choice does not depend on the installers' order.
    FeaturesListConfig* featuresConfig = nullptr;

    bool forceWaterSuction = false;
    bool forceMoreBling = false;
    bool forceTeethDestro = false;
    bool forceMoreFail = false;
    bool forceUnlockClients = false;
    bool forceAnimalClients = false;
    bool forceMoreClients = false;
    bool forceMoreClientsAndUnlocking = false;
    bool forceCompletionRate = false;
    bool forceArpu = false;
    bool forceMapping = false;

    StageList stages_control;
    StageList stages_waterSuction;
    StageList stages_moreBling;
    StageList stages_teethDestruction;
    StageList stages_moreFail;
    StageList stages_unlockingClients;
    StageList stages_animalClients;
    StageList stages_moreClients;
    StageList stages_moreClientsAndUnlocking;
    StageList stages_completionRate;
    StageList stages_arpu;
    StageList stages_combinedMapping;

    MOLAR_FIELDS(StagesInstaller, featuresConfig, forceWaterSuction, forceMoreBling, forceTeethDestro, forceMoreFail,
                 forceUnlockClients, forceAnimalClients, forceMoreClients, forceMoreClientsAndUnlocking,
                 forceCompletionRate, forceArpu, forceMapping, stages_control, stages_waterSuction, stages_moreBling,
                 stages_teethDestruction, stages_moreFail, stages_unlockingClients, stages_animalClients,
                 stages_moreClients, stages_moreClientsAndUnlocking, stages_completionRate, stages_arpu,
                 stages_combinedMapping)

    // The funnel of the combined mapping: one token per stage position.
    static const std::string_view funnel;

    void InstallBindings(Container& container) override;
    // The list the switches and flags choose; flags are read now, so a change applies at the next load.
    StageList& SelectStages();

    // Designers' tool: rebuilds stages_combinedMapping from the funnel, each position from its variant
    // list or, where that list is too short, from the control list. Where neither list reaches a
    // position it stops with *error naming it, keeping what it appended so far.
    bool SetUpFunnelFromString(std::string* error);
};
