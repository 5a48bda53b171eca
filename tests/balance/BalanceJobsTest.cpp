/*
 * Checks how balance work is cut into jobs and how a job gets its stage list played. Split is
 * tested on made-up lists for the number, length and order of its jobs. The flag test then fills a
 * real StagesInstaller, stores each list's flags in Prefs and lets SelectStages pick, so the
 * names, flags and installer fields must agree.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "BalanceJobs.h"
#include "flow/StagesInstaller.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

// Leaves the flag empty and numbers the stages from 0: ListOf("short", 30) runs from short/0 to
// short/29.
BalanceJobs::StageListInfo ListOf(const std::string& name, size_t stages) {
    BalanceJobs::StageListInfo list{name, "", {}};
    for (size_t i = 0; i < stages; ++i) list.stageNames.push_back(name + "/" + std::to_string(i));
    return list;
}

}  // namespace

TEST(BalanceJobsTest, EveryListSeedAndBotIsOneJobPlayingAllButTheLastEntry) {
    const std::vector<BalanceJobs::StageListInfo> lists = {ListOf("short", 30), ListOf("long", 100),
                                                           ListOf("one", 1), ListOf("none", 0)};
    const std::vector<BalanceJobs::Job> jobs = BalanceJobs::Split(lists, 3);
    ASSERT_EQ(jobs.size(), 3u * 3u * 2u);  // the empty list gives none

    std::map<std::tuple<std::string, unsigned, bool>, int> seen;
    for (const BalanceJobs::Job& job : jobs) {
        ++seen[{job.list->name, job.seed, job.human}];
        // The last entry is left out, so 100 stages give 99 and 30 give 29, but a list with a
        // single stage still plays that one.
        const int expected = job.list->name == "long" ? 99 : job.list->name == "short" ? 29 : 1;
        EXPECT_EQ(job.stages, expected) << job.list->name;
    }
    for (const auto& [key, count] : seen) EXPECT_EQ(count, 1);
    EXPECT_EQ(seen.size(), jobs.size());
    // The long runs start first.
    EXPECT_EQ(jobs.front().list->name, "long");
    EXPECT_EQ(jobs.back().list->name, "one");
}

TEST(BalanceJobsTest, ShortNamesDropTheFieldPrefix) {
    EXPECT_EQ(BalanceJobs::ShortName("stages_waterSuction"), "waterSuction");
    EXPECT_EQ(BalanceJobs::ShortName("control"), "control");
}

// The flags a job stores must make the game's own choice land on the job's list, even when the shipped
// flag list enables every other list.
TEST(BalanceJobsTest, StoredFlagsChooseTheJobsListOverAnyDefaults) {
    Log::SetConsoleEnabled(false);
    Prefs::OpenInMemory();
    StagesInstaller installer;
    FeaturesListConfig features;
    installer.featuresConfig = &features;
    // The lists keep pointers to these stages. A deque leaves its elements in place as it grows at
    // the end, where a vector could move them and leave the pointers dangling.
    std::deque<StageConfig> stages;
    // Each list gets one stage named after its field, so the chosen stage tells which list it came
    // from.
    for (const auto& [field, list] : installer.Lists()) {
        stages.emplace_back().assetName = field;
        list->push_back(&stages.back());
    }
    for (const auto& [name, flag] : BalanceJobs::ListFlags())
        features.featuresList.emplace_back(std::string(flag), true);

    for (const auto& [field, list] : installer.Lists()) {
        const std::string name = BalanceJobs::ShortName(field);
        SCOPED_TRACE(name);
        BalanceJobs::StageListInfo info{name, "", {}};
        for (const auto& [listName, flag] : BalanceJobs::ListFlags()) {
            if (listName == name) info.flag = flag;
        }
        // Control alone has no flag of its own.
        EXPECT_EQ(info.flag.empty(), name == "control");
        // Clears the flags stored for the previous list, which could otherwise decide this choice.
        Prefs::DeleteAll();
        for (const auto& [key, value] : BalanceJobs::FlagPrefs(info)) Prefs::SetInt(key, value);
        const StageList& chosen = installer.SelectStages();
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0]->assetName, field);
    }
    Prefs::Close();
}
