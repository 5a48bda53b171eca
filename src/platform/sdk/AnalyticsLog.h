#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The value of one analytics parameter: text, a 32-bit integer or a flag.
using AnalyticsValue = std::variant<std::string, int32_t, bool>;
// An analytics record's parameters, in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// Where the game's analytics records are delivered on desktop and headless runs: appended, one JSON object
// a line (event name, parameters, game time), to analytics.jsonl in the data directory, for a backend to
// be attached later. Nothing leaves the machine. Without a directory the records are dropped.
class AnalyticsLog {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    // The data directory to write into; an empty path stops the writing.
    static void SetDirectory(const std::filesystem::path& dataDir);
    static const std::filesystem::path& file() { return _file; }

    static void Append(const std::string& eventName, const AnalyticsParameters& parameters);

private:
    static inline std::filesystem::path _file;
    // One error line per file, not one per record.
    static inline bool _failed = false;
};
