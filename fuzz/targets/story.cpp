// Episode scripts, call scripts and the choice table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/runtime/Log.h"
#include "story/VNStoryData.h"

// Runs the same bytes through three story parsers in turn, whatever kind of script they resemble;
// the results are dropped, so only the parsing itself is exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (platform::Log::SetConsoleLevel(platform::LogLevel::Error), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParseStoryText(text, "fuzz");
    ParseCallText(text, "fuzz");
    ParseSelectText(text, "fuzz");
    return 0;
}
