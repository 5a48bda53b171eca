/*
 * Passes each log line either to a vector held by the writing thread or to the console and then
 * the sinks. The sinks and console settings live in one shared state, while the holding vector is
 * set per thread. LogCapture is itself a sink, registered for as long as it lives.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Warning;
    bool consoleEnabled = true;
};

// Not owned: the vector must outlive the hold, until HoldOnThisThread(nullptr) is called on the
// same thread.
thread_local std::vector<LogLine>* held = nullptr;

// Built on first use, so logging works even while other files' globals are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    // A held line returns before the shared state is touched, so neither the console nor a sink
    // sees it.
    if (held != nullptr) {
        held->push_back({level, std::string(text)});
        return;
    }
    LogState& state = State();
    LogLine line{level, std::string(text)};
    if (state.consoleEnabled && level >= state.consoleLevel) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), line.text.c_str());
    }
    // A sink may add or remove sinks; iterate over a copy of the ids seen at the start.
    const size_t count = state.sinks.size();
    // The starting count keeps a sink added during the loop from getting this line; the size check
    // stops the loop from running past the end after a removal.
    for (size_t i = 0; i < count && i < state.sinks.size(); ++i) {
        // Called through a copy, because a sink that adds or removes sinks may move or destroy the
        // stored one while it runs.
        Sink sink = state.sinks[i].sink;
        sink(line);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids count up from 1 and are not reused, so a stale id removes nothing.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

void Log::HoldOnThisThread(std::vector<LogLine>* into) { held = into; }

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
bool Log::consoleEnabled() { return State().consoleEnabled; }

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the destructor has to remove it and
    // copying is disabled.
    _sink = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> result;
    result.reserve(_lines.size());
    for (const LogLine& line : _lines) result.push_back(line.text);
    return result;
}

// Matches a whole line's text, not a part of it.
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [text](const LogLine& l) { return l.text == text; });
}
