/*
 * Plans the game runs behind a balance report and the flag values each starts with. Split turns
 * the lists into jobs that point into the vector it was given, so that vector must outlive the
 * jobs and must not be changed meanwhile. FlagPrefs later uses a job's list to choose the flags.
 */
#include "BalanceJobs.h"

#include <algorithm>

const std::vector<std::pair<std::string_view, std::string_view>>& BalanceJobs::ListFlags() {
    static const std::vector<std::pair<std::string_view, std::string_view>> flags = {
        {"moreFail", "more_fail"},
        {"teethDestruction", "teeth_destruction"},
        {"unlockingClients", "unlocking_clients"},
        {"moreBling", "more_bling"},
        {"waterSuction", "water_suction"},
        {"animalClients", "animal_clients"},
        {"moreClients", "more_clients"},
        {"moreClientsAndUnlocking", "more_clients_unlocking"},
        {"completionRate", "highest_completion_rate"},
        {"arpu", "highest_arpu"},
        {"combinedMapping", "combined_mapping"},
    };
    return flags;
}

std::string BalanceJobs::ShortName(std::string_view fieldName) {
    constexpr std::string_view prefix = "stages_";
    if (fieldName.starts_with(prefix)) fieldName.remove_prefix(prefix.size());
    return std::string(fieldName);
}

int BalanceJobs::PlayableStages(const StageListInfo& list) {
    const int n = static_cast<int>(list.stageNames.size());
    return n <= 1 ? n : n - 1;
}

std::vector<BalanceJobs::Job> BalanceJobs::Split(const std::vector<StageListInfo>& lists, int seeds) {
    std::vector<Job> jobs;
    for (const StageListInfo& list : lists) {
        const int stages = PlayableStages(list);
        // A list without stages gets no jobs at all.
        if (stages == 0) continue;
        for (int seed = 1; seed <= seeds; ++seed) {
            for (bool human : {false, true})
                jobs.push_back({&list, static_cast<unsigned>(seed), human, stages});
        }
    }
    // The person-like bot takes longer over a stage than the plain one.
    auto weight = [](const Job& job) { return job.stages * (job.human ? 3 : 2); };
    // With 10 stages the weights are 30 for the human bot and 20 for the plain one, so a plain run
    // of 12 stages (24) sorts between them. Equal weights keep their list and seed order.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [&](const Job& a, const Job& b) { return weight(a) > weight(b); });
    return jobs;
}

// The control list's empty flag matches no table entry, so all its flags come out 0.
std::vector<std::pair<std::string, int>> BalanceJobs::FlagPrefs(const StageListInfo& list) {
    std::vector<std::pair<std::string, int>> prefs;
    for (const auto& [name, flag] : ListFlags())
        prefs.emplace_back(std::string(flag), flag == list.flag ? 1 : 0);
    return prefs;
}
