/*
 * Appends strings and numbers to a growing JSON text, escaping what JSON does not allow inside
 * quotes.
 */
#include "platform/events/TraceValue.h"

#include <cmath>
#include <cstdio>

void WriteTraceString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

namespace {

// Works in the value's own type: to_chars gives the shortest text that reads back the same, so the
// float 0.1f is written as 0.1 and not with the digits of its double.
template <class F>
void WriteFloating(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no infinities
        return;
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

}  // namespace

void WriteTraceNumber(std::string& out, double value) { WriteFloating(out, value); }
void WriteTraceNumber(std::string& out, float value) { WriteFloating(out, value); }

void WriteTraceNumber(std::string& out, long long value) {
    // The longest 64-bit value takes 20 characters with its sign. No terminator is written, so the
    // end pointer sets the length.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}
