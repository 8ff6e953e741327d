/*
 * Reads and writes the bundle container and the manifest carried inside one. Opening a bundle
 * checks the whole index against the real file size and keeps the file open, so a later load is a
 * lookup followed by one positioned read. The writer produces the same layout through the mirrored
 * integer helpers. The manifest is ordinary JSON text stored as an asset, and keeps its names in
 * listed order beside a map for lookup.
 */
#include "platform/bundles/AssetBundle.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/crypto/Crypto.h"
#include "platform/json/Json.h"
#include "platform/resources/AssetName.h"

namespace platform::bundles
{
namespace
{
constexpr char kMagic[8] = {'S', 'G', 'B', 'U', 'N', 'D', 'L', '1'};
constexpr size_t kHeaderSize = 16;

// Lowest byte first: 0x1234 in two bytes becomes 34 12. Higher bytes that do not fit are dropped
// silently, so the caller must keep the value within the width.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t Get(const uint8_t* p, int bytes)
{
    uint64_t v = 0;
    // The cast comes before the shift because a plain byte would be promoted to int, too narrow
    // for the upper half of an 8-byte value.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// Reads at an absolute offset without using or moving the file's own position, so loads need no
// seek. A short read continues where it stopped; reaching the end of the file early is a failure.
bool ReadAt(FILE* file, uint64_t offset, void* into, size_t size)
{
    int fd = fileno(file);
    auto* p = static_cast<uint8_t*>(into);
    while (size > 0)
    {
        ssize_t n = pread(fd, p, size, static_cast<off_t>(offset));
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

// Always false, so bool functions can return it directly; others use the comma operator to return
// their own empty value.
bool SetError(std::string* error, std::string text)
{
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

bool Hash128::IsZero() const
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

std::string Hash128::ToString() const
{
    return crypto::Hex(bytes);
}

std::optional<Hash128> Hash128::Parse(std::string_view text)
{
    // 32 digits make exactly the 16 bytes that the array holds.
    if (text.size() != 32) return std::nullopt;
    auto raw = crypto::ParseHex(text);
    if (!raw) return std::nullopt;
    Hash128 h;
    std::copy(raw->begin(), raw->end(), h.bytes.begin());
    return h;
}

Hash128 Hash128::OfBytes(const void* data, size_t size)
{
    auto digest = crypto::Sha256({static_cast<const uint8_t*>(data), size});
    Hash128 h;
    std::copy_n(digest.begin(), 16, h.bytes.begin());
    return h;
}

// Cuts the digest just as OfBytes does, so a file and its bytes in memory get the same hash.
std::optional<Hash128> Hash128::OfFile(const std::string& path)
{
    auto digest = crypto::Sha256File(path);
    if (!digest) return std::nullopt;
    Hash128 h;
    std::copy_n(digest->begin(), 16, h.bytes.begin());
    return h;
}

AssetBundle::~AssetBundle()
{
    Unload();
}

// Every early return drops the only pointer to the bundle, and its destructor closes the file.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path, std::string name, std::string* error)
{
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_Name = std::move(name);
    std::string where = "bundle " + bundle->m_Name + ": ";
    bundle->m_File = std::fopen(path.c_str(), "rb");
    if (!bundle->m_File)
    {
        SetError(error, where + "cannot open " + path);
        return nullptr;
    }
    std::error_code ec;
    uint64_t fileSize = std::filesystem::file_size(path, ec);
    uint8_t header[kHeaderSize];
    // The size test comes first; it also guarantees that subtracting the header size below cannot
    // wrap.
    if (ec || fileSize < kHeaderSize || !ReadAt(bundle->m_File, 0, header, kHeaderSize) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
    {
        SetError(error, where + "not a bundle file");
        return nullptr;
    }
    uint64_t count = Get(header + 8, 4);
    uint64_t indexSize = Get(header + 12, 4);
    // 18 is the smallest entry: a 2-byte length, an empty name and two 8-byte numbers. A 100-byte
    // file allows an index of at most 84 bytes and so 4 entries. This also bounds the allocation
    // below by the real file size.
    if (indexSize > fileSize - kHeaderSize || count > indexSize / 18)
    {
        SetError(error, where + "index larger than the file (truncated?)");
        return nullptr;
    }
    std::vector<uint8_t> index(indexSize);
    if (!ReadAt(bundle->m_File, kHeaderSize, index.data(), index.size()))
    {
        SetError(error, where + "cannot read the index");
        return nullptr;
    }
    const uint64_t dataStart = kHeaderSize + indexSize;
    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        if (at + 2 > index.size()) return SetError(error, where + "index cut short"), nullptr;
        size_t nameLength = static_cast<size_t>(Get(&index[at], 2));
        at += 2;
        // Covers the name and the two numbers after it, so the reads below stay inside the index.
        if (at + nameLength + 16 > index.size()) return SetError(error, where + "index cut short"), nullptr;
        std::string assetName(reinterpret_cast<const char*>(&index[at]), nameLength);
        at += nameLength;
        Entry e{Get(&index[at], 8), Get(&index[at + 8], 8)};
        at += 16;
        std::string why;
        if (!IsSafeAssetName(assetName, &why)) return SetError(error, where + why), nullptr;
        // Offsets may not point into the header or index. Testing the offset against the file size
        // first keeps the subtraction from wrapping: in a 100-byte file, an asset at 90 may have
        // 10 bytes but not 11.
        if (e.offset < dataStart || e.offset > fileSize || e.size > fileSize - e.offset)
            return SetError(error, where + "asset " + assetName + " lies outside the file (truncated?)"), nullptr;
        if (!bundle->m_Index.emplace(assetName, e).second)
            return SetError(error, where + "asset " + assetName + " is listed twice"), nullptr;
        // The map has its own copy of the name by now, so this one can be moved.
        bundle->m_Order.push_back(std::move(assetName));
    }
    // Count and index size must agree exactly; leftover bytes mean that one of them is wrong.
    if (at != index.size()) return SetError(error, where + "index has trailing bytes"), nullptr;
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    return m_Order;
}

bool AssetBundle::Contains(std::string_view assetName) const
{
    return m_Index.find(assetName) != m_Index.end();
}

// Nothing is returned for an unloaded bundle, an unknown name or a failed read. An asset of size
// zero is a success with an empty vector, and skips the read.
std::optional<std::vector<uint8_t>> AssetBundle::LoadBytes(std::string_view assetName) const
{
    if (!m_File) return std::nullopt;
    auto it = m_Index.find(assetName);
    if (it == m_Index.end()) return std::nullopt;
    std::vector<uint8_t> data(static_cast<size_t>(it->second.size));
    if (!data.empty() && !ReadAt(m_File, it->second.offset, data.data(), data.size())) return std::nullopt;
    return data;
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const
{
    auto bytes = LoadBytes(assetName);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Clearing the pointer makes a second call, or the destructor's, do nothing. The index stays, so
// names can still be listed after the file is closed.
void AssetBundle::Unload()
{
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
}

bool BundleWriter::Add(std::string name, std::vector<uint8_t> data, std::string* error)
{
    if (!IsSafeAssetName(name, error)) return false;
    // The name length is stored in two bytes, so a longer one would be cut and shift everything
    // read after it.
    if (name.size() > 0xffff) return SetError(error, "asset name too long: " + name.substr(0, 80));
    for (const auto& [existing, bytes] : m_Entries)
        if (existing == name) return SetError(error, "asset " + name + " added twice");
    m_Entries.emplace_back(std::move(name), std::move(data));
    return true;
}

bool BundleWriter::Add(std::string name, std::string_view text, std::string* error)
{
    return Add(std::move(name), std::vector<uint8_t>(text.begin(), text.end()), error);
}

// Offsets count from the start of the file, so the index size must be known before the first entry
// is written. One asset "a" of 5 bytes gives an index of 19, data at 35 and a file of 40 bytes.
std::vector<uint8_t> BundleWriter::Bytes() const
{
    uint64_t indexSize = 0;
    for (const auto& [name, data] : m_Entries) indexSize += 2 + name.size() + 16;
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put(out, m_Entries.size(), 4);
    Put(out, indexSize, 4);
    uint64_t offset = kHeaderSize + indexSize;
    for (const auto& [name, data] : m_Entries)
    {
        Put(out, name.size(), 2);
        out.insert(out.end(), name.begin(), name.end());
        Put(out, offset, 8);
        Put(out, data.size(), 8);
        offset += data.size();
    }
    // Must follow the same order as the index loop, which handed out the offsets.
    for (const auto& [name, data] : m_Entries) out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool BundleWriter::Write(const std::string& path, std::string* error) const
{
    std::vector<uint8_t> bytes = Bytes();
    // The temporary file sits beside the target, so the rename stays in one folder and an existing
    // bundle is untouched until the new one is complete.
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return SetError(error, "cannot write " + temp);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close runs even after a short write, and its result counts because buffered bytes may
    // only fail to reach the disk at that point.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec)
    {
        std::filesystem::remove(temp, ec);
        return SetError(error, "cannot write " + path);
    }
    return true;
}

std::optional<BundleManifest> BundleManifest::FromBundle(const AssetBundle& bundle, std::string* error)
{
    auto text = bundle.LoadText(kAssetName);
    if (!text)
    {
        SetError(error, "bundle " + bundle.Name() + " has no " + kAssetName);
        return std::nullopt;
    }
    return FromText(*text, error);
}

std::optional<BundleManifest> BundleManifest::FromText(std::string_view text, std::string* error)
{
    json::Json j;
    std::string why;
    if (!json::Parse(text, j, &why)) return SetError(error, "manifest: " + why), std::nullopt;
    auto list = j.find("BUNDLES");
    if (!j.is_object() || list == j.end() || !list->is_array())
        return SetError(error, "manifest: no BUNDLES list"), std::nullopt;
    BundleManifest manifest;
    for (const auto& entry : *list)
    {
        if (!entry.is_object() || !entry.contains("NAME") || !entry["NAME"].is_string() || !entry.contains("HASH") ||
            !entry["HASH"].is_string())
            return SetError(error, "manifest: an entry lacks NAME or HASH"), std::nullopt;
        auto hash = Hash128::Parse(entry["HASH"].get<std::string>());
        std::string name = entry["NAME"].get<std::string>();
        if (!hash) return SetError(error, "manifest: bad hash for " + name), std::nullopt;
        if (!IsSafeAssetName(name, &why)) return SetError(error, "manifest: " + why), std::nullopt;
        // Refused here because Add would quietly replace the earlier hash.
        if (manifest.m_Hashes.count(name)) return SetError(error, "manifest: " + name + " listed twice"), std::nullopt;
        manifest.Add(std::move(name), *hash);
    }
    return manifest;
}

std::string BundleManifest::ToText() const
{
    json::Json list = json::Json::array();
    // Walks the name list, not the map, which would sort the entries and lose their order.
    for (const auto& name : m_Names) list.push_back({{"NAME", name}, {"HASH", m_Hashes.at(name).ToString()}});
    return json::Dump(json::Json{{"BUNDLES", list}}, 2);
}

// A new name goes to the end of the list; a repeated one keeps its place and takes the new hash.
// This keeps both containers holding the same names, which ToText relies on.
void BundleManifest::Add(std::string name, Hash128 hash)
{
    if (m_Hashes.emplace(name, hash).second)
        m_Names.push_back(std::move(name));
    else
        m_Hashes[name] = hash;
}

Hash128 BundleManifest::GetAssetBundleHash(std::string_view name) const
{
    auto it = m_Hashes.find(name);
    return it == m_Hashes.end() ? Hash128{} : it->second;
}
}  // namespace platform::bundles
