#pragma once
// The one door to the game's assets: the built-in resources (a path without extension) and the
// downloaded bundles (the settings asset's resource prefix + path + extension, in the loaded
// bundle named in lower case). JSON texts come from either source.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "frame/AssetBundleSetting.h"
#include "frame/AssetLoader.h"
#include "frame/Bundle.h"
#include "frame/BundleManager.h"
#include "frame/Enum.h"
#include "frame/Singleton.h"

class ResourceManager : public SingletonGameObject<ResourceManager>
{
public:
    template <class T>
    std::shared_ptr<T> LoadResource(const std::string& path)
    {
        return AssetLoader<T>::FromResources(path);
    }

    template <class T>
    std::shared_ptr<T> LoadBundle(const Enum& bundle, const std::string& path, const std::string& extension)
    {
        return LoadBundle<T>(bundle.Name(), path, extension);
    }
    // None unless the bundle mode is Server, the bundle is loaded and holds the asset.
    template <class T>
    std::shared_ptr<T> LoadBundle(const std::string& bundleName, const std::string& path, const std::string& extension)
    {
        std::string asset;
        if (!BundleAssetName(path, extension, asset)) return nullptr;
        return BundleManager::Instance()->LoadBundleObject<T>(ToLowerInvariant(bundleName), asset);
    }

    // The built-in text asset at path; none when absent (sheet handling first).
    std::optional<std::string> LoadResourceJson(const std::string& path);
    // The text asset path + ".json" of the bundle; none when absent (sheet handling first).
    std::optional<std::string> LoadBundleJson(const Enum& bundle, const std::string& path);
    std::optional<std::string> LoadBundleJson(const std::string& bundleName, const std::string& path);
    // Any text asset of a bundle, with its extension as given.
    std::optional<std::string> LoadBundleText(const std::string& bundleName, const std::string& path,
                                              const std::string& extension);
    // The sheet source: none in this program.
    std::string GetGoogleSheetData(const std::string& path) { (void)path; return {}; }

    // An atlas index (a JSON text asset) and the picture it names, both from the bundle. While any
    // sprite holds the atlas, loading it again gives the same one: each slot of a list would
    // otherwise decode the whole picture anew.
    platform::render::AtlasPtr LoadBundleAtlas(const Enum& bundle, const std::string& filePath,
                                               const std::string& extension);
    platform::render::AtlasPtr LoadBundleAtlas(const std::string& bundleName, const std::string& filePath,
                                               const std::string& extension);

    // Reads "<app data folder>/<path>" on a per-frame task and hands its text to the callback;
    // without a callback nothing starts. A file that cannot be read gives "" (logged).
    void LoadStreamingAssetsToString(const std::string& path, std::function<void(const std::string&)> callback);

    void DisposeObject() override;

private:
    // False when bundles are not the live source (or the settings asset is missing).
    static bool BundleAssetName(const std::string& path, const std::string& extension, std::string& out);
    platform::render::AtlasPtr ReadBundleAtlas(const std::string& bundleName, const std::string& filePath,
                                               const std::string& extension);
    std::optional<std::string> SheetFirst(const std::string& path, bool& handled);

    // Atlases handed out, by bundle, path and extension; released with their last holder.
    std::map<std::string, std::weak_ptr<platform::render::Atlas>> m_Atlases;
};
