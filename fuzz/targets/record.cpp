// The saved record as text: parse, read into the record, write, and read the written text back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/UserData.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (platform::Log::SetConsoleLevel(platform::LogLevel::Error), true);
    (void)quiet;
    namespace pj = platform::json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UserData user{};
    pj::ReadText(text, user);
    const std::string written = pj::WriteText(user);
    UserData again{};
    pj::ReadResult r = pj::ReadText(written, again);
    // What the game writes it must read back whole and unchanged.
    if (!r || pj::WriteText(again) != written) __builtin_trap();
    return 0;
}
