#include "platform/sdk/AnalyticsLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/log/Log.h"

void AnalyticsLog::SetDirectory(const std::filesystem::path& dataDir) {
    _file = dataDir.empty() ? std::filesystem::path() : dataDir / fileName;
    _failed = false;
}

void AnalyticsLog::Append(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (_file.empty()) return;
    // Ordered, so that a record reads in the order its keys were added.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        const std::string& key = parameter.first;
        std::visit([&values, &key](const auto& v) { values[key] = v; }, parameter.second);
    }
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["parameters"] = std::move(values);
    line["time"] = Time::time();
    std::ofstream out(_file, std::ios::binary | std::ios::app);
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out && !_failed) {
        _failed = true;
        Log::Error("analytics: cannot append to " + _file.string());
    }
}
