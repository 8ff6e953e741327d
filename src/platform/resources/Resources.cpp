/*
 * Turns a path without extension into a file by trying a list of extensions under the root folder
 * and then, for the default root, under the generated one. The existence test and the text and
 * byte loads share that search, so the name check and the search order hold for them alike. The
 * root is one shared string and no result is cached, so SetRoot takes effect from the next lookup.
 */
#include "platform/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/resources/AssetName.h"
#include "platform/runtime/Log.h"

namespace platform
{
namespace
{
const std::string& DefaultRootFolder()
{
    static const std::string root = std::string(GAME_SOURCE_DIR) + "/resources";
    return root;
}

std::string& RootFolder()
{
    static std::string root = DefaultRootFolder();
    return root;
}

// The build generates part of the built-in resources (the interface sounds) into the build
// tree; they stand behind the source folder, and only while the root is the default one.
const std::string& GeneratedRootFolder()
{
    static const std::string root = std::string(GAME_BINARY_DIR) + "/generated-resources";
    return root;
}

const std::vector<std::string> kTextExtensions = {".json", ".txt", ".bytes"};
const std::vector<std::string> kTextureExtensions = {".png", ".jpg"};
const std::vector<std::string> kAudioExtensions = {".wav", ".ogg"};
// Order matters when files share a path: with both a.json and a.png in the root, LoadBytes("a")
// returns the JSON file.
const std::vector<std::string> kAllExtensions = {".json", ".txt", ".bytes", ".png", ".jpg", ".wav", ".ogg", ".atlas", ".skel"};
}  // namespace

std::optional<std::string> ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit on `buffer`, not on `in`, so it comes back as an empty
    // string and not as nothing.
    if (in.bad()) return std::nullopt;
    return std::move(buffer).str();
}

void Resources::SetRoot(std::string folder)
{
    RootFolder() = std::move(folder);
}

const std::string& Resources::Root()
{
    return RootFolder();
}

std::string Resources::Find(std::string_view path, const std::vector<std::string>& extensions)
{
    std::string error;
    if (!IsSafeAssetName(path, &error))
    {
        Log::Error("Resources: " + error);
        return {};
    }
    // Passing an error code keeps is_regular_file from throwing; a file that cannot be examined
    // counts as absent and the search goes on.
    std::error_code ec;
    for (const auto& ext : extensions)
    {
        std::string file = Root() + "/" + std::string(path) + ext;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    // Compared as text, so another spelling of the default folder also switches the generated
    // folder off.
    if (Root() != DefaultRootFolder()) return {};
    for (const auto& ext : extensions)
    {
        std::string file = GeneratedRootFolder() + "/" + std::string(path) + ext;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool Resources::Exists(std::string_view path)
{
    return !Find(path, kAllExtensions).empty();
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    std::string file = Find(path, kTextExtensions);
    if (file.empty()) return std::nullopt;
    auto text = ReadFileText(file);
    if (!text) Log::Error("Resources: cannot read " + file);
    return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path)
{
    std::string file = Find(path, kAllExtensions);
    if (file.empty()) return std::nullopt;
    auto text = ReadFileText(file);
    if (!text)
    {
        Log::Error("Resources: cannot read " + file);
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

const std::vector<std::string>& Resources::TextureExtensions()
{
    return kTextureExtensions;
}

const std::vector<std::string>& Resources::AudioExtensions()
{
    return kAudioExtensions;
}
}  // namespace platform
