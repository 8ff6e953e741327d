/*
 * Describes one bundle transfer: which bundle, by name, path and hash, and who hears the outcome.
 * A caller constructs a packet with name and handler, sets the rest, then runs one Execute
 * overload. The Action form answers through m_Result, the other through the callback passed to it.
 */
#pragma once
// Queue packets that move resource bundles: a download into the versioned bundle cache, and a
// load of a version that is already cached.
#include <cstdint>
#include <functional>
#include <string>

#include "frame/BasedPacket.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"

class BundlePacketBase : public BasedPacket
{
public:
    void SetHash(const platform::bundles::Hash128& hash) { m_Hash = hash; }
    void SetCRC(uint32_t crc) { m_CRC = crc; }
    // On by default, which unloads the bundle before the result is reported. Pass false before
    // Execute to receive loaded contents.
    void SetBundleAutoRelease(bool release) { m_IsAutoRelease = release; }
    const std::string& GetBundleName() const { return m_BundleName; }
    const platform::bundles::Hash128& GetHash() const { return m_Hash; }

    // Tests and tools: another cache than the process-wide one.
    void SetCache(platform::bundles::BundleCache* cache) { m_Cache = cache; }

    std::string m_BundleName;
    uint32_t m_CRC = 0;
    platform::bundles::Hash128 m_Hash;
    bool m_IsAutoRelease = true;

protected:
    platform::bundles::BundleCache& Cache() const
    {
        return m_Cache ? *m_Cache : platform::bundles::BundleCache::Get();
    }
    // Not owned. Null selects the process-wide cache; one set here must outlive the running
    // packet.
    platform::bundles::BundleCache* m_Cache = nullptr;
    // Reset at the start of a queued run, once the cache is ready; the packaged runs leave it
    // alone.
    bool m_IsError = false;
};

class BundleDownloadPacket : public BundlePacketBase
{
public:
    using OnResultHandler = std::function<void(bool error, const std::string& bundleName, const std::string& url,
                                               const platform::bundles::Hash128& hash,
                                               platform::bundles::AssetBundlePtr bundle)>;
    using PackagedCallback = std::function<void(bool error, const std::string& bundleName,
                                                platform::bundles::AssetBundlePtr bundle)>;

    BundleDownloadPacket(std::string bundleName, OnResultHandler result)
    {
        m_BundleName = std::move(bundleName);
        m_Result = std::move(result);
    }
    platform::Task Execute(Action onDone) override;
    // Reads the bundle from the app package instead of the server; not queued.
    platform::Task Execute(PackagedCallback callback);
    void DisposePacket() override;

    // May be empty: the transfer then still runs, and only a failure leaves a trace, in the log.
    OnResultHandler m_Result;
};

class BundleLoadPacket : public BundlePacketBase
{
public:
    using OnResultHandler =
        std::function<void(bool error, const std::string& bundleName, platform::bundles::AssetBundlePtr bundle)>;

    BundleLoadPacket(std::string bundleName, OnResultHandler result)
    {
        m_BundleName = std::move(bundleName);
        m_Result = std::move(result);
    }
    platform::Task Execute(Action onDone) override;
    // Reads from the app package and ignores both m_Result and the auto-release flag, so the
    // callback gets the bundle without an unload.
    platform::Task Execute(OnResultHandler callback);
    void DisposePacket() override;

    OnResultHandler m_Result;
};
