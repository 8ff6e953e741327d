// Downloads that must not reach the cache: each ends in an error and leaves the folder clean.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/bundles/BundleCache.h"
#include "platform/http/HttpClient.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace platform::bundles;
using platform::http::HttpClient;

namespace
{
// Feeds damaged or wrong files through the real download path and checks that the request fails
// and nothing stays in the cache folder. Serve writes a body under a local root and returns its
// file URL, and Run sends the request and steps frames until it is done. Every bad body is
// followed by the good one into the same cache, which shows that a failure does not block later
// downloads. The last test puts broken manifest texts straight to the parser, then inside a valid
// bundle.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every regular file below `folder`.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception, so a cache folder that was never created counts as clean.
    for (auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) files.push_back(e.path().string());
    return files;
}
}  // namespace

class BadDownload : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        fs::create_directories(m_Dir.File("www"));
        HttpClient::Get().SetFileRoot(m_Dir.File("www"));
    }
    void TearDown() override
    {
        // Requests still running are stopped before the file root is reset and the temporary
        // folder is deleted.
        HttpClient::Get().AbortAll();
        HttpClient::Get().SetFileRoot("");
        EngineTest::TearDown();
    }
    // Writing the same name again replaces the body, so one URL can serve the bad bundle first and
    // the good one after it.
    std::string Serve(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        WriteFile(m_Dir.File("www/" + name), bytes);
        return "file://" + m_Dir.File("www/" + name);
    }
    BundleRequestPtr Run(const std::string& url, const std::string& name, const Hash128& hash, BundleCache& cache)
    {
        auto request = BundleRequest::Send(url, name, hash, cache);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // A request advances while frames run, so the loop steps one before each wait. The
        // deadline turns a request that hangs into a failed check instead of a stuck test run.
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
        {
            Frames(1);
            HttpClient::Get().WaitForActivity(20);
        }
        EXPECT_TRUE(request->IsDone());
        return request;
    }
    testsupport::TempDir m_Dir;
};

TEST_F(BadDownload, TruncatedMismatchedOversizedAndNonBundleBodiesLeaveTheCacheClean)
{
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("Scripts/ITEM.json", std::string_view(R"([{"ITEM_CODE":200}])")));
    const std::vector<uint8_t> good = writer.Bytes();
    // Taken over the whole file, so a change anywhere in the body has to show.
    const Hash128 hash = Hash128::OfBytes(good.data(), good.size());

    std::vector<uint8_t> padded = good;
    // Adds 8 MiB behind a complete bundle. A check that looked at the leading bytes alone would
    // accept it.
    padded.resize(good.size() + (8u << 20), 0x5a);  // the whole bundle, then megabytes more
    std::vector<uint8_t> flipped = good;
    // Flips one bit and keeps the length, so comparing sizes could not find it.
    flipped.back() ^= 0x01;
    const std::string index = R"({"scripts": "not a bundle"})";
    // A body that hashes right but is no bundle must not be cached either.
    const std::vector<uint8_t> notBundle(index.begin(), index.end());

    struct Case
    {
        const char* name;
        std::vector<uint8_t> body;
        Hash128 hash;
        const char* error;
    };
    for (const Case& c : {Case{"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), hash,
                               "hash mismatch"},
                          Case{"empty", {}, hash, "hash mismatch"},
                          Case{"hash mismatch", flipped, hash, "hash mismatch"},
                          Case{"oversized", padded, hash, "hash mismatch"},
                          Case{"not a bundle", notBundle, Hash128::OfBytes(notBundle.data(), notBundle.size()), ""}})
    {
        SCOPED_TRACE(c.name);
        // Each case ends with the good bundle cached under the same name, and mostly under the
        // same hash. Without a clean folder the next case would start with that bundle already
        // there.
        fs::remove_all(m_Dir.File("cache"));
        BundleCache cache(m_Dir.File("cache"));
        auto request = Run(Serve("scripts", c.body), "scripts", c.hash, cache);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        EXPECT_FALSE(request->Bundle());
        EXPECT_FALSE(cache.IsCached("scripts", c.hash));
        // IsCached alone would not notice a partial or temporary file left behind, so the folder
        // itself is listed.
        EXPECT_EQ(FilesIn(m_Dir.File("cache")), std::vector<std::string>{});

        // The good bundle still downloads afterwards into the same cache.
        auto again = Run(Serve("scripts", good), "scripts", hash, cache);
        EXPECT_TRUE(again->Error().empty()) << again->Error();
        EXPECT_TRUE(cache.IsCached("scripts", hash));
    }
}

TEST(BadIndex, AManifestThatIsNotJsonIsRefusedWithAReason)
{
    // "[1, 2]" is valid JSON but not an object, so parsing alone is not enough to accept a
    // manifest. The text with the zero byte needs its explicit length, or it would end there.
    for (std::string text : {std::string("<html>502 Bad Gateway</html>"), std::string("{\"scripts\": "),
                             std::string(""), std::string("\xff\xfe\x00", 3), std::string("[1, 2]")})
    {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(BundleManifest::FromText(text, &error));
        EXPECT_FALSE(error.empty());

        BundleWriter w;
        // The same text is now packed as the manifest asset of a proper bundle. Opening that
        // bundle must succeed, so the refusal can come only from reading the manifest.
        ASSERT_TRUE(w.Add(BundleManifest::kAssetName, std::string_view(text)));
        testsupport::TempDir dir;
        ASSERT_TRUE(w.Write(dir.File("manifest")));
        auto bundle = AssetBundle::Open(dir.File("manifest"), "manifest");
        ASSERT_TRUE(bundle);
        EXPECT_FALSE(BundleManifest::FromBundle(*bundle, &error));
    }
}
