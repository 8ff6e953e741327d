// The bundle index (the file format) and the manifest text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/bundles/AssetBundle.h"
#include "platform/runtime/Log.h"

namespace
{
// One scratch file per process, removed when the process ends.
struct ScratchFile
{
    std::string path = "/tmp/game-fuzz-bundle-" + std::to_string(getpid());
    ~ScratchFile() { std::remove(path.c_str()); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (platform::Log::SetConsoleLevel(platform::LogLevel::Error), true);
    (void)quiet;
    using namespace platform::bundles;
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::string error;
    if (auto bundle = AssetBundle::Open(path, "fuzz", &error))
    {
        for (const std::string& name : bundle->GetAllAssetNames())
            if (!bundle->LoadBytes(name)) __builtin_trap();  // a listed asset must load
        BundleManifest::FromBundle(*bundle, &error);
    }
    if (auto manifest = BundleManifest::FromText(std::string_view(reinterpret_cast<const char*>(data), size), &error))
    {
        // Its own text reads back to the same list.
        auto again = BundleManifest::FromText(manifest->ToText(), &error);
        if (!again || again->GetAllAssetBundles() != manifest->GetAllAssetBundles()) __builtin_trap();
    }
    return 0;
}
