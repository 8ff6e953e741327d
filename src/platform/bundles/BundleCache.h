#pragma once
// The versioned bundle cache in the persistent data folder, keyed by bundle name and 128-bit
// hash, and the requests that fill it.
//
// A download goes to a temporary file; its hash and format are checked and only then is it
// renamed into place, so a cache entry is always a whole, valid bundle. A failed or mismatched
// download leaves no entry behind.
//
//   auto req = BundleRequest::Send(url, "scripts", hash);   // from the cache, else downloaded
//   ... each frame: req->Progress(); when req->IsDone(): req->Error() or req->Bundle()
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bundles/AssetBundle.h"
#include "platform/http/HttpClient.h"

namespace platform::bundles
{
class BundleCache
{
public:
    explicit BundleCache(std::string folder);

    // The process-wide cache, "<data folder>/BundleCache". Not ready until Configure.
    static BundleCache& Get();
    static void Configure(const std::string& dataFolder);
    static void Shutdown();
    bool IsReady() const { return !m_Folder.empty(); }
    const std::string& Folder() const { return m_Folder; }

    bool IsCached(std::string_view name, const Hash128& hash) const;
    // The entry's file ("" for an unsafe name).
    std::string EntryPath(std::string_view name, const Hash128& hash) const;
    // Opens a cached entry; null when absent or damaged (a damaged entry is removed).
    AssetBundlePtr Open(std::string_view name, const Hash128& hash, std::string* error = nullptr);
    // Checks `tempFile` against `hash` and the bundle format and renames it into place; the
    // temporary file is gone afterwards either way.
    bool Commit(std::string_view name, const Hash128& hash, const std::string& tempFile, std::string* error = nullptr);
    // A fresh temporary file name inside the cache folder ("" for an unsafe name).
    std::string TempPath(std::string_view name);
    // Removes every cached version of `name`.
    bool ClearCache(std::string_view name);
    bool ClearAll();

private:
    std::string m_Folder;
    uint64_t m_TempCounter = 0;
};

class BundleRequest
{
public:
    // A bundle version by name and hash: from the cache when present, otherwise downloaded
    // from `url` into the cache. A zero hash downloads without caching. Completes at once for
    // a cache hit or a refused name, otherwise when the download ends (polled by the HTTP
    // client each frame).
    static std::shared_ptr<BundleRequest> Send(const std::string& url, const std::string& name, const Hash128& hash,
                                               BundleCache& cache = BundleCache::Get());
    ~BundleRequest();

    bool IsDone() const { return m_Done; }
    float Progress() const;
    // Empty on success.
    const std::string& Error() const { return m_Error; }
    const AssetBundlePtr& Bundle() const { return m_Bundle; }
    bool FromCache() const { return m_FromCache; }
    const std::string& Name() const { return m_Name; }
    // Stops a running download (it completes with an error) and drops the bundle reference.
    void Dispose();

private:
    BundleRequest() = default;
    void Complete(std::string error, AssetBundlePtr bundle);
    std::string m_Name;
    bool m_Done = false;
    bool m_FromCache = false;
    std::string m_Error;
    AssetBundlePtr m_Bundle;
    http::TransferPtr m_Transfer;
};
using BundleRequestPtr = std::shared_ptr<BundleRequest>;
}  // namespace platform::bundles
