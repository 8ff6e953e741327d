#pragma once
// Resource bundles: one file holding named assets.
//
// File format (all integers little-endian):
//   "SGBUNDL1"                    8-byte magic
//   u32 count, u32 indexSize      entries and the byte size of the index that follows
//   count x { u16 nameLength, name bytes (UTF-8), u64 offset, u64 size }
//   asset data                    at the offsets given (from the start of the file)
// Asset names are keys of this index and are never used as file paths.
//
// A bundle's version is its 128-bit hash: the first 16 bytes of the SHA-256 of the file,
// written as 32 lower-case hexadecimal digits.
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::bundles
{
struct Hash128
{
    std::array<uint8_t, 16> bytes{};

    bool IsZero() const;
    std::string ToString() const;
    // 32 hexadecimal digits; nothing for any other text.
    static std::optional<Hash128> Parse(std::string_view text);
    static Hash128 OfBytes(const void* data, size_t size);
    // Hash of a whole file; nothing when it cannot be read.
    static std::optional<Hash128> OfFile(const std::string& path);
    bool operator==(const Hash128&) const = default;
};

class AssetBundle
{
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Opens and checks a bundle file (index inside the file, safe unique names); null with
    // `error` set when the file is not a whole, well-formed bundle.
    static std::shared_ptr<AssetBundle> Open(const std::string& path, std::string name, std::string* error = nullptr);

    const std::string& Name() const { return m_Name; }
    bool IsLoaded() const { return m_File != nullptr; }
    // Asset names in index order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view assetName) const;
    std::optional<std::string> LoadText(std::string_view assetName) const;
    // Releases the file; later loads give nothing. Objects already taken from it stay valid.
    void Unload();

private:
    AssetBundle() = default;
    struct Entry
    {
        uint64_t offset = 0;
        uint64_t size = 0;
    };
    std::string m_Name;
    FILE* m_File = nullptr;
    std::vector<std::string> m_Order;
    std::map<std::string, Entry, std::less<>> m_Index;
};
using AssetBundlePtr = std::shared_ptr<AssetBundle>;

// Builds a bundle file (the content packer and tests).
class BundleWriter
{
public:
    // False (with `error`) for an unsafe or repeated name.
    bool Add(std::string name, std::vector<uint8_t> data, std::string* error = nullptr);
    bool Add(std::string name, std::string_view text, std::string* error = nullptr);
    // Writes the file whole, through a temporary file renamed into place.
    bool Write(const std::string& path, std::string* error = nullptr) const;
    std::vector<uint8_t> Bytes() const;
    size_t Count() const { return m_Entries.size(); }

private:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Entries;
};

// The manifest bundle: one asset that lists every bundle with its hash, in order.
class BundleManifest
{
public:
    static constexpr const char* kAssetName = "AssetBundleManifest";

    // Reads the manifest asset of `bundle`; nothing (and `error`) when it is missing or broken.
    static std::optional<BundleManifest> FromBundle(const AssetBundle& bundle, std::string* error = nullptr);
    static std::optional<BundleManifest> FromText(std::string_view text, std::string* error = nullptr);
    std::string ToText() const;

    void Add(std::string name, Hash128 hash);
    const std::vector<std::string>& GetAllAssetBundles() const { return m_Names; }
    // The zero hash for a name that is not listed.
    Hash128 GetAssetBundleHash(std::string_view name) const;

private:
    std::vector<std::string> m_Names;
    std::map<std::string, Hash128, std::less<>> m_Hashes;
};
}  // namespace platform::bundles
