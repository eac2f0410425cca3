#pragma once
// Levelled log with pluggable sinks. Thread-safe: service workers may write from their threads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lurch::engine::core {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string message;
};

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Records below this level reach no sink (the console default is Info).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Silences the console sink; added sinks still see everything.
    static void SetConsoleEnabled(bool enabled);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every record written while it lives; the console stays quiet meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    std::vector<std::string> Messages(LogLevel minimum = LogLevel::Debug) const;
    bool Contains(std::string_view fragment, LogLevel minimum = LogLevel::Debug) const;
    void Clear();

private:
    struct State;
    State* state;
    int sinkId;
    bool consoleWasEnabled;
};

} // namespace lurch::engine::core
