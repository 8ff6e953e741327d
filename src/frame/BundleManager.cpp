/*
 * Finds out which resource bundles are out of date, downloads them and keeps the loaded ones by
 * name. Initialization must come first, as it sets the base address; ReqBundleData then fetches
 * the index and through it the manifest, and sorts the bundles into a download list and a load
 * list. The caller learns the outcome through its callback and starts ReqBundleDownload and
 * ReqBundleLoad itself, where a finished download adds an entry to the load list. Requests run
 * through PacketManager, and replies come back through handles, so they are dropped once the
 * manager is gone.
 */
#include "frame/BundleManager.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/PacketManager.h"
#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"

using platform::bundles::AssetBundlePtr;
using platform::bundles::Hash128;
namespace fs = std::filesystem;

namespace
{
constexpr double kByte2Mega = 1.0 / 1048576.0;

// 32 hexadecimal digits naming a real version (a zero hash would skip the byte check).
std::optional<Hash128> ParseBundleHash(std::string_view text)
{
    if (text.size() != 32) return std::nullopt;
    auto hash = Hash128::Parse(text);
    if (!hash || hash->IsZero()) return std::nullopt;
    return hash;
}
}  // namespace

// ---------------------------------------------------------------- index

std::optional<BundleJsonData> BundleJsonData::Parse(std::string_view text, std::string* error)
{
    // Stores the reason if the caller asked for one and gives the empty result, so that a failed
    // check is a single return.
    auto fail = [&](std::string why) -> std::optional<BundleJsonData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    platform::json::Json node;
    std::string parseError;
    if (!platform::json::Parse(text, node, &parseError)) return fail("not JSON: " + parseError);
    if (!node.is_object()) return fail("not a JSON object");
    BundleJsonData data;
    auto name = node.find("MANIFEST_NAME");
    auto hash = node.find("HASH");
    if (name == node.end() || !name->is_string()) return fail("no MANIFEST_NAME");
    if (hash == node.end() || !hash->is_string()) return fail("no HASH");
    data.MANIFEST_NAME = name->get<std::string>();
    data.HASH = hash->get<std::string>();
    // The name becomes part of both an address and a file path in ResBundleData, so it is checked
    // before anyone can use it.
    if (!BundleManager::IsSafeManifestName(data.MANIFEST_NAME)) return fail("refused manifest name");
    // ResBundleData parses the hash again and dereferences the result without a test; it relies on
    // this check.
    if (!ParseBundleHash(data.HASH)) return fail("HASH is not 32 hexadecimal digits");
    // Sizes are optional and serve only the size queries; a bundle without one counts as 0 bytes
    // there.
    if (auto sizes = node.find("BUNDLE_SIZE"); sizes != node.end() && sizes->is_object())
    {
        for (auto it = sizes->begin(); it != sizes->end(); ++it)
            if (it.value().is_number()) data.BUNDLE_SIZE[it.key()] = it.value().get<double>();
    }
    if (auto total = node.find("TOTAL_SIZE"); total != node.end() && total->is_number())
        data.TOTAL_SIZE = total->get<double>();
    return data;
}

// ---------------------------------------------------------------- names and versions

int BundleManager::GetBundleVersion()
{
    return GetBundleVersion(platform::Settings::Get().String("APP_VERSION"));
}

// Several app versions can share one bundle version, which names the folder on the server and on
// the device. The match is on the exact text, so "2.5.1" is unknown and gets 3 with a warning. A
// new app version needs its own entry here.
int BundleManager::GetBundleVersion(const std::string& appVersion)
{
    if (appVersion == "2.0") return 1;
    if (appVersion == "2.2") return 2;
    if (appVersion == "2.3" || appVersion == "2.4" || appVersion == "2.5") return 3;
    platform::Log::Warning("Unknown app version: " + appVersion);
    return 3;
}

