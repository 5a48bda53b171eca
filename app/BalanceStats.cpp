/*
 * Turns the flat rows of a run into figures per list, bot and stage. Aggregate first files
 * pointers to the rows in nested maps, then walks them bot by bot and seed by seed, gathering one
 * value per seed for each stage, and SpreadOf condenses those values to minimum, maximum and mean.
 */
#include "BalanceStats.h"

#include <algorithm>
#include <limits>

namespace {

BalanceStats::Spread SpreadOf(const std::vector<double>& values) {
    BalanceStats::Spread spread{std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 0};
    for (double v : values) {
        spread.min = std::min(spread.min, v);
        spread.max = std::max(spread.max, v);
        spread.mean += v;
    }
    // No values give a spread of zeros: the infinities above must not get out, nor the mean be
    // divided by zero.
    if (values.empty()) return {};
    spread.mean /= static_cast<double>(values.size());
    return spread;
}

int BotOrder(const std::string& bot) {
    return bot == "plain" ? 0 : bot == "human" ? 1 : 2;
}

}  // namespace

std::vector<BalanceStats::List> BalanceStats::Aggregate(const std::vector<BalanceRow>& rows) {
    // The map below sorts the lists by name, so their order of first appearance is kept here.
    std::vector<std::string> listOrder;
    // list -> bot -> seed -> stage -> row
    std::map<std::string, std::map<std::string, std::map<unsigned, std::map<int, const BalanceRow*>>>> byList;
    for (const BalanceRow& row : rows) {
        if (!byList.contains(row.list)) listOrder.push_back(row.list);
        // A second row for the same list, bot, seed and stage replaces the first, so a seed counts
        // once per stage.
        byList[row.list][row.bot][row.seed][row.stage] = &row;
    }

    std::vector<List> lists;
    for (const std::string& name : listOrder) {
        List list{name, {}};
        for (const auto& [bot, seeds] : byList[name]) {
            Line line{bot, {}, 0, 0, 0, 0};
            // Gold so far runs along each seed's own stages, so a seed that skipped nothing and one that
            // lost a stage are compared at the same stage number.
            std::map<int, std::vector<double>> seconds, stress, goldSoFar;
            std::map<int, int> failures;
            for (const auto& [seed, stages] : seeds) {
                double gold = 0;
                for (const auto& [stage, row] : stages) {
                    // Gold of 10, 5 and 20 on three stages is filed as 10, 15 and 35.
                    gold += row->gold;
                    seconds[stage].push_back(row->gameSeconds);
                    stress[stage].push_back(row->peakStress);
                    goldSoFar[stage].push_back(gold);
                    failures[stage] += row->result == "won" ? 0 : 1;
                    ++line.played;
                    line.won += row->result == "won";
                    line.lost += row->result == "lost";
                    line.stuck += row->result == "stuck";
                }
            }
            for (const auto& [stage, values] : seconds) {
                line.stages.push_back({stage, static_cast<int>(values.size()), failures[stage],
                                       SpreadOf(values), SpreadOf(stress[stage]),
                                       SpreadOf(goldSoFar[stage])});
            }
            list.bots.push_back(std::move(line));
        }
        // The map yields the bots by name, and the stable sort keeps that order among those
        // BotOrder ranks equal.
        std::stable_sort(list.bots.begin(), list.bots.end(),
                         [](const Line& a, const Line& b) { return BotOrder(a.bot) < BotOrder(b.bot); });
        lists.push_back(std::move(list));
    }
    return lists;
}
