#pragma once

#include <string>
#include <vector>

#include "BalanceStats.h"

// balance.html: one self-contained page, a section per stage list with its stage time, peak stress and
// gold plots over the stages, each bot's seeds as a band around their mean and failures marked.
class BalanceReport {
public:
    // The shop's gold prices per skin kind, in the order the shop asks them (the first entry is the
    // skin owned from the start).
    struct ShopPrices {
        std::vector<int> teeth;
        std::vector<int> gems;
        std::vector<int> chairs;
    };

    // `note` is shown under the page title (how the run was made, its wall time).
    static std::string Html(const std::vector<BalanceStats::List>& lists, const ShopPrices& prices,
                            const std::string& note);

    // What gold buys a player: the first skin of a kind, and every skin of it the shop sells for gold.
    static int FirstPrice(const std::vector<int>& costs);
    static int WholeKindPrice(const std::vector<int>& costs);
};
