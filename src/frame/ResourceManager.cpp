/*
 * Finds texts and atlases in the built-in resources or in a downloaded bundle. JSON requests ask
 * SheetFirst before their own source, and each bundle read passes BundleAssetName, which lets it
 * through in Server mode only. Atlases are shared through a map of weak references, while
 * streaming files are read by tasks that run on this object and end with DisposeObject.
 */
#include "frame/ResourceManager.h"

#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/resources/AssetName.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Task.h"

// The parts are joined without a separator, so the prefix must bring its own slash: "res/" +
// "ui/main" + ".json" gives "res/ui/main.json". On false, out is left untouched.
bool ResourceManager::BundleAssetName(const std::string& path, const std::string& extension, std::string& out)
{
    AssetBundleSetting* setting = AssetBundleSetting::Instance();
    if (!setting || setting->GetBundleType() != AssetBundleSetting::kBUNDLE_TYPE::Server) return false;
    out = setting->GetBundleResourcePath() + path + extension;
    return true;
}

// When handled comes back true the caller must return the result as it is. In Always mode that
// holds even for an empty sheet, so the caller gets "" and its own asset is not tried; in other
// modes an empty sheet falls through to the asset.
std::optional<std::string> ResourceManager::SheetFirst(const std::string& path, bool& handled)
{
    handled = false;
    AssetBundleSetting* setting = AssetBundleSetting::Instance();
    if (!setting || setting->GetSheetType() == AssetBundleSetting::kSHEET_TYPE::None) return std::nullopt;
    std::string sheet = GetGoogleSheetData(path);
    if (setting->GetSheetType() == AssetBundleSetting::kSHEET_TYPE::Always || !sheet.empty())
    {
        handled = true;
        return sheet;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceManager::LoadResourceJson(const std::string& path)
{
    bool handled = false;
    auto sheet = SheetFirst(path, handled);
    if (handled) return sheet;
    auto asset = LoadResource<TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

std::optional<std::string> ResourceManager::LoadBundleJson(const Enum& bundle, const std::string& path)
{
    return LoadBundleJson(bundle.Name(), path);
}

std::optional<std::string> ResourceManager::LoadBundleJson(const std::string& bundleName, const std::string& path)
{
    bool handled = false;
    auto sheet = SheetFirst(path, handled);
    if (handled) return sheet;
    return LoadBundleText(bundleName, path, ".json");
}

std::optional<std::string> ResourceManager::LoadBundleText(const std::string& bundleName, const std::string& path,
                                                           const std::string& extension)
{
    auto asset = LoadBundle<TextAsset>(bundleName, path, extension);
    if (!asset) return std::nullopt;
    return asset->text;
}

platform::render::AtlasPtr ResourceManager::LoadBundleAtlas(const Enum& bundle, const std::string& filePath,
                                                            const std::string& extension)
{
    return LoadBundleAtlas(bundle.Name(), filePath, extension);
}

platform::render::AtlasPtr ResourceManager::LoadBundleAtlas(const std::string& bundleName, const std::string& filePath,
                                                            const std::string& extension)
{
    // The bundle name is lowered so that "UI" and "ui" share one entry. The line break keeps
    // bundle and path apart: without it "ab" + "c" and "a" + "bc" would be the same key.
    const std::string key = ToLowerInvariant(bundleName) + "\n" + filePath + extension;
    // The lookup creates an empty entry for a new key. lock() takes a strong reference, so a held
    // atlas cannot vanish between the test and the return.
    if (auto held = m_Atlases[key].lock()) return held;
    // A miss is the moment to drop entries whose atlas is gone; the current key stays because it
    // is refilled below. erase returns the next iterator, which keeps the walk valid.
    for (auto it = m_Atlases.begin(); it != m_Atlases.end();)
        it = it->second.expired() && it->first != key ? m_Atlases.erase(it) : std::next(it);
    auto atlas = ReadBundleAtlas(bundleName, filePath, extension);
    // A failed read stores an empty reference, so the next request for this key tries again.
    m_Atlases[key] = atlas;
    return atlas;
}

platform::render::AtlasPtr ResourceManager::ReadBundleAtlas(const std::string& bundleName, const std::string& filePath,
                                                            const std::string& extension)
{
    auto index = LoadBundle<TextAsset>(bundleName, filePath, extension);
    if (!index) return nullptr;
    platform::json::Json j;
    // The tests run left to right, so "texture" is looked up only in an object known to hold it.
    if (!platform::json::Parse(index->text, j) || !j.is_object() || !j.contains("texture") ||
        !j["texture"].is_string())
    {
        platform::Log::Error("LoadBundleAtlas: " + filePath + extension + " is not an atlas index");
        return nullptr;
    }
    // The picture sits next to the index, named as the index says.
    std::string folder;
    // "ui/icons/main" gives "ui/icons/"; a path without a slash leaves the folder empty.
    if (size_t slash = filePath.find_last_of('/'); slash != std::string::npos) folder = filePath.substr(0, slash + 1);
    std::string picture = j["texture"].get<std::string>();
    std::string error;
    // The name comes from the index text, so it is checked before it becomes part of an asset
    // path.
    if (!platform::IsSafeAssetName(picture, &error))
    {
        platform::Log::Error("LoadBundleAtlas: " + error);
        return nullptr;
    }
    std::string asset;
    // The extension is empty because the picture name is used exactly as the index spells it.
    if (!BundleAssetName(folder + picture, "", asset)) return nullptr;
    auto bytes = BundleManager::Instance()->LoadAssetBytes(ToLowerInvariant(bundleName), asset);
    if (!bytes)
    {
        platform::Log::Error("LoadBundleAtlas: picture " + picture + " is missing");
        return nullptr;
    }
    return platform::render::Atlas::FromMemory(index->name, index->text, bytes->data(), bytes->size());
}

namespace
{
// Both parameters are taken by value: the coroutine outlives the call that starts it, and
// references would dangle after the first wait.
platform::Task ReadStreamingAsset(std::string file, std::function<void(const std::string&)> callback)
{
    // The read finishes on a later frame, as a request would.
    co_await platform::NextFrame{};
    auto text = platform::ReadFileText(file);
    if (!text) platform::Log::Error("LoadStreamingAssetsToString: cannot read " + file);
    // The callback also runs after a failed read, and to it an unreadable file and an empty one
    // look alike.
    callback(text ? *text : std::string());
}
}  // namespace

void ResourceManager::LoadStreamingAssetsToString(const std::string& path,
                                                  std::function<void(const std::string&)> callback)
{
    if (!callback) return;
    std::string error;
    // A rejected path is logged and the callback is not called, unlike an unreadable file, which
    // delivers "".
    if (!platform::IsSafeAssetName(path, &error))
    {
        platform::Log::Error("LoadStreamingAssetsToString: " + error);
        return;
    }
    StartCoroutine(ReadStreamingAsset(platform::device::AppDataFolder() + "/" + path, std::move(callback)));
}

void ResourceManager::DisposeObject()
{
    // Reads still waiting for their frame are dropped, so their callbacks do not run. Clearing the
    // map frees no atlas in use, since its references are weak.
    StopAllCoroutines();
    m_Atlases.clear();
    SingletonGameObject<ResourceManager>::DisposeObject();
}
