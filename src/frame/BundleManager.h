#pragma once
// The game's downloaded resource bundles: fetches the bundle index and the manifest from the
// asset server, sorts the listed bundles into downloads and cache loads, runs them through the
// packet queue and keeps the loaded bundles by lower-case name until restart.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/AssetLoader.h"
#include "frame/Bundle.h"
#include "frame/BundlePackets.h"
#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/bundles/AssetBundle.h"

// The bundle index "BundleData.json".
struct BundleJsonData
{
    std::string MANIFEST_NAME;
    std::string HASH;
    std::map<std::string, double> BUNDLE_SIZE;
    double TOTAL_SIZE = 0;

    // Nothing (and `error`) when the text is not an object with a usable manifest name and hash.
    static std::optional<BundleJsonData> Parse(std::string_view text, std::string* error = nullptr);
};

class BundleManager : public SingletonGameObject<BundleManager>
{
public:
    GAME_NESTED_ENUM(kRESULT_TYPE, None = 0, NeedToAll = 1, NeedToPart = 2, ProceedToTheNext = 3,
                     AlreadyAllExist = 4, Error = 5)
    using ResultCallback = std::function<void(kRESULT_TYPE)>;
    using ProgressCallback = std::function<void(float)>;

    static int GetBundleVersion();
    static int GetBundleVersion(const std::string& appVersion);
    // A manifest file name we accept as a cache path: letters, digits and underscores.
    static bool IsSafeManifestName(std::string_view name);
    // The lower-case name of a kBUNDLE value.
    static bool IsKnownBundleName(std::string_view name);

    void Initialization(int bundleVersion, bool isServer, std::string url);
    void ReqBundleData(const std::string& fileName, bool onlyNonCacheBundle, ResultCallback callback);
    void ReqBundleDownload(ProgressCallback progressCallback);
    void ReqBundleLoad(ProgressCallback progressCallback);

    // The asset `fileName` of the loaded bundle `bundleName`; none when that bundle is not
    // loaded, lacks the asset, or the asset cannot be read as a T.
    template <class T>
    std::shared_ptr<T> LoadBundleObject(const std::string& bundleName, const std::string& fileName)
    {
        auto bytes = LoadAssetBytes(bundleName, fileName);
        if (!bytes) return nullptr;
        return AssetLoader<T>::FromBytes(*bytes, fileName);
    }
    std::optional<std::vector<uint8_t>> LoadAssetBytes(const std::string& bundleName, const std::string& fileName) const;

    bool CheckBundleList(const std::string& bundleName) const { return m_DicBundle.count(bundleName) != 0; }
    // Keeps a loaded bundle under its name (replacing and unloading one of the same name).
    void AddBundle(const std::string& bundleName, platform::bundles::AssetBundlePtr bundle);
    // Unloads and forgets one bundle; false when it was not loaded.
    bool UnloadBundle(const std::string& bundleName);
    void RemoveDownloadBundle(kBUNDLE bundle);

    int GetDownloadPacketCount() const { return static_cast<int>(m_DownloadPacket.size()); }
    int GetLoadPacketCount() const { return static_cast<int>(m_LoadPacket.size()); }
    double GetDownloadSize() const;
    std::string GetDownloadSizeToString() const;
    std::vector<int32_t> GetDownloadSizes() const;
    void ResetDownloadPacket() { m_DownloadPacket.clear(); }
    void ResetLoadPacket() { m_LoadPacket.clear(); }

    std::string GetCachingBundleInfo(int ver, const std::string& fileName) const;
    void ClearCache(int ver);
    void LoadStreamingAssets(const std::string& fileName, std::function<void(std::string)> callback);

    void DisposeObject() override;

    const std::string& URL() const { return m_URL; }
    int BundleVersion() const { return m_BundleVersion; }

    // Result receivers of the packets.
    void ResBundleData(const std::string& error, const std::vector<uint8_t>* bytes);
    void ResManifest(bool error, const std::string& bundleName, const std::string& url,
                     const platform::bundles::Hash128& hash, platform::bundles::AssetBundlePtr bundle);
    void ResBundleDownload(bool error, const std::string& bundleName, const std::string& url,
                           const platform::bundles::Hash128& hash, platform::bundles::AssetBundlePtr bundle);
    void ResBundleLoad(bool error, const std::string& bundleName, platform::bundles::AssetBundlePtr bundle);

    // What the last Error was about: a bundle's name, or the index's file name when the index
    // or the manifest failed.
    const std::string& GetFailedName() const { return m_FailedName; }
    // The index file of the last ReqBundleData.
    const std::string& GetIndexName() const { return m_IndexName; }

    BundleJsonData m_BundleData;
    ResultCallback m_Result;
    int m_BundleVersion = 0;
    std::string m_URL;
    bool m_IsOnlyNoneCacheBundle = false;
    std::vector<std::shared_ptr<BundleDownloadPacket>> m_DownloadPacket;
    std::vector<std::shared_ptr<BundleLoadPacket>> m_LoadPacket;
    std::map<std::string, platform::bundles::AssetBundlePtr> m_DicBundle;

private:
    std::string m_IndexName;
    std::string m_FailedName;
    void Report(kRESULT_TYPE type);
    void ResError(const std::string& failed);
    std::shared_ptr<BundleLoadPacket> MakeLoadPacket(const std::string& name, const std::string& url,
                                                     const platform::bundles::Hash128& hash);
    std::string CacheInfoPath(int ver, const std::string& fileName) const;
};