bool BundleManager::IsSafeManifestName(std::string_view name)
{
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
    {
        // Dots and slashes are excluded, so the name cannot step out of its folder. The ranges are
        // written out to stay independent of the locale.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool BundleManager::IsKnownBundleName(std::string_view name)
{
    // The given name is not lowered, so "bg_ui" is known but "BG_UI" is not. Manifest names must
    // already be in the form used as keys.
    for (const auto& [entry, value] : EnumInfoFor<kBUNDLE>().Entries())
        if (ToLowerInvariant(entry) == name) return true;
    return false;
}

// ---------------------------------------------------------------- set-up and requests

void BundleManager::Initialization(int bundleVersion, bool isServer, std::string url)
{
    platform::Log::Info("initialization bundle");
    // With a server the version passed in is replaced by the one derived from the app version; the
    // local case keeps the argument.
    if (isServer)
    {
        // Leaving here keeps the earlier address and version, and back() below needs a non-empty
        // text.
        if (url.empty())
        {
            platform::Log::Error("[ BundleManager]::Initialization ] Empty URL");
            return;
        }
        bundleVersion = GetBundleVersion();
        // With version 3, "base" and "base/" both become "base/AOS/3/".
        if (url.back() != '/') url += '/';
        m_URL = url + "AOS/" + std::to_string(bundleVersion) + "/";
    }
    else
    {
        m_URL = platform::device::AppDataFolder() + "/";
    }
    m_BundleVersion = bundleVersion;
    platform::Log::Info("URL format: " + m_URL);
}

// The flag, index name and callback are single members, so a second call before the first has
// ended replaces what the pending replies will use.
void BundleManager::ReqBundleData(const std::string& fileName, bool onlyNonCacheBundle, ResultCallback callback)
{
    m_IsOnlyNoneCacheBundle = onlyNonCacheBundle;
    m_IndexName = fileName;
    m_Result = std::move(callback);
    // The reply can arrive after this object is destroyed, so the lambda holds a handle and not
    // `this`.
    platform::Handle<BundleManager> self(this);
    auto packet = std::make_shared<BytesPacket>([self](const std::string& error, const std::vector<uint8_t>* data) {
        if (BundleManager* m = self.Get()) m->ResBundleData(error, data);
    });
    packet->SetPath(m_URL + fileName);
    PacketManager::Instance()->AddPacket(packet);
}

void BundleManager::Report(kRESULT_TYPE type)
{
    if (type == kRESULT_TYPE::Error)
    {
        ResError(m_IndexName);
        return;
    }
    // The callback stays in place after a result other than Error, because one request reports
    // many steps.
    if (m_Result) m_Result(type);
}

void BundleManager::ResError(const std::string& failed)
{
    m_FailedName = failed;
    // The member is emptied before the call, so a callback may start a new ReqBundleData without
    // its handler being wiped afterwards. Later failures of the same run find no callback, so the
    // caller hears of an error once.
    auto callback = std::move(m_Result);
    m_Result = nullptr;
    if (callback) callback(kRESULT_TYPE::Error);
}

void BundleManager::ResBundleData(const std::string& error, const std::vector<uint8_t>* bytes)
{
    if (!error.empty() || !bytes)
    {
        platform::Log::Error("Bundle index not received: " + error);
        ResError(m_IndexName);
        return;
    }
    std::string parseError;
    auto data = BundleJsonData::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                      &parseError);
    if (!data)
    {
        platform::Log::Error("Bundle index refused: " + parseError);
        ResError(m_IndexName);
        return;
    }
    m_BundleData = std::move(*data);

    platform::Log::Info("ResBundleData");
    std::string address = m_URL + m_BundleData.MANIFEST_NAME;
    std::error_code ec;
    std::string infoPath = CacheInfoPath(m_BundleVersion, m_BundleData.MANIFEST_NAME);
    fs::create_directories(fs::path(infoPath).parent_path(), ec);
    // Leaves a note of the manifest's address, which GetCachingBundleInfo reads back by version
    // and name. A failure to write it does not stop the update.
    std::ofstream(infoPath, std::ios::binary | std::ios::trunc) << address;

    platform::Handle<BundleManager> self(this);
    auto packet = std::make_shared<BundleDownloadPacket>(
        m_BundleData.MANIFEST_NAME,
        [self](bool err, const std::string& name, const std::string& url, const Hash128& hash, AssetBundlePtr bundle) {
            if (BundleManager* m = self.Get()) m->ResManifest(err, name, url, hash, std::move(bundle));
        });
    packet->SetPath(address);
    packet->SetHash(*ParseBundleHash(m_BundleData.HASH));
    // ResManifest still has to read this bundle and unloads it itself.
    packet->SetBundleAutoRelease(false);
    PacketManager::Instance()->AddPacket(packet);
}

void BundleManager::ResManifest(bool error, const std::string&, const std::string&, const Hash128&,
                                AssetBundlePtr bundle)
{
    if (error || !bundle)
    {
        ResError(m_IndexName);
        return;
    }
    std::string why;
    auto manifest = platform::bundles::BundleManifest::FromBundle(*bundle, &why);
    // Unloaded as soon as the manifest is read, ahead of the returns below, so a refused manifest
    // does not leave it open.
    bundle->Unload();
    if (!manifest)
    {
        platform::Log::Error("Manifest refused: " + why);
        ResError(m_IndexName);
        return;
    }
    const auto& names = manifest->GetAllAssetBundles();
    // Names and hashes become cache paths: check the whole list before acting on any of it.
    for (const auto& name : names)
    {
        // One bad entry refuses the whole manifest. Neither list has been touched yet, so there is
        // nothing to undo.
        if (!IsKnownBundleName(name) || manifest->GetAssetBundleHash(name).IsZero())
        {
            platform::Log::Error("Manifest refused: unexpected bundle entry \"" + name + "\"");
            ResError(m_IndexName);
            return;
        }
    }
    auto& cache = platform::bundles::BundleCache::Get();
    platform::Handle<BundleManager> self(this);
    for (const auto& name : names)
    {
        std::string url = m_URL + name;
        Hash128 hash = manifest->GetAssetBundleHash(name);
        // Cached means this very hash is on the device. Such a bundle is skipped if the caller
        // wants only uncached ones or if it is already loaded, and otherwise goes to the load
        // list. An uncached one is downloaded even if a bundle of that name is loaded.
        bool cached = cache.IsCached(name, hash);
        if (cached && m_IsOnlyNoneCacheBundle) continue;
        if (cached && m_DicBundle.count(name)) continue;
        if (cached)
        {
            m_LoadPacket.push_back(MakeLoadPacket(name, url, hash));
            continue;
        }
        auto packet = std::make_shared<BundleDownloadPacket>(
            name, [self](bool err, const std::string& n, const std::string& u, const Hash128& h, AssetBundlePtr b) {
                if (BundleManager* m = self.Get()) m->ResBundleDownload(err, n, u, h, std::move(b));
            });
        packet->SetPath(url);
        packet->SetHash(hash);
        // The download is only meant to fill the cache: ResBundleDownload ignores the bundle it is
        // given and queues a separate load.
        packet->SetBundleAutoRelease(true);
        m_DownloadPacket.push_back(packet);
    }
    size_t total = names.size();
    // Pending downloads decide the result before pending loads do. With 12 names in the manifest,
    // 12 downloads report NeedToAll and 5 report NeedToPart; None means that only loads are left.
    // AlreadyAllExist can also mean cached but not loaded, when only uncached bundles were asked
    // for.
    if (!m_DownloadPacket.empty())
    {
        platform::Log::Info(std::to_string(total) + " : " + std::to_string(m_DownloadPacket.size()));
        Report(m_DownloadPacket.size() == total ? kRESULT_TYPE::NeedToAll : kRESULT_TYPE::NeedToPart);
    }
    else
        Report(m_LoadPacket.empty() ? kRESULT_TYPE::AlreadyAllExist : kRESULT_TYPE::None);
}

// Serves both bundles found in the cache and those just downloaded. Auto release is off because
// AddBundle keeps the bundle for later reads.
std::shared_ptr<BundleLoadPacket> BundleManager::MakeLoadPacket(const std::string& name, const std::string& url,
                                                                const Hash128& hash)
{
    platform::Handle<BundleManager> self(this);
    auto packet = std::make_shared<BundleLoadPacket>(name, [self](bool err, const std::string& n, AssetBundlePtr b) {
        if (BundleManager* m = self.Get()) m->ResBundleLoad(err, n, std::move(b));
    });
    packet->SetPath(url);
    packet->SetHash(hash);
    packet->SetBundleAutoRelease(false);
    return packet;
}

void BundleManager::ReqBundleDownload(ProgressCallback progressCallback)
{
    auto* queue = PacketManager::Instance();
    // Packets are taken from the back, so they are queued in reverse manifest order. The list is
    // empty afterwards, so the download sizes must be asked for before this call.
    while (!m_DownloadPacket.empty())
    {
        auto packet = m_DownloadPacket.back();
        m_DownloadPacket.pop_back();
        packet->SetProgressCallback(progressCallback);
        // A loaded bundle of the same name is released before its cached copies are cleared; if
        // none was loaded, the cache is left alone.
        if (UnloadBundle(packet->m_BundleName)) platform::bundles::BundleCache::Get().ClearCache(packet->m_BundleName);
        queue->AddPacket(packet);
    }
}

void BundleManager::ReqBundleLoad(ProgressCallback progressCallback)
{
    auto* queue = PacketManager::Instance();
    // Takes what is listed at this moment. Downloads that finish later add new entries, which need
    // another call.
    while (!m_LoadPacket.empty())
    {
        auto packet = m_LoadPacket.back();
        m_LoadPacket.pop_back();
        packet->SetProgressCallback(progressCallback);
        queue->AddPacket(packet);
    }
}

void BundleManager::ResBundleDownload(bool error, const std::string& bundleName, const std::string& url,
                                      const Hash128& hash, AssetBundlePtr)
{
    if (error)
    {
        // Drops whatever the cache holds under this name, so a retry starts afresh.
        if (!bundleName.empty()) platform::bundles::BundleCache::Get().ClearCache(bundleName);
        ResError(bundleName);
        return;
    }
    // The same address and hash are handed on, so the load asks for exactly the version just
    // downloaded.
    m_LoadPacket.push_back(MakeLoadPacket(bundleName, url, hash));
    Report(kRESULT_TYPE::ProceedToTheNext);
}

void BundleManager::ResBundleLoad(bool error, const std::string& bundleName, AssetBundlePtr bundle)
{
    if (error || !bundle)
    {
        if (!bundleName.empty()) platform::bundles::BundleCache::Get().ClearCache(bundleName);
        ResError(bundleName);
        return;
    }
    // The bundle is stored before the report, so the callback can already read assets from it.
    AddBundle(bundleName, std::move(bundle));
    Report(kRESULT_TYPE::ProceedToTheNext);
}

// ---------------------------------------------------------------- loaded bundles

std::optional<std::vector<uint8_t>> BundleManager::LoadAssetBytes(const std::string& bundleName,
                                                                  const std::string& fileName) const
{
    auto it = m_DicBundle.find(bundleName);
    // An entry without a bundle is treated like a missing one. The key is the lower-case name.
    if (it == m_DicBundle.end() || !it->second) return std::nullopt;
    return it->second->LoadBytes(fileName);
}

void BundleManager::AddBundle(const std::string& bundleName, platform::bundles::AssetBundlePtr bundle)
{
    auto& slot = m_DicBundle[bundleName];
    // A new name starts with an empty slot. The comparison keeps a bundle that is added twice from
    // being unloaded while still in use.
    if (slot && slot != bundle) slot->Unload();
    slot = std::move(bundle);
}

bool BundleManager::UnloadBundle(const std::string& bundleName)
{
    auto it = m_DicBundle.find(bundleName);
    if (it == m_DicBundle.end()) return false;
    if (it->second) it->second->Unload();
    m_DicBundle.erase(it);
    // True means an entry existed, which ReqBundleDownload uses to decide whether to clear the
    // cache.
    return true;
}

void BundleManager::RemoveDownloadBundle(kBUNDLE bundle)
{
    std::string name = ToLowerInvariant(EnumName(bundle));
    // Affects only downloads still waiting in the list; those already handed to the queue by
    // ReqBundleDownload go on. The enumeration name is lowered to match the manifest's names.
    std::erase_if(m_DownloadPacket, [&](const auto& p) { return p->m_BundleName == name; });
}

// ---------------------------------------------------------------- sizes

double BundleManager::GetDownloadSize() const
{
    double total = 0;
    for (const auto& packet : m_DownloadPacket)
        if (auto it = m_BundleData.BUNDLE_SIZE.find(packet->m_BundleName); it != m_BundleData.BUNDLE_SIZE.end())
            total += it->second;
    return total * kByte2Mega;
}

std::string BundleManager::GetDownloadSizeToString() const
{
    // Locale-independent "0.00".
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, GetDownloadSize(), std::chars_format::fixed, 2);
    // 1572864 bytes give "1.50". If the number does not fit the buffer, the text is "0.00".
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

std::vector<int32_t> BundleManager::GetDownloadSizes() const
{
    std::vector<int32_t> sizes;
    sizes.reserve(m_DownloadPacket.size());
    for (const auto& packet : m_DownloadPacket)
    {
        auto it = m_BundleData.BUNDLE_SIZE.find(packet->m_BundleName);
        double bytes = it == m_BundleData.BUNDLE_SIZE.end() ? 0.0 : it->second;
        // Written as a negated test so that NaN becomes 0 along with negative sizes.
        if (!(bytes > 0)) bytes = 0;
        // Converting a double beyond the int32_t range is undefined, so 3000000000 is capped at
        // 2147483647 first.
        if (bytes > 2147483647.0) bytes = 2147483647.0;
        sizes.push_back(static_cast<int32_t>(bytes));
    }
    return sizes;
}

// ---------------------------------------------------------------- cache-info files

std::string BundleManager::CacheInfoPath(int ver, const std::string& fileName) const
{
    return platform::device::DataFolder() + "/" + std::to_string(ver) + "/" + fileName;
}

std::string BundleManager::GetCachingBundleInfo(int ver, const std::string& fileName) const
{
    // The name comes from the caller and becomes a path, so it passes the same test as a manifest
    // name. A refused name, an unreadable file and an empty file all give "".
    if (!IsSafeManifestName(fileName)) return {};
    std::ifstream in(CacheInfoPath(ver, fileName), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BundleManager::ClearCache(int ver)
{
    // GetBundleVersion does not return 0, so there is no folder of that version to remove.
    if (ver == 0) return;
    std::error_code ec;
    // This is the folder of the cache-info notes; the bundles themselves are held by BundleCache
    // and are not touched.
    fs::path folder = fs::path(platform::device::DataFolder()) / std::to_string(ver);
    if (fs::exists(folder, ec)) fs::remove_all(folder, ec);
}

void BundleManager::LoadStreamingAssets(const std::string& fileName, std::function<void(std::string)> callback)
{
    // A relative path inside the app package only.
    fs::path rel(fileName);
    bool safe = !fileName.empty() && rel.is_relative();
    for (const auto& part : rel)
        if (part == "..") safe = false;
    if (!safe)
    {
        platform::Log::Error("Refused packaged file name: " + fileName);
        // A refused name is only logged and the callback does not run, whereas a file that cannot
        // be opened calls it with an empty text.
        return;
    }
    std::string path = platform::device::AppDataFolder() + "/" + fileName;
    // The lambda captures nothing and takes its data by value: parameters are copied into the
    // coroutine, while captures would die with the lambda when this function returns.
    auto task = [](std::string file, std::function<void(std::string)> done) -> platform::Task {
        // Waiting a frame means the callback does not run inside the LoadStreamingAssets call.
        co_await platform::NextFrame{};
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (done) done(text.str());
    };
    StartCoroutine(task(std::move(path), std::move(callback)));
}

// ---------------------------------------------------------------- teardown

void BundleManager::DisposeObject()
{
    m_BundleData = {};
    // Cleared before the packets and bundles go, so nothing is reported to the caller during
    // teardown.
    m_Result = nullptr;
    for (auto& p : m_DownloadPacket) p->DisposePacket();
    for (auto& p : m_LoadPacket) p->DisposePacket();
    m_DownloadPacket.clear();
    m_LoadPacket.clear();
    for (auto& [name, bundle] : m_DicBundle)
        if (bundle) bundle->Unload();
    m_DicBundle.clear();
    // The base class comes last, because the steps above still use this object's members.
    SingletonGameObject<BundleManager>::DisposeObject();
}
