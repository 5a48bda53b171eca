#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "BalanceRow.h"

// balance.csv: a header line, then one row per stage played, the columns in a fixed order.
class BalanceCsv {
public:
    static constexpr const char* header =
        "list,stage,seed,bot,result,game_seconds,peak_stress,gold,treatments";

    static void Write(const std::vector<BalanceRow>& rows, std::ostream& out);
    // Nothing, with *error naming the line, when the text is not such a file.
    static std::optional<std::vector<BalanceRow>> Read(std::istream& in, std::string* error);
};
