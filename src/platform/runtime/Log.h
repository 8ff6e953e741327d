#pragma once
// Diagnostics: every line goes to stderr and, once a data folder is known, to a log file there.
// Game code uses the four prefixed levels; Info is for plain progress lines.
#include <functional>
#include <string>
#include <string_view>

namespace platform
{
enum class LogLevel
{
    Info,
    Notice,
    Attention,
    Warning,
    Error,
};

class Log
{
public:
    static void Info(std::string_view message);
    static void Notice(std::string_view message);     // "[NOTICE!]"
    static void Attention(std::string_view message);  // "[ATTENTION!]"
    static void Warning(std::string_view message);    // "[WARNING!]"
    static void Error(std::string_view message);      // "[ERROR!]"
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    // Lines below this level are not printed to stderr (the file keeps everything).
    static void SetConsoleLevel(LogLevel level);

    // Tests watch the log through a sink; returns an id for RemoveSink.
    using Sink = std::function<void(LogLevel, const std::string& line)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* Prefix(LogLevel level);
};
}  // namespace platform
