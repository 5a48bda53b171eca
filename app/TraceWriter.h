#pragma once

#include <chrono>
#include <fstream>
#include <string>

// Writes the run as JSON lines: one object per event raise and per log line, in the order they happen,
// each stamped with the frame and the game time.
class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool Open(const std::string& path, std::string* error);
    void Close();
    // Hands what is written so far to the file.
    void Flush();

private:
    void WriteEvent(std::string_view name, std::string_view arguments);
    void WriteLog(std::string_view level, std::string_view text);
    void BeginLine();
    void EndLine(bool now = false);

    std::ofstream _file;
    std::string _line;
    int _logSink = 0;
    std::chrono::steady_clock::time_point _flushed;
};
