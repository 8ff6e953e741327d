/*
 * Builds each log line once and passes it to stderr, an open log file and the registered sinks.
 * The level shortcuts all go through Write, and the settings they share sit in one LogState whose
 * mutex is held wherever its fields are read or changed.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace platform
{
namespace
{
struct LogState
{
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Info;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

// Built on first use, so logging also works from static initializers that run before this file's
// own.
LogState& State()
{
    static LogState state;
    return state;
}
}  // namespace

const char* Log::Prefix(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Notice: return "[NOTICE!] ";
        case LogLevel::Attention: return "[ATTENTION!] ";
        case LogLevel::Warning: return "[WARNING!] ";
        case LogLevel::Error: return "[ERROR!] ";
        case LogLevel::Info: break;
    }
    return "";
}

void Log::Write(LogLevel level, std::string_view message)
{
    std::string line = Prefix(level);
    line.append(message);
    std::map<int, Sink> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) std::fprintf(stderr, "%s\n", line.c_str());
        if (s.file)
        {
            std::fprintf(s.file, "%s\n", line.c_str());
            // Flushed per line, so lines already written are not lost in the buffer if the process
            // crashes.
            std::fflush(s.file);
        }
        // The sinks are copied under the lock and called after it is released; a sink can then log
        // or add and remove sinks without deadlocking. One removed meanwhile by another thread may
        // still receive this line.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Notice(std::string_view m) { Write(LogLevel::Notice, m); }
void Log::Attention(std::string_view m) { Write(LogLevel::Attention, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::SetFile(const std::string& path)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If the file cannot be opened, the pointer is null and Write skips the file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetConsoleLevel(LogLevel level)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

int Log::AddSink(Sink sink)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}
}  // namespace platform
