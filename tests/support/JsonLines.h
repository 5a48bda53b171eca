#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Process.h"

// A JSON-lines file as the game writes its trace and statistics: one object per line.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(ReadFile(file));
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The event raises of a trace, without its log lines.
inline std::vector<nlohmann::json> ReadTraceEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    for (nlohmann::json& line : ReadJsonLines(file)) {
        if (line.contains("event")) events.push_back(std::move(line));
    }
    return events;
}
