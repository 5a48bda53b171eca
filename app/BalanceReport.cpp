/*
 * Builds the balance page as one string: a row of links, then a section for each list with a
 * summary line per bot and plots of time, peak stress and gold. AddLines feeds all three plots
 * from the same per-stage statistics, told by a member pointer which spread to draw. The shop's
 * prices become horizontal reference lines in the gold plot.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cstdio>

#include "SvgPlot.h"

namespace {

constexpr const char* failureColor = "#d62728";

// Any name but "plain" gets the player-like bot's colour, and BotTitle splits the names the same
// way.
std::string BotColor(const std::string& bot) {
    return bot == "plain" ? "#1f77b4" : "#ff7f0e";
}
std::string BotTitle(const std::string& bot) {
    return bot == "plain" ? "plain bot" : "player-like bot";
}

using Pick = BalanceStats::Spread BalanceStats::Stage::*;

// `pick` names the Stage member to plot, so one loop serves seconds, peak stress and gold. Each
// bot becomes one series.
void AddLines(SvgPlot& plot, const BalanceStats::List& list, Pick pick, bool markFailures) {
    plot.wholeX = true;
    for (const BalanceStats::Line& line : list.bots) {
        // The empty braces include the x, y, low and high vectors. The loop below adds one entry
        // to each per stage, so they stay equally long and an index means the same stage in all
        // four.
        SvgPlot::Series series{
            BotTitle(line.bot) + " (mean, band: min-max of seeds)", BotColor(line.bot), {}, {}, {}, {}};
        for (const BalanceStats::Stage& stage : line.stages) {
            const BalanceStats::Spread& spread = stage.*pick;
            series.x.push_back(stage.stage);
            series.y.push_back(spread.mean);
            series.low.push_back(spread.min);
            series.high.push_back(spread.max);
            if (markFailures && stage.failures > 0) {
                // The marker sits at the top of the band, at the highest value among the seeds,
                // and its text tells how many seeds failed there.
                plot.markers.push_back({static_cast<double>(stage.stage), spread.max,
                                        "stage " + std::to_string(stage.stage) + ": " + BotTitle(line.bot) +
                                            " failed " + std::to_string(stage.failures) + " of " +
                                            std::to_string(stage.seeds) + " seeds",
                                        failureColor});
            }
        }
        plot.series.push_back(std::move(series));
    }
    if (markFailures) plot.markerLegend = "lost or stuck on a seed";
}

// Lost and stuck counts appear only when above zero. The stage list at the end merges both kinds:
// one failure at stage 4 and two at stage 7 read "failed at stage 4, 7 (×2)".
std::string Summary(const BalanceStats::Line& line) {
    std::string text = BotTitle(line.bot) + ": " + std::to_string(line.won) + " of " +
                       std::to_string(line.played) + " stage runs won";
    if (line.lost > 0) text += ", " + std::to_string(line.lost) + " lost";
    if (line.stuck > 0) text += ", " + std::to_string(line.stuck) + " stuck";
    std::string where;
    for (const BalanceStats::Stage& stage : line.stages) {
        if (stage.failures == 0) continue;
        where += (where.empty() ? "" : ", ") + std::to_string(stage.stage);
        if (stage.failures > 1) where += " (×" + std::to_string(stage.failures) + ")";
    }
    if (!where.empty()) text += " — failed at stage " + where;
    return text;
}

}  // namespace

// Entry 0 is the skin already owned, so the first one to buy is entry 1. A kind with nothing to
// buy gives 0, which Html takes as no price.
int BalanceReport::FirstPrice(const std::vector<int>& costs) {
    return costs.size() > 1 ? costs[1] : 0;
}

int BalanceReport::WholeKindPrice(const std::vector<int>& costs) {
    // The list ends, or a price of 0 says the shop has nothing more for gold.
    int total = 0;
    // Starts at 1 to leave out the owned skin: costs of 0, 500, 800, 0 add up to 1300.
    for (size_t i = 1; i < costs.size() && costs[i] > 0; ++i) total += costs[i];
    return total;
}

std::string BalanceReport::Html(const std::vector<BalanceStats::List>& lists, const ShopPrices& prices,
                                const std::string& note) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Molar Studio "
        "balance</title>\n"
        "<style>body{font-family:sans-serif;margin:24px;color:#222;max-width:1000px}"
        "section{border-top:2px solid #ccc;margin-top:28px;padding-top:8px}"
        "svg.plot{display:block;margin:10px 0;background:#fff}p.summary{margin:4px 0}"
        "nav a{margin-right:12px}</style></head><body>\n"
        "<h1>Stage balance</h1>\n<p class=\"note\">" +
        SvgPlot::Escape(note) + "</p>\n<nav>";
    for (const BalanceStats::List& list : lists) {
        // The link target must be built exactly like the section id further down, "list-" and the
        // escaped name, or the link leads nowhere.
        html += "<a href=\"#list-" + SvgPlot::Escape(list.name) + "\">" + SvgPlot::Escape(list.name) + "</a> ";  // the space lets the row wrap
    }
    html += "</nav>\n";

    // Pairs each kind with its prices and line colour. The pointers refer into `prices`, which the
    // caller keeps alive for the whole call.
    const struct {
        const char* kind;
        const std::vector<int>* costs;
        const char* color;
    } kinds[] = {{"tooth", &prices.teeth, "#2ca02c"},
                 {"gem", &prices.gems, "#9467bd"},
                 {"chair", &prices.chairs, "#8c564b"}};

    for (const BalanceStats::List& list : lists) {
        html += "<section id=\"list-" + SvgPlot::Escape(list.name) + "\"><h2>" + SvgPlot::Escape(list.name) +
                "</h2>\n";
        for (const BalanceStats::Line& line : list.bots) {
            html += "<p class=\"summary\">" + SvgPlot::Escape(Summary(line)) + "</p>\n";
        }

        // Each plot is a fresh object per list, so series, markers and reference lines do not
        // carry over from the list before.
        SvgPlot time;
        time.title = "Stage time along the list";
        time.xLabel = "stage";
        time.yLabel = "game seconds, start to finish";
        AddLines(time, list, &BalanceStats::Stage::seconds, true);
        html += time.Render(960, 320);

        SvgPlot stress;
        stress.title = "Peak stress along the list";
        stress.xLabel = "stage";
        stress.yLabel = "peak stress (1 = the client leaves)";
        stress.yMax = 1.0;
        AddLines(stress, list, &BalanceStats::Stage::peakStress, true);
        // Drawn at 1, the value the axis label gives as the point where the client leaves.
        stress.references.push_back({1.0, "stress limit", failureColor});
        html += stress.Render(960, 320);

        SvgPlot gold;
        gold.title = "Gold earned since the first stage, against the shop's prices";
        gold.xLabel = "stage";
        gold.yLabel = "gold (stage gold, no ad multiply)";
        // Failures are not marked here; the two plots above already show them.
        AddLines(gold, list, &BalanceStats::Stage::goldSoFar, false);
        // The first skins cost alike; one line where the dearest of them is in reach keeps them readable.
        int cheapest = 0, dearest = 0;
        for (const auto& kind : kinds) {
            const int first = FirstPrice(*kind.costs);
            if (first <= 0) continue;
            // A `cheapest` of 0 means no price has been seen yet; a plain min would keep it at 0
            // for good.
            cheapest = cheapest == 0 ? first : std::min(cheapest, first);
            dearest = std::max(dearest, first);
        }
        if (dearest > 0) {
            // First prices of 300, 500 and 400 give one line at 500 labelled "first skins
            // $300-500"; if all were 300 the label would be "first skins $300".
            gold.references.push_back({static_cast<double>(dearest),
                                       "first skins $" + std::to_string(cheapest) +
                                           (cheapest != dearest ? "-" + std::to_string(dearest) : ""),
                                       "#555"});
        }
        for (const auto& kind : kinds) {
            // A kind whose total is 0 has nothing for sale and gets no line.
            if (const int all = WholeKindPrice(*kind.costs); all > 0) {
                gold.references.push_back(
                    {static_cast<double>(all),
                     "every " + std::string(kind.kind) + " skin $" + std::to_string(all), kind.color});
            }
        }
        html += gold.Render(960, 360);
        html += "</section>\n";
    }
    html += "</body></html>\n";
    return html;
}
