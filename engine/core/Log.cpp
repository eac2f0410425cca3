/*
 * Sends log records to stderr and to registered sinks, with one mutex guarding the sink list and
 * the console settings. LogCapture is built on top of it: it registers a sink that stores records
 * and mutes the console until it is destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace lurch::engine::core {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

Registry& registry() {
    // Built on first use, so logging works even from the initializers of other static objects.
    static Registry r;
    return r;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

// The console level and switch affect stderr alone; sinks get the record whatever its level. Sinks
// run with the registry mutex held, so a sink must not call back into Log: the mutex is not
// recursive.
void Log::Write(LogLevel level, std::string_view message) {
    Registry& r = registry();
    LogRecord record{level, std::string(message)};
    std::lock_guard lock(r.mutex);
    if (r.consoleEnabled && level >= r.consoleLevel) {
        // A string_view need not end in a null character, so the name is printed with an explicit
        // length.
        std::fprintf(stderr, "[%.*s] %s\n", int(LogLevelName(level).size()), LogLevelName(level).data(),
                     record.message.c_str());
    }
    for (auto& [id, sink] : r.sinks) sink(record);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(registry().mutex);
    registry().consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(registry().mutex);
    return registry().consoleLevel;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(registry().mutex);
    registry().consoleEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(registry().mutex);
    int id = registry().nextId++;
    registry().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(registry().mutex);
    registry().sinks.erase(id);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

// The sink holds the State pointer, which stays valid until the destructor has removed the sink.
LogCapture::LogCapture() : state(new State) {
    State* s = state;
    sinkId = Log::AddSink([s](const LogRecord& record) {
        std::lock_guard lock(s->mutex);
        s->records.push_back(record);
    });
    // Taken after AddSink, which locks the same mutex itself.
    std::lock_guard lock(registry().mutex);
    consoleWasEnabled = registry().consoleEnabled;
    registry().consoleEnabled = false;
}

// Removing the sink waits for a Write in progress, so nothing can still use the state when it is
// deleted. Nested captures must end in reverse order to restore the console setting properly.
LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
    Log::SetConsoleEnabled(consoleWasEnabled);
    delete state;
}

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(state->mutex);
    return state->records;
}

std::vector<std::string> LogCapture::Messages(LogLevel minimum) const {
    std::vector<std::string> out;
    // Records() returns a copy, so the lock is not held during the scan.
    for (const LogRecord& r : Records())
        if (r.level >= minimum) out.push_back(r.message);
    return out;
}

bool LogCapture::Contains(std::string_view fragment, LogLevel minimum) const {
    for (const LogRecord& r : Records())
        if (r.level >= minimum && r.message.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(state->mutex);
    state->records.clear();
}

} // namespace lurch::engine::core
