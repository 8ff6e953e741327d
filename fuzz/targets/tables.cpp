// Table loading: every shipped table is given the same (fuzzed) text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/DataBridge.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (platform::Log::SetConsoleLevel(platform::LogLevel::Error), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    DataBridge::Reset();
    DataBridge::Get().LoadTableText = [&text](const std::string&) -> std::optional<std::string> { return text; };
    TableManager::Instance()->LoadDefaultBundles();
    TableManager::Instance()->Clear();
    return 0;
}
