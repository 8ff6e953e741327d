#pragma once
// Thin wrappers of the debug log.
#include <stdexcept>
#include <string_view>

#include "platform/runtime/Log.h"

class SDebug
{
public:
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif
    static void Log(std::string_view message) { platform::Log::Info(message); }
    static void LogWarning(std::string_view message) { platform::Log::Warning(message); }
    static void LogError(std::string_view message) { platform::Log::Error(message); }
    // Raises a general error; the message is not attached.
    static void Assert(std::string_view /*message*/, bool condition)
    {
        if (!condition) throw std::logic_error("Assertion failed");
    }
};
