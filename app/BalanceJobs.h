#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The runs a balance report needs: one per stage list, seed and bot, each a process of its own.
class BalanceJobs {
public:
    struct StageListInfo {
        std::string name;  // "control", "waterSuction", ..., the field name without "stages_"
        std::string flag;  // the feature flag that puts a player on it; empty for control
        std::vector<std::string> stageNames;  // what the game spawns at each position, e.g. "control/03"
    };
    struct Job {
        const StageListInfo* list = nullptr;
        unsigned seed = 0;
        bool human = false;
        // Stage numbers 0 to stages - 1 are played, each at its own position of the list.
        int stages = 0;
        const char* bot() const { return human ? "human" : "plain"; }
    };

    // The feature flag of each list that has one, by the list's short name: the flags the stage list
    // choice reads, in the order it reads them.
    static const std::vector<std::pair<std::string_view, std::string_view>>& ListFlags();
    // "stages_waterSuction" -> "waterSuction".
    static std::string ShortName(std::string_view fieldName);

    // Released, the game never spawns a list's last entry (from that stage number on it draws one of the
    // others), so a list of n stages is played as its first n - 1; a list of one as that one.
    static int PlayableStages(const StageListInfo& list);

    // Every list × seeds 1..seeds × both bots, the longest runs first so that the last to finish are short.
    static std::vector<Job> Split(const std::vector<StageListInfo>& lists, int seeds);

    // The flag values a job's data directory starts with: its own list's flag 1, every other list's 0,
    // so the game's own choice lands on that list whatever the shipped defaults are.
    static std::vector<std::pair<std::string, int>> FlagPrefs(const StageListInfo& list);
};
