#pragma once
// The app package's read-only resources, addressed by a path without extension
// ("Prefabs/UI/UITitle", "Sounds/SFX/CONFIRM"). They live in the resources/ folder of the
// source tree, plus the ones the build generates under <build>/generated-resources (searched
// after it, only while the root is the default); tests may point the root elsewhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{
class Resources
{
public:
    static void SetRoot(std::string folder);
    static const std::string& Root();

    // The file of `path` with the first of `extensions` that exists ("" when none, or when the
    // path is not a safe name).
    static std::string Find(std::string_view path, const std::vector<std::string>& extensions);
    static bool Exists(std::string_view path);

    // Text assets: .json, .txt, .bytes. Nothing when absent; an unreadable file logs an error.
    static std::optional<std::string> LoadText(std::string_view path);
    // Any asset with one of its known extensions, as raw bytes.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // Textures and clips: see ResourceAssets.h.
    static const std::vector<std::string>& TextureExtensions();
    static const std::vector<std::string>& AudioExtensions();
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::string& path);
}  // namespace platform
