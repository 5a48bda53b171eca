/*
 * Rebuilds the course of a run from its trace text while the text is still arriving. Feed cuts the
 * pieces into whole lines and FeedLine picks out the few events that matter by plain text search.
 * A spawn opens a new attempt, and the later events change the newest attempt only, so the lines
 * must come in the order they were written.
 */
#include "BalanceTrace.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace {

// Matched as raw text, so the trace must be written without blanks around its colons and commas; a
// line spaced otherwise would pass unnoticed.
constexpr std::string_view spawnEvent = "\"event\":\"StagesController.RequestStageSpawn\"";
constexpr std::string_view startEvent = "\"event\":\"StagesController.StageStarted\"";
constexpr std::string_view finishEvent = "\"event\":\"StagesController.StageFinished\"";
constexpr std::string_view goldEvent = "\"event\":\"GoldController.StageGoldDefined\"";
constexpr std::string_view fixedEvent = "\"event\":\"Tooth.IssueFixed\"";
constexpr std::string_view stressEvent = "\"event\":\"StressController.LevelChanged\",\"args\":[";

}  // namespace

void BalanceTrace::Feed(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            // The unfinished tail waits for its newline in a later call; until then nothing in it
            // is counted, not even its time.
            _partial.append(text);
            return;
        }
        if (_partial.empty()) {
            FeedLine(text.substr(0, end));
        } else {
            _partial.append(text.substr(0, end));
            FeedLine(_partial);
            _partial.clear();
        }
        text.remove_prefix(end + 1);
    }
}

void BalanceTrace::FeedLine(std::string_view line) {
    // Every line carries the game time; most lines are nothing else to us, so only the few events we
    // count are parsed whole.
    constexpr std::string_view timeKey = "\"t\":";
    if (const size_t at = line.find(timeKey); at != std::string_view::npos) {
        const char* begin = line.data() + at + timeKey.size();
        // If no number follows the key, from_chars leaves the previous time standing.
        std::from_chars(begin, line.data() + line.size(), _lastTime);
    }
    if (const size_t at = line.find(stressEvent); at != std::string_view::npos) {
        // The most frequent line of all: read without a parser.
        double level = 0;
        const char* begin = line.data() + at + stressEvent.size();
        std::from_chars(begin, line.data() + line.size(), level);
        // Levels outside the span from start to finish do not count towards the peak.
        if (!_attempts.empty() && _attempts.back().started && !_attempts.back().finished) {
            _attempts.back().peakStress = std::max(_attempts.back().peakStress, level);
        }
        return;
    }
    const bool spawn = line.find(spawnEvent) != std::string_view::npos;
    const bool start = !spawn && line.find(startEvent) != std::string_view::npos;
    const bool finish = !spawn && !start && line.find(finishEvent) != std::string_view::npos;
    const bool gold = line.find(goldEvent) != std::string_view::npos;
    const bool fixed = line.find(fixedEvent) != std::string_view::npos;
    if (!spawn && !start && !finish && !gold && !fixed) return;
    if (fixed) {
        // A repair needs an open attempt but not a started one; the start event sets the count
        // back to zero, so only repairs after it remain.
        if (!_attempts.empty() && !_attempts.back().finished) {
            ++_attempts.back().treatments;
            _attempts.back().progressedAt = _lastTime;
        }
        return;
    }
    // Parsing without exceptions: a malformed line comes back as discarded and is skipped, though
    // its time has already been taken.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.contains("args") || !json["args"].is_array()) return;
    const nlohmann::json& args = json["args"];
    if (spawn && args.size() >= 2 && args[0].is_number_integer()) {
        _attempts.push_back({args[0].get<int>(), args[1].is_string() ? args[1].get<std::string>() : "",
                             _lastTime, _lastTime});
    } else if (start && !_attempts.empty()) {
        _attempts.back().treatments = 0;
        _attempts.back().started = true;
        _attempts.back().progressedAt = _lastTime;
    } else if (finish && args.size() >= 2 && args[1].is_boolean() && !_attempts.empty() &&
               !_attempts.back().finished) {
        _attempts.back().finished = true;
        _attempts.back().success = args[1].get<bool>();
        // The test for an attempt not yet finished keeps a repeated finish event from counting
        // twice.
        ++_finished;
    } else if (gold && args.size() >= 1 && args[0].is_number_integer() && !_attempts.empty()) {
        // Defined as the stage finishes, so it belongs to the attempt that just finished.
        _attempts.back().gold = args[0].get<int>();
    }
}
