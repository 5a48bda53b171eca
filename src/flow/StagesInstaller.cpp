#include "flow/StagesInstaller.h"

#include <utility>

#include "platform/di/Container.h"

const std::string_view StagesInstaller::funnel =
    "Funnel_UnlockingClients;Control;Funnel_Destruction;Funnel_WaterSuction;Funnel_WaterSuction;Control;Control;"
    "Control;Funnel_WaterSuction;Control;Funnel_WaterSuction;Control;Control;Control;Funnel_WaterSuction;Control;"
    "Funnel_UnlockingClients;Funnel_WaterSuction;Funnel_UnlockingClients;Funnel_WaterSuction;Funnel_MoreFail;"
    "Control;Control;Control;Funnel_WaterSuction;Funnel_MoreFail;Control;Control;Funnel_WaterSuction;Control;"
    "Funnel_WaterSuction;Funnel_WaterSuction;Funnel_MoreFail;Control;Funnel_WaterSuction;Funnel_WaterSuction;"
    "Control;Control;Funnel_WaterSuction;Control;Funnel_MoreFail;Funnel_MoreFail;Control;Funnel_WaterSuction;"
    "Control;Funnel_WaterSuction;Control;Funnel_WaterSuction;Control;Funnel_WaterSuction;Funnel_WaterSuction;"
    "Funnel_WaterSuction;Control;Funnel_Animals;Control;Control;Control;Funnel_MoreFail;Control;Funnel_MoreFail;"
    "Control;Funnel_Animals;Control;Control;Funnel_WaterSuction;Control;Funnel_WaterSuction;Control;Control;"
    "Funnel_Animals;Funnel_WaterSuction;Control;Funnel_WaterSuction;Control;Control;Control;Control;Control;"
    "Funnel_WaterSuction;Control;Funnel_WaterSuction;Control;Control;Control;Control;Control;Control;Control;"
    "Funnel_WaterSuction;Funnel_WaterSuction;Control;Control;Control;Control;Funnel_MoreFail;Funnel_Animals;"
    "Funnel_MoreFail;Control;Control;Funnel_WaterSuction";

void StagesInstaller::InstallBindings(Container& container) { container.BindInstance<StageList>(&SelectStages()); }

StageList& StagesInstaller::SelectStages() {
    // The force switches come first, in their own order.
    const std::pair<bool, StageList*> forced[] = {
        {forceWaterSuction, &stages_waterSuction},
        {forceMoreBling, &stages_moreBling},
        {forceTeethDestro, &stages_teethDestruction},
        {forceMoreFail, &stages_moreFail},
        {forceUnlockClients, &stages_unlockingClients},
        {forceAnimalClients, &stages_animalClients},
        {forceMoreClients, &stages_moreClients},
        {forceMoreClientsAndUnlocking, &stages_moreClientsAndUnlocking},
        {forceCompletionRate, &stages_completionRate},
        {forceArpu, &stages_arpu},
        {forceMapping, &stages_combinedMapping},
    };
    for (const auto& [force, list] : forced) {
        if (force) return *list;
    }
    if (featuresConfig == nullptr) return stages_control;
    // Then the flags, in an order of their own that differs from the switches'.
    const std::pair<std::string_view, StageList*> flagged[] = {
        {"more_fail", &stages_moreFail},
        {"teeth_destruction", &stages_teethDestruction},
        {"unlocking_clients", &stages_unlockingClients},
        {"more_bling", &stages_moreBling},
        {"water_suction", &stages_waterSuction},
        {"animal_clients", &stages_animalClients},
        {"more_clients", &stages_moreClients},
        {"more_clients_unlocking", &stages_moreClientsAndUnlocking},
        {"highest_completion_rate", &stages_completionRate},
        {"highest_arpu", &stages_arpu},
        {"combined_mapping", &stages_combinedMapping},
    };
    for (const auto& [feature, list] : flagged) {
        if (featuresConfig->IsFeatureEnabled(feature)) return *list;
    }
    return stages_control;
}

bool StagesInstaller::SetUpFunnelFromString(std::string* error) {
    const std::pair<std::string_view, const StageList*> variants[] = {
        {"Funnel_UnlockingClients", &stages_unlockingClients},
        {"Funnel_Destruction", &stages_teethDestruction},
        {"Funnel_WaterSuction", &stages_waterSuction},
        {"Funnel_MoreFail", &stages_moreFail},
        {"Funnel_Animals", &stages_animalClients},
    };
    stages_combinedMapping.clear();
    size_t position = 0;
    std::string_view rest = funnel;
    while (true) {
        const size_t separator = rest.find(';');
        const std::string_view token = rest.substr(0, separator);
        const StageList* source = nullptr;
        if (token == "Control") {
            source = &stages_control;
        } else {
            for (const auto& [name, list] : variants) {
                if (token == name) source = list;
            }
        }
        if (source != nullptr) {
            if (position < source->size()) {
                stages_combinedMapping.push_back((*source)[position]);
            } else if (position < stages_control.size()) {
                stages_combinedMapping.push_back(stages_control[position]);
            } else {
                if (error != nullptr) {
                    *error = "funnel position " + std::to_string(position) + " (" + std::string(token) +
                             "): stages_control has only " + std::to_string(stages_control.size()) +
                             " stages; the funnel needs one at every position";
                }
                return false;
            }
        }
        // Any other token appends nothing; later positions keep their own numbers.
        if (separator == std::string_view::npos) break;
        rest.remove_prefix(separator + 1);
        ++position;
    }
    return true;
}
