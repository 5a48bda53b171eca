#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/events/TraceValue.h"

// Where event raises go when a trace is being written. Off by default: a raise then costs one check.
class EventTrace {
public:
    // argumentsJson is a JSON array of the raise's arguments.
    using Sink = std::function<void(std::string_view eventName, std::string_view argumentsJson)>;

    static bool enabled() { return static_cast<bool>(_sink); }
    static void SetSink(Sink sink) { _sink = std::move(sink); }
    static void Record(std::string_view eventName, const std::string& argumentsJson) {
        _sink(eventName, argumentsJson);
    }

private:
    static inline Sink _sink;
};

template <class... Args>
std::string TraceArguments(const Args&... args) {
    std::string out = "[";
    bool first = true;
    ((out += first ? "" : ",", first = false, WriteTraceValue(out, args)), ...);
    out += "]";
    return out;
}
