/*
 * Recognises the bot's result line for a finished stage and turns it into numbers. The line is cut
 * into words, so runs of blanks do not matter, and each word is then held against its fixed place;
 * the first mismatch means it is some other line.
 */
#include "BalanceStageLine.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    // The number must fill the whole word: "12s" stops at the s and is refused, and so is an empty
    // word.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<BalanceStageLine> BalanceStageLine::Parse(std::string_view line) {
    const std::vector<std::string_view> w = Words(line);
    // stage N won|lost S s peak stress X [accuracy A]
    if (w.size() != 8 && w.size() != 10) return std::nullopt;
    BalanceStageLine parsed;
    if (w[0] != "stage" || !ParseNumber(w[1], parsed.stage) || parsed.stage < 1) return std::nullopt;
    if (w[2] != "won" && w[2] != "lost") return std::nullopt;
    parsed.won = w[2] == "won";
    // from_chars also accepts "inf" and "nan", hence the extra test on the time.
    if (!ParseNumber(w[3], parsed.seconds) || !std::isfinite(parsed.seconds) || w[4] != "s")
        return std::nullopt;
    if (w[5] != "peak" || w[6] != "stress" || !ParseNumber(w[7], parsed.peakStress)) return std::nullopt;
    if (w.size() == 10 && w[8] != "accuracy") return std::nullopt;
    return parsed;
}
