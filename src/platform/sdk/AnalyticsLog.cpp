/*
 * Turns an event into one JSON line and appends it through JsonLinesFile. SetDirectory chooses the
 * target and cuts a torn tail off it first; until it has been given a directory, Append returns
 * without writing.
 */
#include "platform/sdk/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/sdk/JsonLinesFile.h"

void AnalyticsLog::SetDirectory(const std::filesystem::path& dataDir) {
    _file = dataDir.empty() ? std::filesystem::path() : dataDir / fileName;
    _failed = false;
    if (!_file.empty()) JsonLinesFile::DropTornLine(_file);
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
    // Indent -1 keeps the record on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    const bool written =
        JsonLinesFile::Append(_file, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (!written && !_failed) {
        _failed = true;
        Log::Error("analytics: cannot append to " + _file.string());
    }
}
