#pragma once
// What several fuzz targets share: a quiet log, a scratch file per process, and the scripts
// bundle filled from the demo content with some tables replaced.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "data/TableManager.h"
#include "frame/AssetBundleSetting.h"
#include "frame/BundleManager.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/runtime/Log.h"

namespace fuzzsupport
{
inline void Quiet()
{
    static bool quiet = (platform::Log::SetConsoleLevel(platform::LogLevel::Error), true);
    (void)quiet;
}

inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A file of this process's own, removed when the process ends.
struct ScratchFile
{
    explicit ScratchFile(const std::string& name)
        : path((std::filesystem::temp_directory_path() / ("game-fuzz-" + name + "-" + std::to_string(getpid())))
                   .string())
    {
    }
    ~ScratchFile()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void Write(std::string_view bytes) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string path;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every table of the demo content by its path in the bundle ("Scripts/SHOP.json"); episode
// scripts left out.
inline const std::map<std::string, std::string>& ContentTables()
{
    static const std::map<std::string, std::string> tables = [] {
        std::map<std::string, std::string> out;
        namespace fs = std::filesystem;
        const fs::path root = fs::path(GAME_SOURCE_DIR) / "content";
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(root / "Scripts", ec))
        {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const std::string rel = fs::relative(e.path(), root).generic_string();
            if (rel.rfind("Scripts/Story/", 0) == 0) continue;
            out[rel] = ReadFile(e.path().string());
        }
        return out;
    }();
    return tables;
}

// Loads `texts` (bundle path -> text) as the "scripts" bundle, replacing the one before.
inline void InstallScripts(const std::map<std::string, std::string>& texts)
{
    static const ScratchFile file("scripts.bundle");
    const std::string prefix = AssetBundleSetting::Instance()->GetBundleResourcePath();
    platform::bundles::BundleWriter writer;
    for (const auto& [name, text] : texts)
        if (!writer.Add(prefix + name, std::string_view(text))) __builtin_trap();
    BundleManager::Instance()->UnloadBundle("scripts");
    if (!writer.Write(file.path)) __builtin_trap();
    auto bundle = platform::bundles::AssetBundle::Open(file.path, "scripts");
    if (!bundle) __builtin_trap();
    BundleManager::Instance()->AddBundle("scripts", bundle);
}
}  // namespace fuzzsupport
