/*
 * Turns played-stage rows into comma-separated text and back. Writing rounds the time to one
 * decimal and the peak stress to two, so a row read back need not equal the row written. Reading
 * is all or nothing: the first line that does not fit ends it with an error and no rows.
 */
#include "BalanceCsv.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    // from_chars stops quietly at the first character it cannot use, so "3x" would pass as 3
    // without the check on `end`. Empty text and numbers out of range set `ec`.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) fields.push_back(field);
    // getline gives no field after a trailing comma: "a,b," would count as two fields. The empty
    // third is added so that the caller's column count is right.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

}  // namespace

void BalanceCsv::Write(const std::vector<BalanceRow>& rows, std::ostream& out) {
    out << header << "\n";
    // List names and bot names are identifiers of our own, never holding a comma or a quote.
    for (const BalanceRow& row : rows) {
        out << row.list << ',' << row.stage << ',' << row.seed << ',' << row.bot << ',' << row.result << ','
            << Fixed(row.gameSeconds, 1) << ',' << Fixed(row.peakStress, 2) << ',' << row.gold << ','
            << row.treatments << "\n";
    }
}

std::optional<std::vector<BalanceRow>> BalanceCsv::Read(std::istream& in, std::string* error) {
    std::string line;
    if (!std::getline(in, line) || line != header) {
        *error = "line 1: expected the header " + std::string(header);
        return std::nullopt;
    }
    std::vector<BalanceRow> rows;
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const std::vector<std::string> f = SplitFields(line);
        BalanceRow row;
        // The size check comes first and short-circuits, which keeps the later indexes in range.
        // from_chars reads "inf" and "nan" as doubles, hence the isfinite checks.
        const bool ok = f.size() == 9 && !f[0].empty() && ParseNumber(f[1], row.stage) && row.stage >= 1 &&
                        ParseNumber(f[2], row.seed) && (f[3] == "plain" || f[3] == "human") &&
                        (f[4] == "won" || f[4] == "lost" || f[4] == "stuck") &&
                        ParseNumber(f[5], row.gameSeconds) && std::isfinite(row.gameSeconds) &&
                        ParseNumber(f[6], row.peakStress) && std::isfinite(row.peakStress) &&
                        ParseNumber(f[7], row.gold) && ParseNumber(f[8], row.treatments);
        if (!ok) {
            *error = "line " + std::to_string(number) + ": expected " + header + ", got \"" + line + "\"";
            return std::nullopt;
        }
        row.list = f[0];
        row.bot = f[3];
        row.result = f[4];
        rows.push_back(std::move(row));
    }
    return rows;
}
