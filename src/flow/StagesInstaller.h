#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/TreatableIssues.h"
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

    // The kinds the game can treat, told by the scene that runs this installer. A list with a stage that
    // names another kind is held back: neither a switch, a flag nor the funnel puts a player on it, and
    // it comes back by itself once its treatment is installed. Unset, nothing is held back.
    std::optional<TreatableIssues> treatable;

    // The first stage of a list that the game could not finish.
    struct Stall {
        size_t index = 0;
        const StageConfig* stage = nullptr;
        ToothIssueDefinition issue = ToothIssueDefinition::None;
        // "waterSuction/00 (content/stages/waterSuction.json) names SuckWater at teethIssues[2], which the
        // game cannot treat yet"
        std::string Describe() const;
    };
    std::optional<Stall> FindStall(const StageList& list) const;

    // A list as a switch or a flag may choose it: the switch's or flag's name, and the list's field name.
    struct Choice {
        const char* chooser;
        const char* listName;
        StageList* list;
    };
    // In the order they are tried: the switches that are on, then the flags that are enabled; control
    // is not among them.
    std::vector<Choice> ActiveChoices();
    // Every list by its field name, in the fields' order.
    std::vector<std::pair<const char*, StageList*>> Lists();

    void InstallBindings(Container& container) override;
    // The list the switches and flags choose; flags are read now, so a change applies at the next load.
    // A held-back list is passed over with a warning; the combined mapping is played as PlayableMapping.
    StageList& SelectStages();

    // Designers' tool: rebuilds stages_combinedMapping from the funnel, each position from its variant
    // list or, where that list is too short or held back, from the control list. Where neither list
    // reaches a position it stops with *error naming it, keeping what it appended so far.
    bool SetUpFunnelFromString(std::string* error);
    // The same from another funnel text, as a remote source may send one: ";"-separated tokens, one per
    // position; an unknown token appends nothing.
    bool SetUpFunnelFromString(std::string_view funnelText, std::string* error);

    // The combined mapping as it is played: its entries taken from held-back lists replaced by the control
    // stage of the same position. The mapping itself when nothing is held back.
    StageList& PlayableMapping();

private:
    bool HeldBack(const StageList& list) const { return FindStall(list).has_value(); }

    StageList _playableMapping;
};
