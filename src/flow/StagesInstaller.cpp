/*
 * Resolves the switches and flags to a single stage list and binds it in the container.
 * ActiveChoices gives the candidates in order, FindStall checks each against `treatable`, and the
 * first one without a stall wins. The combined mapping takes a longer path: SetUpFunnelFromString
 * fills it position by position from the other lists, and PlayableMapping then swaps out entries
 * whose lists are held back at selection time. Both `treatable` and featuresConfig are read during
 * selection, so they have to be set before InstallBindings runs.
 */
#include "flow/StagesInstaller.h"

#include <algorithm>
#include <utility>

#include "platform/di/Container.h"
#include "platform/log/Log.h"

// A token's place in the text is also the index into the list it names, so a repeated token picks
// a different stage each time: positions 3 and 4 both say Funnel_WaterSuction and take elements 3
// and 4 of stages_waterSuction. Inserting or deleting a token shifts the index of all that follow
// it.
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

// SelectStages returns a reference to a member, so the pointer bound here is valid only while this
// installer lives.
void StagesInstaller::InstallBindings(Container& container) { container.BindInstance<StageList>(&SelectStages()); }

// Needs a non-null stage, which FindStall guarantees for the stalls it returns. A stage with
// neither asset name nor file at index 3 is reported as "stage 3 names ...".
std::string StagesInstaller::Stall::Describe() const {
    const std::string name = stage->assetName.empty() ? "stage " + std::to_string(index) : stage->assetName;
    const std::string file = stage->file.empty() ? "" : " (" + stage->file + ")";
    return name + file + " names " + std::string(EnumName(issue)) + " at " +
           TreatableIssues::WhereNamed(*stage, issue) + ", which the game cannot treat yet";
}

// With `treatable` unset no list has a stall, which in turn makes HeldBack false throughout. An
// empty list has none either. The returned Stall borrows the stage pointer from the list.
std::optional<StagesInstaller::Stall> StagesInstaller::FindStall(const StageList& list) const {
    if (!treatable) return std::nullopt;
    for (size_t i = 0; i < list.size(); ++i) {
        // Null entries are passed over and do not hold a list back, but they still count in the
        // reported index.
        if (list[i] == nullptr) continue;
        const ToothIssueDefinition issue = treatable->FirstUntreatable(*list[i]);
        if (issue != ToothIssueDefinition::None) return Stall{i, list[i], issue};
    }
    return std::nullopt;
}

// The pointers lead to this installer's own members, so callers can tell a list by its address, as
// PlayableMapping does. _playableMapping is left out because it is derived from the others.
std::vector<std::pair<const char*, StageList*>> StagesInstaller::Lists() {
    return {
        {"stages_control", &stages_control},
        {"stages_waterSuction", &stages_waterSuction},
        {"stages_moreBling", &stages_moreBling},
        {"stages_teethDestruction", &stages_teethDestruction},
        {"stages_moreFail", &stages_moreFail},
        {"stages_unlockingClients", &stages_unlockingClients},
        {"stages_animalClients", &stages_animalClients},
        {"stages_moreClients", &stages_moreClients},
        {"stages_moreClientsAndUnlocking", &stages_moreClientsAndUnlocking},
        {"stages_completionRate", &stages_completionRate},
        {"stages_arpu", &stages_arpu},
        {"stages_combinedMapping", &stages_combinedMapping},
    };
}

// Gathers the candidates without judging them; SelectStages does the vetting. Order decides when
// several are on: with water suction and more fail both forced, stages_waterSuction is tried
// first, but with both only flagged, stages_moreFail is. A list that is both forced and flagged
// appears twice.
std::vector<StagesInstaller::Choice> StagesInstaller::ActiveChoices() {
    // The force switches come first, in their own order.
    const std::pair<bool, Choice> forced[] = {
        {forceWaterSuction, {"forceWaterSuction", "stages_waterSuction", &stages_waterSuction}},
        {forceMoreBling, {"forceMoreBling", "stages_moreBling", &stages_moreBling}},
        {forceTeethDestro, {"forceTeethDestro", "stages_teethDestruction", &stages_teethDestruction}},
        {forceMoreFail, {"forceMoreFail", "stages_moreFail", &stages_moreFail}},
        {forceUnlockClients, {"forceUnlockClients", "stages_unlockingClients", &stages_unlockingClients}},
        {forceAnimalClients, {"forceAnimalClients", "stages_animalClients", &stages_animalClients}},
        {forceMoreClients, {"forceMoreClients", "stages_moreClients", &stages_moreClients}},
        {forceMoreClientsAndUnlocking,
         {"forceMoreClientsAndUnlocking", "stages_moreClientsAndUnlocking", &stages_moreClientsAndUnlocking}},
        {forceCompletionRate, {"forceCompletionRate", "stages_completionRate", &stages_completionRate}},
        {forceArpu, {"forceArpu", "stages_arpu", &stages_arpu}},
        {forceMapping, {"forceMapping", "stages_combinedMapping", &stages_combinedMapping}},
    };
    std::vector<Choice> choices;
    for (const auto& [force, choice] : forced) {
        if (force) choices.push_back(choice);
    }
    // The force switches work without a feature config; only the flags need one.
    if (featuresConfig == nullptr) return choices;
    // Then the flags, in an order of their own that differs from the switches'.
    const Choice flagged[] = {
        {"more_fail", "stages_moreFail", &stages_moreFail},
        {"teeth_destruction", "stages_teethDestruction", &stages_teethDestruction},
        {"unlocking_clients", "stages_unlockingClients", &stages_unlockingClients},
        {"more_bling", "stages_moreBling", &stages_moreBling},
        {"water_suction", "stages_waterSuction", &stages_waterSuction},
        {"animal_clients", "stages_animalClients", &stages_animalClients},
        {"more_clients", "stages_moreClients", &stages_moreClients},
        {"more_clients_unlocking", "stages_moreClientsAndUnlocking", &stages_moreClientsAndUnlocking},
        {"highest_completion_rate", "stages_completionRate", &stages_completionRate},
        {"highest_arpu", "stages_arpu", &stages_arpu},
        {"combined_mapping", "stages_combinedMapping", &stages_combinedMapping},
    };
    for (const Choice& choice : flagged) {
        // The chooser text doubles as the feature id, so changing one of these strings changes
        // which flag is asked for, not just the wording of the warning.
        if (featuresConfig->IsFeatureEnabled(choice.chooser)) choices.push_back(choice);
    }
    return choices;
}

