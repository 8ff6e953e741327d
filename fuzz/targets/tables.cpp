// Table loading: every shipped table is given the same (fuzzed) text, in the scripts bundle.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "../../bench/save/GameTables.h"
#include "data/TableManager.h"
#include "frame/AssetBundleSetting.h"
#include "frame/BundleManager.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/runtime/Log.h"

namespace
{
// One file per process, removed at its end.
struct BundleFile
{
    // The process id in the name keeps fuzzers running side by side from overwriting each other's
    // bundle.
    std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-tables-" + std::to_string(getpid()) + ".bundle")).string();
    ~BundleFile()
    {
        // The error_code overload reports a failed removal without throwing, which would end the
        // process if it left a destructor.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (platform::Log::SetConsoleLevel(platform::LogLevel::Error), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string prefix = AssetBundleSetting::Instance()->GetBundleResourcePath();
    platform::bundles::BundleWriter writer;
    // Each table gets its own entry under the bundle prefix, all with identical text, so one input
    // reaches the loader of every listed table.
    for (const char* table : kGAME_TABLES)
        if (!writer.Add(prefix + table + ".json", text)) __builtin_trap();
    static const BundleFile file;
    // Every input reuses one path, so the previous input's bundle is unloaded before its file is
    // written again.
    BundleManager::Instance()->UnloadBundle("scripts");
    if (!writer.Write(file.path)) __builtin_trap();
    auto bundle = platform::bundles::AssetBundle::Open(file.path, "scripts");
    if (!bundle) __builtin_trap();
    BundleManager::Instance()->AddBundle("scripts", bundle);
    TableManager::Instance()->LoadDefaultBundles();
    // Drops the rows loaded from this input, since TableManager lives on into the next call.
    TableManager::Instance()->Clear();
    return 0;
}
