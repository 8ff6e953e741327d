/*
 * Checks the way of a bundle from a file or HTTPS address through hash checking into the cache and
 * back out as text, and that bad data or names are refused without leaving anything behind. The
 * suite shares one temporary folder, one test server and one bundle with its hash; each test gets
 * an empty cache folder. Run sends a request and steps frames until it finishes. The last test
 * works without the server, on the bundle file format, the manifest and the hash text alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/bundles/BundleCache.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpsTestServer.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace platform::bundles;
using platform::http::HttpClient;
using testsupport::HttpsTestServer;
using testsupport::TempDir;

namespace
{
const std::string kItem = "Assets/Editor Default Resources/BundleResources/Scripts/ITEM.json";

std::vector<uint8_t> ScriptsBundle()
{
    BundleWriter w;
    EXPECT_TRUE(w.Add(kItem, std::string_view(R"([{"ITEM_CODE":200}])")));
    EXPECT_TRUE(w.Add("Assets/Editor Default Resources/BundleResources/Scripts/EMPTY.json", std::string_view("")));
    return w.Bytes();
}

// The size may be smaller than the vector, which is how cut files are made; it must not be larger,
// or the write would read past the end.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
}

size_t PartFiles(const std::string& folder)
{
    size_t n = 0;
    std::error_code ec;
    // With ec passed in, a folder that does not exist counts as empty instead of throwing, so this
    // also works when no cache folder was created.
    for (auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.path().extension() == ".part") ++n;
    return n;
}
}  // namespace

class BundleTest : public testsupport::EngineTest
{
protected:
    // The hash is taken from the same bytes that are served, so it matches an intact download
    // alone. The scripts.cut file holds their first half, to be asked for with that same hash.
    static void SetUpTestSuite()
    {
        s_Dir = std::make_unique<TempDir>();
        fs::create_directories(s_Dir->File("www/AOS/3"));
        s_Bytes = ScriptsBundle();
        s_Hash = Hash128::OfBytes(s_Bytes.data(), s_Bytes.size());
        WriteBytes(s_Dir->File("www/AOS/3/scripts"), s_Bytes, s_Bytes.size());
        WriteBytes(s_Dir->File("www/AOS/3/scripts.cut"), s_Bytes, s_Bytes.size() / 2);
        s_Server = std::make_unique<HttpsTestServer>(s_Dir->Path(), s_Dir->File("www"));
    }
    static void TearDownTestSuite()
    {
        // The server was given paths inside the folder, so it goes before the folder does.
        s_Server.reset();
        s_Dir.reset();
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(s_Server->Ok()) << s_Server->Error();
        // The client is one shared object, so these settings would carry over into other tests if
        // TearDown did not clear them.
        HttpClient::Get().SetCaFile(s_Server->CaFile());
        HttpClient::Get().SetFileRoot(s_Dir->File("www"));
        fs::remove_all(s_Dir->File("cache"));
    }
    void TearDown() override
    {
        HttpClient::Get().AbortAll();
        HttpClient::Get().SetCaFile("");
        HttpClient::Get().SetFileRoot("");
        EngineTest::TearDown();
    }
    // Steps a frame and then waits for the client in turn, until the request is done or 30 s have
    // passed; the wait keeps the loop from spinning. The steady clock makes the limit immune to
    // changes of the system time. On a timeout a failure is recorded but the request is still
    // returned, so callers must check it before using its bundle.
    BundleRequestPtr Run(const std::string& url, const std::string& name, const Hash128& hash, BundleCache& cache)
    {
        auto request = BundleRequest::Send(url, name, hash, cache);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
        {
            Frames(1);
            HttpClient::Get().WaitForActivity(20);
        }
        EXPECT_TRUE(request->IsDone());
        return request;
    }
    std::string FileUrl(const std::string& file) const { return "file://" + s_Dir->File("www/AOS/3/" + file); }
    std::string HttpsUrl(const std::string& file) const { return s_Server->Url("/AOS/3/" + file); }

    static inline std::unique_ptr<TempDir> s_Dir;
    static inline std::unique_ptr<HttpsTestServer> s_Server;
    static inline std::vector<uint8_t> s_Bytes;
    static inline Hash128 s_Hash;
};

TEST_F(BundleTest, DownloadsIntoTheCacheAndLoadsFromItOnTheNextStart)
{
    for (bool https : {false, true})
    {
        SCOPED_TRACE(https ? "https" : "file");
        fs::remove_all(s_Dir->File("cache"));
        {
            // This cache object is destroyed at the end of the block, so the second one below can
            // know of the entry only from the folder on disk.
            BundleCache cache(s_Dir->File("cache"));
            auto request = Run(https ? HttpsUrl("scripts") : FileUrl("scripts"), "scripts", s_Hash, cache);
            ASSERT_TRUE(request->Error().empty()) << request->Error();
            EXPECT_FALSE(request->FromCache());
            EXPECT_EQ(request->Progress(), 1.0f);
            ASSERT_TRUE(request->Bundle());
            EXPECT_EQ(request->Bundle()->LoadText(kItem), R"([{"ITEM_CODE":200}])");
            EXPECT_TRUE(cache.IsCached("scripts", s_Hash));
            EXPECT_EQ(PartFiles(s_Dir->File("cache")), 0u);
        }
        // A new start: served from the cache, the (unreachable) address is never asked.
        BundleCache cache(s_Dir->File("cache"));
        auto again = BundleRequest::Send("https://localhost:1/none", "scripts", s_Hash, cache);
        // A cache hit is finished inside Send; no frame is stepped here.
        ASSERT_TRUE(again->IsDone());
        EXPECT_TRUE(again->FromCache());
        ASSERT_TRUE(again->Bundle());
        EXPECT_EQ(again->Bundle()->GetAllAssetNames().size(), 2u);
        EXPECT_EQ(again->Bundle()->LoadText(kItem), R"([{"ITEM_CODE":200}])");
        EXPECT_FALSE(again->Bundle()->LoadText("Scripts/ITEM.json"));  // names are whole keys

        // Clearing drops every version; released bundles give nothing more.
        EXPECT_TRUE(cache.ClearCache("scripts"));
        EXPECT_FALSE(cache.IsCached("scripts", s_Hash));
        // The entry is already cleared from the cache, and the open bundle is a separate matter:
        // it has to be unloaded before its assets are gone.
        again->Bundle()->Unload();
        EXPECT_FALSE(again->Bundle()->LoadText(kItem));
    }
}

TEST_F(BundleTest, BadDownloadsLeaveNoCacheEntry)
{
    Hash128 other = s_Hash;
    // Flipping the bits of the first byte gives a hash that differs from that of the served bytes,
    // so an intact download has to be refused.
    other.bytes[0] ^= 0xff;
    struct Case
    {
        std::string url;
        Hash128 hash;
        const char* error;
    };
    for (const Case& c : {Case{FileUrl("scripts"), other, "hash mismatch"},           // wrong version
                          Case{FileUrl("scripts.cut"), s_Hash, "hash mismatch"},      // truncated file
                          Case{HttpsUrl("scripts.cut"), s_Hash, "hash mismatch"},     // truncated body
                          Case{s_Server->Url("/truncated/scripts"), s_Hash, "download failed"},  // cut connection
                          Case{HttpsUrl("missing"), s_Hash, "HTTP 404"}})
    {
        SCOPED_TRACE(c.url);
        // The cache folder is not emptied between cases, so a partial file left by one case would
        // also fail the checks of those after it.
        BundleCache cache(s_Dir->File("cache"));
        auto request = Run(c.url, "scripts", c.hash, cache);
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        EXPECT_FALSE(request->Bundle());
        EXPECT_FALSE(cache.IsCached("scripts", c.hash));
        EXPECT_EQ(PartFiles(s_Dir->File("cache")), 0u);
    }
}

TEST_F(BundleTest, ZeroHashLoadsWithoutCaching)
{
    BundleCache cache(s_Dir->File("cache"));
    auto request = Run(FileUrl("scripts"), "scripts", Hash128{}, cache);
    ASSERT_TRUE(request->Bundle()) << request->Error();
    EXPECT_EQ(request->Bundle()->LoadText(kItem), R"([{"ITEM_CODE":200}])");
    // An entry would sit in a folder named after the bundle, so this path shows that nothing was
    // stored although the bundle opened.
    EXPECT_FALSE(fs::exists(s_Dir->File("cache/scripts")));
    EXPECT_EQ(PartFiles(s_Dir->File("cache")), 0u);
}

TEST_F(BundleTest, TraversalNamesAreRefused)
{
    BundleCache cache(s_Dir->File("cache"));
    // The name with a NUL inside is given its length of 3, since a plain literal would end at the
    // NUL and leave just "a".
    for (std::string name : {std::string("../scripts"), std::string("a/../../b"), std::string("/etc/passwd"),
                             std::string("a\\b"), std::string("a\0b", 3), std::string(".."), std::string("")})
    {
        // The name is refused inside Send, so the request is done without a frame being stepped.
        // Cache paths, clearing and writing turn down the same names.
        auto request = BundleRequest::Send(FileUrl("scripts"), name, s_Hash, cache);
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Error().empty());
        EXPECT_TRUE(cache.EntryPath(name, s_Hash).empty());
        EXPECT_FALSE(cache.ClearCache(name));
        BundleWriter w;
        EXPECT_FALSE(w.Add(name, std::string_view("x")));
    }
    // Names that only look odd are fine and stay inside the cache folder.
    EXPECT_EQ(fs::path(cache.EntryPath("a/b..c/.x", s_Hash)).parent_path(), fs::path(s_Dir->File("cache/a%2Fb%2E%2Ec%2F%2Ex")));

    // A bundle file whose index names "../x" is refused on opening.
    BundleWriter w;
    // The writer refuses "../x" itself, so an accepted name is written first and then replaced in
    // the finished bytes. Both names have four characters, which keeps the lengths and positions
    // in the file unchanged.
    ASSERT_TRUE(w.Add("zz/x", std::string_view("data")));
    auto bytes = w.Bytes();
    std::string text(bytes.begin(), bytes.end());
    text.replace(text.find("zz/x"), 4, "../x");
    WriteBytes(s_Dir->File("evil"), std::vector<uint8_t>(text.begin(), text.end()), text.size());
    std::string error;
    EXPECT_FALSE(AssetBundle::Open(s_Dir->File("evil"), "evil", &error));
    // The message has to contain the dots, which ties the refusal to the name and not to some
    // other damage in the file.
    EXPECT_NE(error.find(".."), std::string::npos) << error;
}

TEST(BundleFormat, BrokenFilesAreRefusedAndManifestRoundTrips)
{
    TempDir dir;
    auto bytes = ScriptsBundle();
    // The cuts run from an empty file to one that lacks a single byte, so even the smallest loss
    // at the end must be noticed.
    for (size_t cut : {size_t(0), size_t(10), size_t(20), bytes.size() - 1})
    {
        WriteBytes(dir.File("b"), bytes, cut);
        std::string error;
        EXPECT_FALSE(AssetBundle::Open(dir.File("b"), "b", &error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    WriteBytes(dir.File("b"), bytes, bytes.size());
    EXPECT_TRUE(AssetBundle::Open(dir.File("b"), "b"));

    BundleManifest m;
    m.Add("scripts", Hash128::OfBytes("a", 1));
    m.Add("atlas", Hash128::OfBytes("b", 1));
    BundleWriter w;
    // A manifest travels as an ordinary text asset under a fixed name, and FromBundle reads it
    // back from there.
    ASSERT_TRUE(w.Add(BundleManifest::kAssetName, m.ToText()));
    ASSERT_TRUE(w.Write(dir.File("AOS")));
    auto bundle = AssetBundle::Open(dir.File("AOS"), "AOS");
    ASSERT_TRUE(bundle);
    auto back = BundleManifest::FromBundle(*bundle);
    ASSERT_TRUE(back);
    // The order of adding is kept: "scripts" comes back before "atlas", so the list is not sorted.
    EXPECT_EQ(back->GetAllAssetBundles(), (std::vector<std::string>{"scripts", "atlas"}));
    EXPECT_EQ(back->GetAssetBundleHash("atlas"), Hash128::OfBytes("b", 1));
    // An unknown name gives a zero hash instead of an error. BundleRequest loads such a hash
    // without caching, so a caller that needs a known version must test for it.
    EXPECT_TRUE(back->GetAssetBundleHash("nothing").IsZero());
    // Here the hash has its full 32 digits and only the name is bad; in the next line the name is
    // fine and the hash is too short.
    EXPECT_FALSE(BundleManifest::FromText(R"({"BUNDLES":[{"NAME":"../x","HASH":"00000000000000000000000000000000"}]})"));
    EXPECT_FALSE(BundleManifest::FromText(R"({"BUNDLES":[{"NAME":"x","HASH":"123"}]})"));

    // Capitals are accepted when parsing, and the text comes out in lower case. A hash is 16
    // bytes, or 32 digits, so the 31 digits below are refused.
    EXPECT_EQ(Hash128::Parse("C9CB73A6F3837D15CB516A476EF21B6F")->ToString(), "c9cb73a6f3837d15cb516a476ef21b6f");
    EXPECT_FALSE(Hash128::Parse("c9cb73a6f3837d15cb516a476ef21b6"));
}
