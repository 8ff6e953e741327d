/*
 * Packs fixture folders into a download server in a temporary folder and checks the result from
 * the game's side. The main test follows the chain a client would: the index names the manifest
 * bundle and its hash, and the manifest gives the hash of every other bundle. The others check
 * that packing is repeatable, that bad input fails with a useful message, and which bundle an
 * asset path belongs to.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "Packer.h"
#include "platform/bundles/BundleCache.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
namespace pb = platform::bundles;
namespace pj = platform::json;
using testsupport::TempDir;

namespace
{
const std::string kFixtures = std::string(GAME_FIXTURES_DIR) + "/packer";
const std::string kPrefix = "Assets/Editor Default Resources/BundleResources/";

// A missing file is read as empty text, which does not parse, so it fails the expectation with its
// path and does not throw.
pj::Json ReadJson(const std::string& path)
{
    pj::Json j;
    EXPECT_TRUE(pj::Parse(platform::ReadFileText(path).value_or(""), j)) << path;
    return j;
}
}  // namespace

class PackerTest : public testsupport::EngineTest
{
protected:
    // The file root is global to the HTTP client and points into this test's folder, so it is
    // reset before that folder is deleted along with the fixture.
    void TearDown() override
    {
        platform::http::HttpClient::Get().SetFileRoot("");
        EngineTest::TearDown();
    }
    TempDir dir;
};

// The game's download path: index -> manifest bundle -> each bundle by its listed hash.
TEST_F(PackerTest, PackedServerIsFetchedThroughTheBundleCache)
{
    fs::create_directories(dir.File("generated/SkeletonData"));
    std::ofstream(dir.File("generated/SkeletonData/char_2_SkeletonData.json")) << R"({"bones":[]})";
    // Three roots are merged: the fixtures, a generated skeleton file and a folder that does not
    // exist. The last one must be skipped and not fail the pack.
    packer::Result r = packer::Pack({.roots = {kFixtures + "/content", dir.File("generated"), dir.File("absent")},
                                     .out = dir.File("server")});
    ASSERT_TRUE(r.ok) << r.error;
    // Five assets come from the fixtures and one from the generated folder.
    EXPECT_EQ(r.assets, 6);

    const std::string base = dir.File("server/AOS/3/");
    pj::Json index = ReadJson(base + "BundleData.json");
    ASSERT_TRUE(index["MANIFEST_NAME"].is_string());
    std::vector<std::string> keys;
    // The keys are collected in the order of the index, because the comparison below checks order
    // as well as names. Each listed size must equal the size of the file on disk.
    for (auto it = index["BUNDLE_SIZE"].begin(); it != index["BUNDLE_SIZE"].end(); ++it)
    {
        keys.push_back(it.key());
        EXPECT_EQ(it.value().get<uint64_t>(), fs::file_size(base + it.key())) << it.key();
    }
    // All thirteen bundles are listed, including those that received no asset.
    const std::vector<std::string> expected = {"atlas", "scripts", "bgm",       "sfx",    "voice",        "spine",
                                               "bg",    "bg_ui",   "character", "illust", "screeneffect", "skeletondata",
                                               "ads"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(index["TOTAL_SIZE"].is_number());

    platform::http::HttpClient::Get().SetFileRoot(dir.File("server"));
    pb::BundleCache cache(dir.File("cache"));
    // Requests advance with engine frames, so frames are run until this one is done. The deadline
    // of 10 s of real time keeps a stuck request from hanging the suite.
    auto fetch = [&](const std::string& name, const pb::Hash128& hash) {
        auto request = pb::BundleRequest::Send("file://" + base + name, name, hash, cache);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) Frames(1);
        EXPECT_TRUE(request->Error().empty()) << request->Error();
        return request->Bundle();
    };
    std::string manifestName = index["MANIFEST_NAME"];
    // Only the manifest's hash comes from the index; the hashes of the other bundles are read from
    // the manifest itself.
    auto manifestBundle = fetch(manifestName, *pb::Hash128::Parse(index["HASH"].get<std::string>()));
    ASSERT_TRUE(manifestBundle);
    auto manifest = pb::BundleManifest::FromBundle(*manifestBundle);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles(), expected);

    struct Expect
    {
        const char* bundle;
        const char* asset;
        const char* text;
    };
    // A null text means that only the presence of the asset is checked, not its content.
    for (Expect e : {Expect{"scripts", "Scripts/ITEM.json", nullptr}, Expect{"bg", "Textures/BG_01.png", "bg picture"},
                     Expect{"character", "Textures/CHARACTER/char_2.png", "character picture"},
                     Expect{"bg_ui", "Textures/frame.png", "ui picture"}, Expect{"bgm", "Sounds/BGM/theme.ogg", "music"},
                     Expect{"skeletondata", "SkeletonData/char_2_SkeletonData.json", R"({"bones":[]})"}})
    {
        auto bundle = fetch(e.bundle, manifest->GetAssetBundleHash(e.bundle));
        ASSERT_TRUE(bundle) << e.bundle;
        // Assets are stored under their full project path, so the prefix has to be put in front of
        // the short name.
        auto text = bundle->LoadText(kPrefix + e.asset);
        ASSERT_TRUE(text) << e.bundle << " " << e.asset;
        if (e.text)
        {
            EXPECT_EQ(*text, e.text);
        }
        EXPECT_EQ(bundle->GetAllAssetNames().size(), 1u) << e.bundle;
    }
    // A bundle without assets is still a valid file that can be downloaded and opened.
    EXPECT_EQ(fetch("atlas", manifest->GetAssetBundleHash("atlas"))->GetAllAssetNames().size(), 0u);
}

TEST_F(PackerTest, SameContentPacksToTheSameHashes)
{
    ASSERT_TRUE(packer::Pack({.roots = {kFixtures + "/content"}, .out = dir.File("a")}).ok);
    ASSERT_TRUE(packer::Pack({.roots = {kFixtures + "/content"}, .out = dir.File("b")}).ok);
    // The whole index is compared, with sizes, manifest name and hash, so neither the output
    // folder nor the time of packing may leak into it.
    EXPECT_EQ(ReadJson(dir.File("a/AOS/3/BundleData.json")), ReadJson(dir.File("b/AOS/3/BundleData.json")));
    // The version picks the folder: 7 writes to AOS/7, where the default goes to AOS/3.
    ASSERT_TRUE(packer::Pack({.roots = {kFixtures + "/content"}, .out = dir.File("c"), .version = 7}).ok);
    EXPECT_TRUE(fs::exists(dir.File("c/AOS/7/BundleData.json")));
}

TEST_F(PackerTest, MalformedJsonFailsWithFileAndLine)
{
    packer::Result r = packer::Pack({.roots = {kFixtures + "/content", kFixtures + "/broken"}, .out = dir.File("out")});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(kFixtures + "/broken/Scripts/BAD.json:3:"), std::string::npos) << r.error;
    // No index may be left behind by a failed pack, even though the first root is good.
    EXPECT_FALSE(fs::exists(dir.File("out/AOS/3/BundleData.json")));
}

TEST_F(PackerTest, UnplacedAndRepeatedAssetsFail)
{
    fs::create_directories(dir.File("odd/Misc"));
    std::ofstream(dir.File("odd/Misc/x.txt")) << "x";
    packer::Result r = packer::Pack({.roots = {dir.File("odd")}, .out = dir.File("out")});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no bundle takes the asset path Misc/x.txt"), std::string::npos) << r.error;

    fs::create_directories(dir.File("twice/Scripts"));
    std::ofstream(dir.File("twice/Scripts/ITEM.json")) << "[]";
    // Both roots hold Scripts/ITEM.json. The pack fails and does not let the later root quietly
    // override the earlier one.
    r = packer::Pack({.roots = {kFixtures + "/content", dir.File("twice")}, .out = dir.File("out")});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("also given by"), std::string::npos) << r.error;
}

TEST(PackerRules, LongestPrefixPicksTheBundle)
{
    struct Case
    {
        const char* path;
        const char* bundle;
        const char* asset;
    };
    // Textures/ILLUST/a.png goes to ILLUST because that prefix is longer than Textures/, which
    // sends room.png to BG. A leading @ names the bundle outright, in any case of letters, and is
    // cut from the asset path: @spine/Spine/x.json becomes Spine/x.json in SPINE. An unknown
    // bundle or an unplaced path gives an empty name.
    for (Case c : {Case{"Textures/ILLUST/a.png", "ILLUST", "Textures/ILLUST/a.png"},
                   Case{"Textures/ScreenEffect/f.png", "SCREENEFFECT", "Textures/ScreenEffect/f.png"},
                   Case{"Textures/room.png", "BG", "Textures/room.png"},
                   Case{"Sounds/VOICE/v.wav", "VOICE", "Sounds/VOICE/v.wav"},
                   Case{"Atlas/Shop_1.asset", "Atlas", "Atlas/Shop_1.asset"},
                   Case{"@spine/Spine/x.json", "SPINE", "Spine/x.json"}, Case{"@NOPE/x", "", "@NOPE/x"},
                   Case{"Sounds/other.wav", "", "Sounds/other.wav"}})
    {
        std::string asset;
        EXPECT_EQ(packer::BundleFor(c.path, &asset), c.bundle) << c.path;
        // The asset path is compared only when a bundle was found; for the empty results it is not
        // part of the check.
        if (*c.bundle)
        {
            EXPECT_EQ(asset, c.asset) << c.path;
        }
    }
}
