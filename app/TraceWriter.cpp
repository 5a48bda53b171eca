#include "TraceWriter.h"

#include "platform/core/Time.h"
#include "platform/events/EventTrace.h"
#include "platform/events/TraceValue.h"
#include "platform/log/Log.h"

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Open(const std::string& path, std::string* error) {
    _file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!_file) {
        *error = "cannot write the trace file " + path;
        return false;
    }
    EventTrace::SetSink([this](std::string_view name, std::string_view args) { WriteEvent(name, args); });
    _logSink = Log::AddSink([this](const LogLine& line) { WriteLog(LogLevelName(line.level), line.text); });
    return true;
}

void TraceWriter::Close() {
    if (!_file.is_open()) return;
    EventTrace::SetSink(nullptr);
    Log::RemoveSink(_logSink);
    _file.close();
}

void TraceWriter::BeginLine() {
    _line.clear();
    _line += "{\"frame\":";
    WriteTraceNumber(_line, static_cast<long long>(Time::frameCount()));
    _line += ",\"t\":";
    WriteTraceNumber(_line, Time::time());
}

void TraceWriter::WriteEvent(std::string_view name, std::string_view arguments) {
    BeginLine();
    _line += ",\"event\":";
    WriteTraceString(_line, name);
    _line += ",\"args\":";
    _line += arguments;
    EndLine();
}

void TraceWriter::WriteLog(std::string_view level, std::string_view text) {
    BeginLine();
    _line += ",\"log\":";
    WriteTraceString(_line, text);
    _line += ",\"level\":";
    WriteTraceString(_line, level);
    // A stored change is announced before it is committed: on the file at once, the trace is never behind
    // the store, whenever the process is killed.
    EndLine(text.starts_with("Prefs: "));
}

void TraceWriter::Flush() {
    if (_file.is_open()) _file.flush();
}

// A harness reading the trace while the game runs (the screen tests wait for an event before they act) sees
// each line within a tenth of a second of real time, at the cost of a few writes a second; the session also
// flushes before every frame, so a killed run loses at most the frame it was in.
void TraceWriter::EndLine(bool now) {
    _line += "}\n";
    _file << _line;
    const auto clock = std::chrono::steady_clock::now();
    if (!now && clock - _flushed < std::chrono::milliseconds(100)) return;
    _file.flush();
    _flushed = clock;
}
