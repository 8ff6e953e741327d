/*
 * Gathers the files under the content roots, assigns each to a bundle by its relative path, and
 * writes one versioned server folder. Pack first walks the roots and fills a map from bundle to
 * asset name to source path, refusing unmatched paths, bad JSON and duplicate names before it
 * creates any output. It then writes the bundles while collecting their hashes and sizes, next the
 * manifest bundle made from those hashes, and last the index. BundleFor makes the routing choice,
 * and BundleNames fixes which bundles are written and in what order.
 */
#include "Packer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/bundles/AssetBundle.h"
#include "platform/json/Json.h"

namespace packer
{
namespace fs = std::filesystem;
namespace pb = platform::bundles;
namespace pj = platform::json;

namespace
{
// Serves as both the manifest's file name and the index's MANIFEST_NAME. The "AOS" folder in Pack
// is a separate literal, so changing this one leaves the folder as it is.
constexpr const char* kManifestName = "AOS";

struct Rule
{
    const char* prefix;
    const char* bundle;
};
const Rule kRules[] = {
    {"Atlas/", "Atlas"},
    {"Scripts/", "Scripts"},
    {"Sounds/BGM/", "BGM"},
    {"Sounds/SFX/", "SFX"},
    {"Sounds/VOICE/", "VOICE"},
    {"SkeletonData/", "SKELETONDATA"},
    {"Spine/", "SPINE"},
    {"Textures/CHARACTER/", "CHARACTER"},
    {"Textures/ILLUST/", "ILLUST"},
    {"Textures/ScreenEffect/", "SCREENEFFECT"},
    {"Textures/", "BG"},
    {"Ads/", "Ads"},
};

std::string Lower(std::string text)
{
    // The cast to unsigned char matters: std::tolower has undefined behaviour for a negative char,
    // which a UTF-8 byte can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns nullopt only when the file cannot be opened. An empty file gives an empty string, so
// callers must test the optional and not the text.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return std::move(buffer).str();
}

bool WriteWhole(const fs::path& path, const std::string& text)
{
    fs::path temp = path;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename, so the temporary file is complete
        // and no longer held open when it takes the final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

Result Fail(std::string error)
{
    Result r;
    r.error = std::move(error);
    return r;
}
}  // namespace

const std::vector<std::string>& BundleNames()
{
    // Pack writes only the bundles listed here, so a bundle named in kRules must be in this list
    // too or its assets reach no file. BG_UI has no prefix rule and is reached through "@BG_UI/".
    static const std::vector<std::string> names = {"Atlas", "Scripts", "BGM",       "SFX",   "VOICE",        "SPINE",
                                                   "BG",    "BG_UI",   "CHARACTER", "ILLUST", "SCREENEFFECT", "SKELETONDATA",
                                                   "Ads"};
    return names;
}

std::string BundleFor(const std::string& relativePath, std::string* assetPath)
{
    *assetPath = relativePath;
    if (!relativePath.empty() && relativePath[0] == '@')
    {
        size_t slash = relativePath.find('/');
        if (slash == std::string::npos) return {};
        // The name is compared without regard to case, but the listed spelling is returned.
        // "@spine/spine/Prefab/A.prefab" gives bundle "SPINE" and asset path
        // "spine/Prefab/A.prefab". An unknown name, or a lead without a slash, gives "".
        std::string wanted = relativePath.substr(1, slash - 1);
        for (const auto& name : BundleNames())
            if (Lower(name) == Lower(wanted))
            {
                *assetPath = relativePath.substr(slash + 1);
                return name;
            }
        return {};
    }
    const Rule* best = nullptr;
    // The longest match wins, so the order of kRules does not matter: "Textures/ILLUST/a.png" fits
    // both "Textures/" (9 characters) and "Textures/ILLUST/" (16) and goes to ILLUST. The
    // comparison is case-sensitive.
    for (const Rule& rule : kRules)
        if (relativePath.rfind(rule.prefix, 0) == 0 && (!best || std::string_view(rule.prefix).size() > std::string_view(best->prefix).size()))
            best = &rule;
    return best ? best->bundle : std::string();
}

Result Pack(const Options& options)
{
    if (options.out.empty()) return Fail("no output folder given");
    std::map<std::string, std::map<std::string, std::string>> bundles;  // bundle -> asset name -> source file
    for (const auto& name : BundleNames()) bundles[name];
    std::map<std::string, std::string> seenFrom;  // asset name -> source file, across bundles
    int assets = 0;

    for (const auto& root : options.roots)
    {
        std::error_code ec;
        if (!fs::is_directory(root, ec))
        {
            if (options.verbose) std::fprintf(stderr, "content_packer: skipping missing folder %s\n", root.c_str());
            continue;
        }
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
        {
            std::string leaf = it->path().filename().string();
            if (!leaf.empty() && leaf[0] == '.')
            {
                // Only an entry's own name is tested for the dot, so without this the files inside
                // a dotted folder would still be walked and packed.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) files.push_back(it->path());
        }
        if (ec) return Fail(root + ": cannot list: " + ec.message());
        // Directory iteration has no specified order. Sorting makes the first error reported, and
        // which of two duplicates is called the second, the same on every run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
        {
            std::string relative = fs::relative(file, root).generic_string();
            std::string assetPath;
            std::string bundle = BundleFor(relative, &assetPath);
            if (bundle.empty()) return Fail(file.string() + ": no bundle takes the asset path " + relative);
            auto text = ReadFile(file);
            if (!text) return Fail(file.string() + ": cannot read");
            // The extension must be exactly ".json"; JSON text under another extension is packed
            // without being parsed.
            if (options.checkJson && file.extension() == ".json")
            {
                pj::Json parsed;
                std::string error;
                if (!pj::Parse(*text, parsed, &error))
                {
                    // error reads "line L, column C: message"
                    std::string where = error;
                    int line = 0, column = 0;
                    if (std::sscanf(error.c_str(), "line %d, column %d", &line, &column) == 2)
                    {
                        size_t colon = error.find(": ");
                        where = std::to_string(line) + ":" + std::to_string(column) + ": " +
                                (colon == std::string::npos ? error : error.substr(colon + 2));
                    }
                    return Fail(file.string() + ":" + where);
                }
            }
            std::string assetName = options.prefix + assetPath;
            // Names must be unique across bundles and roots, not just within one bundle: "Spine/a"
            // and "@spine/Spine/a" both yield the asset path "Spine/a" and are refused.
            if (auto it = seenFrom.find(assetName); it != seenFrom.end())
                return Fail(file.string() + ": asset " + assetPath + " is also given by " + it->second);
            seenFrom[assetName] = file.string();
            bundles[bundle][assetName] = file.string();
            ++assets;
        }
    }

    fs::path outDir = fs::path(options.out) / "AOS" / std::to_string(options.version);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) return Fail(outDir.string() + ": cannot create: " + ec.message());

    pb::BundleManifest manifest;
    pj::Json sizes = pj::Json::object();
    uint64_t total = 0;
    for (const auto& name : BundleNames())
    {
        pb::BundleWriter writer;
        for (const auto& [assetName, source] : bundles[name])
        {
            // The first pass kept only paths, so the content is read again here and the failure
            // has to be handled a second time. The inner map is ordered by asset name, which makes
            // the order of adding independent of the order of the roots.
            auto data = ReadFile(source);
            std::string error;
            if (!data) return Fail(source + ": cannot read");
            if (!writer.Add(assetName, *data, &error)) return Fail(source + ": " + error);
        }
        std::string file = Lower(name);
        std::vector<uint8_t> bytes = writer.Bytes();
        std::string error;
        if (!writer.Write((outDir / file).string(), &error)) return Fail(error);
        manifest.Add(file, pb::Hash128::OfBytes(bytes.data(), bytes.size()));
        sizes[file] = static_cast<uint64_t>(bytes.size());
        total += bytes.size();
        if (options.verbose)
            std::fprintf(stderr, "content_packer: %s: %zu assets, %zu bytes\n", file.c_str(), writer.Count(), bytes.size());
    }

    pb::BundleWriter manifestWriter;
    std::string error;
    manifestWriter.Add(pb::BundleManifest::kAssetName, manifest.ToText(), &error);
    std::vector<uint8_t> manifestBytes = manifestWriter.Bytes();
    if (!manifestWriter.Write((outDir / kManifestName).string(), &error)) return Fail(error);

    pj::Json index = pj::Json::object();
    index["MANIFEST_NAME"] = kManifestName;
    index["HASH"] = pb::Hash128::OfBytes(manifestBytes.data(), manifestBytes.size()).ToString();
    index["BUNDLE_SIZE"] = sizes;
    // The sum covers the content bundles only; the manifest bundle's own bytes are not in it.
    index["TOTAL_SIZE"] = total;
    // Written last: a reader that sees the new index finds the bundles it names.
    if (!WriteWhole(outDir / "BundleData.json", pj::Dump(index, 2) + "\n"))
        return Fail((outDir / "BundleData.json").string() + ": cannot write");

    Result r;
    r.ok = true;
    r.assets = assets;
    return r;
}
}  // namespace packer
