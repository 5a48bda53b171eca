#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's diagnostic log. Lines go to every sink in the order they were added; the console echoes
// lines at or above its threshold to stderr.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // While `into` is set on a thread, the lines that thread writes are appended to it and go nowhere
    // else: a thread that loads for the game hands its lines over, and the game's thread writes them
    // where they belong in the run. Null ends it.
    static void HoldOnThisThread(std::vector<LogLine>* into);

    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    static bool consoleEnabled();
};

// Collects every line written while it lives; tests read what the game logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return _lines; }
    std::vector<std::string> texts() const;
    bool Contains(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _sink = 0;
};