// Works on a copy, so stages_combinedMapping keeps its entries and they return once their lists
// are no longer held back. The copy is a member because a reference to it is returned; another
// call that finds a held-back list overwrites it.
StageList& StagesInstaller::PlayableMapping() {
    std::vector<const StageList*> heldBack;
    for (const auto& [name, list] : Lists()) {
        // Control is left out because it supplies the replacements. The mapping is left out
        // because each of its entries would be found in it, and one stall would then turn the
        // whole mapping into control stages.
        if (list != &stages_control && list != &stages_combinedMapping && HeldBack(*list))
            heldBack.push_back(list);
    }
    if (heldBack.empty()) return stages_combinedMapping;
    // The mapping keeps the entries the funnel wrote; one taken from a list still held back plays the
    // control stage of its position, as the funnel itself would pick today.
    _playableMapping = stages_combinedMapping;
    // Entries beyond the end of stages_control have no replacement and stay as they are;
    // SelectStages still runs FindStall over the result.
    for (size_t i = 0; i < _playableMapping.size() && i < stages_control.size(); ++i) {
        for (const StageList* list : heldBack) {
            // Compares pointers, not contents, so a stage shared by several lists counts as taken
            // from the held-back one.
            if (std::find(list->begin(), list->end(), _playableMapping[i]) != list->end()) {
                _playableMapping[i] = stages_control[i];
                break;
            }
        }
    }
    return _playableMapping;
}

StageList& StagesInstaller::SelectStages() {
    for (const Choice& choice : ActiveChoices()) {
        // The mapping is recognised by address and replaced by its playable form before the check.
        // That form can still stall, on a control stage or on an entry that had no replacement.
        StageList& list = choice.list == &stages_combinedMapping ? PlayableMapping() : *choice.list;
        const std::optional<Stall> stall = FindStall(list);
        if (!stall) return list;
        // The loop then goes on to the next choice, so one selection may log several warnings.
        Log::Warning("StagesInstaller: " + std::string(choice.chooser) + " would choose " + choice.listName +
                     ", which is held back: " + stall->Describe());
    }
    // Reached when nothing is switched on or each choice stalled. Control is the last resort and
    // is returned without a FindStall check.
    return stages_control;
}

bool StagesInstaller::SetUpFunnelFromString(std::string* error) {
    return SetUpFunnelFromString(funnel, error);
}

bool StagesInstaller::SetUpFunnelFromString(std::string_view funnelText, std::string* error) {
    // Besides Control, only these five names are understood. The match is exact, so a space beside
    // a separator or a different letter case makes a token unknown.
    const std::pair<std::string_view, const StageList*> variants[] = {
        {"Funnel_UnlockingClients", &stages_unlockingClients},
        {"Funnel_Destruction", &stages_teethDestruction},
        {"Funnel_WaterSuction", &stages_waterSuction},
        {"Funnel_MoreFail", &stages_moreFail},
        {"Funnel_Animals", &stages_animalClients},
    };
    // The former mapping is gone from here on, even if the call fails later. No source points at
    // this list, so clearing it cannot empty one.
    stages_combinedMapping.clear();
    size_t position = 0;
    std::string_view rest = funnelText;
    while (true) {
        const size_t separator = rest.find(';');
        // Without a separator the count is npos and substr yields the whole remainder, which is
        // the last token. Empty text therefore gives one empty token, an empty mapping and a
        // result of true.
        const std::string_view token = rest.substr(0, separator);
        const StageList* source = nullptr;
        if (token == "Control") {
            source = &stages_control;
        } else {
            for (const auto& [name, list] : variants) {
                if (token == name) source = list;
            }
        }
        // The position is the index: in "Funnel_UnlockingClients;Control;Funnel_Destruction" the
        // third token takes stages_teethDestruction[2], not its first stage. If that list has only
        // two stages or is held back, stages_control[2] is used. The control list is exempt from
        // the HeldBack test since it is the fallback itself.
        if (source != nullptr) {
            // A variant still held back gives its positions to the control list, as a short one does.
            if (position < source->size() && (source == &stages_control || !HeldBack(*source))) {
                stages_combinedMapping.push_back((*source)[position]);
            } else if (position < stages_control.size()) {
                stages_combinedMapping.push_back(stages_control[position]);
            } else {
                if (error != nullptr) {
                    *error = "funnel position " + std::to_string(position) + " (" + std::string(token) +
                             "): stages_control has only " + std::to_string(stages_control.size()) +
                             " stages; the funnel needs one at every position";
                }
                // Later tokens are not looked at, so the mapping ends just before the position
                // named in the error.
                return false;
            }
        }
        // Any other token appends nothing; later positions keep their own numbers.
        if (separator == std::string_view::npos) break;
        // The break above has to come first: npos + 1 wraps to 0, nothing would be removed and the
        // loop would read the last token forever.
        rest.remove_prefix(separator + 1);
        ++position;
    }
    return true;
}
