/*
 * Keeps downloaded bundles on disk as one file per name and hash, and runs the requests that fetch
 * them. BundleRequest::Send first asks the cache; on a miss it has the HTTP client write to a path
 * from TempPath, and the transfer callback passes that file to Commit and then Open. With a zero
 * hash, the callback opens the temporary file directly and bypasses the cache. Configure has to
 * run before the shared cache accepts anything, because an empty folder string is what marks a
 * cache as not ready.
 */
#include "platform/bundles/BundleCache.h"

#include <unistd.h>

#include <filesystem>

#include "platform/resources/AssetName.h"
#include "platform/runtime/PercentEncode.h"
#include "platform/runtime/Log.h"

namespace platform::bundles
{
namespace fs = std::filesystem;

namespace
{
// The pointer starts with a cache on an empty folder, so Get works before Configure and hands out
// a cache that is not ready. Configure and Shutdown destroy the old object, so a reference from
// Get must not be held across either call.
std::unique_ptr<BundleCache>& Shared()
{
    static std::unique_ptr<BundleCache> cache = std::make_unique<BundleCache>("");
    return cache;
}

// One flat folder per bundle name: every byte outside [A-Za-z0-9_-] is escaped, so no name
// can reach another folder.
std::string FolderName(std::string_view name) { return PercentEncode(name, "_-"); }

// Returns false in all cases, so a caller can set the text and leave in one statement; a null
// `error` drops the text.
bool Fail(std::string* error, std::string text)
{
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

BundleCache::BundleCache(std::string folder) : m_Folder(std::move(folder))
{
    if (m_Folder.empty()) return;
    std::error_code ec;
    fs::create_directories(m_Folder, ec);
    // A failure is only logged: IsReady looks at the folder string alone, so the cache still
    // counts as ready and later file operations report their own errors.
    if (ec) Log::Error("Bundle cache folder " + m_Folder + " cannot be made: " + ec.message());
    // Temporary files of an earlier run that ended mid-download.
    for (auto it = fs::recursive_directory_iterator(m_Folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".part") fs::remove(it->path(), ec);
}

BundleCache& BundleCache::Get()
{
    return *Shared();
}

void BundleCache::Configure(const std::string& dataFolder)
{
    Shared() = std::make_unique<BundleCache>(dataFolder + "/BundleCache");
}

void BundleCache::Shutdown()
{
    Shared() = std::make_unique<BundleCache>("");
}

// For the name "scripts" the result is <folder>/scripts/<hash>.bundle. The empty string stands for
// both a cache that is not ready and a refused name, and IsCached, Open and Commit all test for
// it.
std::string BundleCache::EntryPath(std::string_view name, const Hash128& hash) const
{
    if (!IsReady() || !IsSafeAssetName(name)) return {};
    return m_Folder + "/" + FolderName(name) + "/" + hash.ToString() + ".bundle";
}

// Only looks for the file and does not open it, so a true result can still be followed by a
// failing Open. A zero hash means no version and is never cached.
bool BundleCache::IsCached(std::string_view name, const Hash128& hash) const
{
    if (hash.IsZero()) return false;
    std::string path = EntryPath(name, hash);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

AssetBundlePtr BundleCache::Open(std::string_view name, const Hash128& hash, std::string* error)
{
    std::string path = EntryPath(name, hash);
    if (path.empty())
    {
        Fail(error, "bundle cache: refused or unready name " + std::string(name));
        return nullptr;
    }
    auto bundle = AssetBundle::Open(path, std::string(name), error);
    if (!bundle)
    {
        std::error_code ec;
        // Tells a damaged entry from one that is simply absent; only the first is logged and
        // removed. After the removal IsCached is false, which lets Send download the bundle again.
        if (fs::exists(path, ec))
        {
            Log::Error("Bundle cache: damaged entry " + path + " removed");
            fs::remove(path, ec);
        }
    }
    return bundle;
}

// The process id and the counter keep concurrent downloads of one bundle apart: in process 4711
// the first call for "scripts" gives scripts.4711-1.part. The file lies inside the cache folder so
// that Commit can move it with a plain rename, and the .part ending is what the constructor looks
// for when it sweeps leftovers.
std::string BundleCache::TempPath(std::string_view name)
{
    if (!IsReady() || !IsSafeAssetName(name)) return {};
    std::error_code ec;
    fs::create_directories(m_Folder, ec);
    return m_Folder + "/" + FolderName(name) + "." + std::to_string(getpid()) + "-" + std::to_string(++m_TempCounter) +
           ".part";
}

bool BundleCache::Commit(std::string_view name, const Hash128& hash, const std::string& tempFile, std::string* error)
{
    std::error_code ec;
    // Failures leave through here so that the temporary file goes with them. `why` is passed by
    // value, so a text built from ec.message() is complete before the removal reuses `ec`.
    auto discard = [&](std::string why) {
        fs::remove(tempFile, ec);
        return Fail(error, "bundle " + std::string(name) + ": " + why);
    };
    std::string path = EntryPath(name, hash);
    if (path.empty()) return discard("refused name");
    auto actual = Hash128::OfFile(tempFile);
    if (!actual) return discard("cannot read the download");
    // The hash is compared before the format is examined, so a file with other contents is dropped
    // without being parsed as a bundle.
    if (!(*actual == hash)) return discard("hash mismatch (expected " + hash.ToString() + ", got " + actual->ToString() + ")");
    std::string why;
    if (!AssetBundle::Open(tempFile, std::string(name), &why)) return discard(why);
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return discard("cannot make the cache folder: " + ec.message());
    // Renaming is the last step, so the entry name appears only after both checks. An existing
    // entry for the same name and hash is replaced by a file with that same hash.
    fs::rename(tempFile, path, ec);
    if (ec) return discard("cannot store the download: " + ec.message());
    return true;
}

// Clearing a name that has no entries succeeds, since remove_all treats a missing folder as no
// error. Temporary files lie beside the per-name folders, so a running download is not touched.
bool BundleCache::ClearCache(std::string_view name)
{
    if (!IsReady() || !IsSafeAssetName(name)) return false;
    std::error_code ec;
    fs::remove_all(m_Folder + "/" + FolderName(name), ec);
    return !ec;
}

// Empties the cache folder but keeps the folder itself. Temporary files are entries there too, so
// they are removed along with the bundles.
bool BundleCache::ClearAll()
{
    if (!IsReady()) return false;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(m_Folder, ec)) fs::remove_all(entry.path(), ec);
    return !ec;
}

BundleRequestPtr BundleRequest::Send(const std::string& url, const std::string& name, const Hash128& hash,
                                     BundleCache& cache)
{
    BundleRequestPtr request(new BundleRequest());
    request->m_Name = name;
    std::string why;
    if (!IsSafeAssetName(name, &why))
    {
        request->Complete("bundle request: " + why, nullptr);
        return request;
    }
    if (!cache.IsReady())
    {
        request->Complete("bundle request: the bundle cache is not ready", nullptr);
        return request;
    }
    if (cache.IsCached(name, hash))
    {
        auto bundle = cache.Open(name, hash, &why);
        if (bundle)
        {
            request->m_FromCache = true;
            request->Complete("", bundle);
            return request;
        }
        // A damaged entry was removed by Open: download it again.
    }
    // Cannot be empty here: the name and the cache's readiness were both checked above.
    std::string temp = cache.TempPath(name);
    // A shared pointer in the callback would keep the request alive for as long as the callback
    // exists, and dropping the request could then no longer abort the transfer.
    std::weak_ptr<BundleRequest> weak = request;
    BundleCache store = cache;  // by value: the shared cache may be replaced meanwhile
    Hash128 expected = hash;
    request->m_Transfer = http::HttpClient::Get().Send(
        {.url = url, .saveTo = temp}, [weak, store, expected, temp, name](const http::Response& r) mutable {
            auto self = weak.lock();
            std::error_code ec;
            // The request was dropped, so nobody is left to take the bundle and only the file
            // needs removing.
            if (!self)
            {
                fs::remove(temp, ec);
                return;
            }
            if (!r.Ok())
            {
                fs::remove(temp, ec);
                self->Complete("bundle " + name + ": download failed: " + r.error, nullptr);
                return;
            }
            std::string error;
            AssetBundlePtr bundle;
            if (expected.IsZero())
            {
                // No version to store it under: open it and let the file go.
                bundle = AssetBundle::Open(temp, name, &error);
                fs::remove(temp, ec);
            }
            else if (store.Commit(name, expected, temp, &error))
                bundle = store.Open(name, expected, &error);
            self->Complete(bundle ? "" : error, bundle);
        });
    return request;
}

BundleRequest::~BundleRequest()
{
    // By now the weak pointer in the callback has expired, so if the callback still runs it just
    // deletes the temporary file.
    if (m_Transfer && !m_Transfer->IsDone()) http::HttpClient::Get().Abort(m_Transfer);
}

// A finished request reports 1 even after a failure; one that is neither done nor has a transfer
// reports 0.
float BundleRequest::Progress() const
{
    if (m_Done) return 1.0f;
    return m_Transfer ? m_Transfer->Progress() : 0.0f;
}

// The first call settles the result and later ones are ignored, so a request never changes its
// outcome once IsDone is true.
void BundleRequest::Complete(std::string error, AssetBundlePtr bundle)
{
    if (m_Done) return;
    m_Done = true;
    m_Error = std::move(error);
    m_Bundle = std::move(bundle);
    if (!m_Error.empty()) Log::Warning(m_Error);
}

void BundleRequest::Dispose()
{
    if (m_Transfer && !m_Transfer->IsDone()) http::HttpClient::Get().Abort(m_Transfer);
    m_Transfer.reset();
    m_Bundle.reset();
}
}  // namespace platform::bundles
