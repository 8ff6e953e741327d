/*
 * Takes the BundleManager through its update steps against a folder of bundles that the network
 * fixture serves. Check runs the index and manifest step, which leaves download and load packets
 * behind; DownloadAndLoad then works through them. Both append to the shared results list, and
 * Check empties it first, so a test reads its outcome from results and from the packet counts.
 * DisposeObject between two checks drops the loaded bundles but keeps the cache, as a restart
 * would. The remaining tests cover version mapping, address building and size totals.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "support/EngineFixture.h"

namespace
{
using R = BundleManager::kRESULT_TYPE;

class BundleManagerTest : public frametest::NetworkTest
{
protected:
    BundleManager* bm() { return BundleManager::Instance(); }

    // One check from the index on; returns the manifest-step result.
    std::vector<R> Check(bool onlyNew = false)
    {
        results.clear();
        // Packets left by an earlier check are dropped, so the counts a test reads belong to this
        // check alone.
        bm()->ResetDownloadPacket();
        bm()->ResetLoadPacket();
        bm()->Initialization(0, true, Base());
        bm()->ReqBundleData("BundleData.json", onlyNew, [this](R r) { results.push_back(r); });
        // The callback runs from the queue, so results is complete only once the queue has
        // drained.
        EXPECT_TRUE(RunQueue());
        return results;
    }
    // Downloads then loads everything pending, as the download screen does.
    void DownloadAndLoad()
    {
        // Set before the download is requested, so that results from both the download and the
        // load pass are recorded.
        bm()->m_Result = [this](R r) { results.push_back(r); };
        bm()->ReqBundleDownload([this](float p) { progress.push_back(p); });
        // The load pass starts only after the download queue has run dry. ASSERT stops the helper
        // if it does not.
        ASSERT_TRUE(RunQueue());
        bm()->ReqBundleLoad(nullptr);
        ASSERT_TRUE(RunQueue());
    }
    std::vector<R> results;
    std::vector<float> progress;
};

TEST_F(BundleManagerTest, ResultKindsFollowTheCacheAndTheLoadedBundles)
{
    WriteServer({"scripts", "atlas", "bgm"});
    // A fresh cache: every bundle is new.
    EXPECT_EQ(Check(), (std::vector<R>{R::NeedToAll}));
    EXPECT_EQ(bm()->GetDownloadPacketCount(), 3);
    EXPECT_EQ(bm()->GetCachingBundleInfo(3, "AOS"), Base() + "AOS/3/AOS");

    results.clear();
    DownloadAndLoad();
    EXPECT_EQ(bm()->m_DicBundle.size(), 3u);
    // Three bundles through two passes, download and load, make six.
    EXPECT_EQ(std::count(results.begin(), results.end(), R::ProceedToTheNext), 6);
    auto text = bm()->LoadAssetBytes("scripts", "Assets/Editor Default Resources/BundleResources/Scripts/scripts.json");
    ASSERT_TRUE(text);
    EXPECT_FALSE(progress.empty());

    // Everything cached and loaded.
    EXPECT_EQ(Check(), (std::vector<R>{R::AlreadyAllExist}));

    // Cached, but not loaded (a restart): loads only.
    bm()->DisposeObject();
    // None does not mean that there is nothing to do: no download is needed, but all three bundles
    // still wait to be loaded. AlreadyAllExist above is the result with no work left.
    EXPECT_EQ(Check(), (std::vector<R>{R::None}));
    EXPECT_EQ(bm()->GetLoadPacketCount(), 3);
    EXPECT_EQ(bm()->GetDownloadPacketCount(), 0);
}

TEST_F(BundleManagerTest, SomeNewBundlesGiveNeedToPartWithTheRestAsLoads)
{
    WriteServer({"scripts", "atlas"});
    Check();
    DownloadAndLoad();
    bm()->DisposeObject();
    // Two of the four bundles are cached from the first round, which splits the work into two
    // downloads and two loads.
    WriteServer({"scripts", "atlas", "bgm", "sfx"});
    EXPECT_EQ(Check(), (std::vector<R>{R::NeedToPart}));
    EXPECT_EQ(bm()->GetDownloadPacketCount(), 2);
    EXPECT_EQ(bm()->GetLoadPacketCount(), 2);
    // Only new bundles wanted: the cached ones are neither downloaded nor loaded.
    bm()->DisposeObject();
    EXPECT_EQ(Check(true), (std::vector<R>{R::NeedToPart}));
    EXPECT_EQ(bm()->GetLoadPacketCount(), 0);
}

TEST_F(BundleManagerTest, PacketsRunInReverseManifestOrder)
{
    WriteServer({"scripts", "atlas", "bgm"});
    Check();
    std::vector<std::string> started;
    for (auto& p : bm()->m_DownloadPacket)
    {
        std::string name = p->m_BundleName;
        auto inner = p->m_Result;
        // Wraps the packet's callback to note the name, then passes everything on to the original,
        // which the manager still needs to handle the result. The original is captured by value
        // because the loop variable is gone by the time the packet runs.
        p->m_Result = [&started, inner](bool e, const std::string& n, const std::string& u,
                                        const platform::bundles::Hash128& h, platform::bundles::AssetBundlePtr b) {
            started.push_back(n);
            inner(e, n, u, h, std::move(b));
        };
    }
    DownloadAndLoad();
    // The manifest lists scripts, atlas, bgm, and the packets run from the last to the first.
    EXPECT_EQ(started, (std::vector<std::string>{"bgm", "atlas", "scripts"}));
}

TEST_F(BundleManagerTest, AFailedDownloadEmptiesTheQueueReportsOneErrorAndClearsThatBundle)
{
    auto hashes = WriteServer({"scripts", "atlas", "bgm"});
    Check();
    // Removed after Check, so the manifest still lists atlas and the failure comes from the
    // download itself. With the reversed order, bgm is done, atlas fails and scripts is dropped
    // from the queue.
    std::filesystem::remove(BundleFolder() + "/atlas");  // the middle one fails
    DownloadAndLoad();
    EXPECT_EQ(std::count(results.begin(), results.end(), R::Error), 1);
    // bgm ran first and finished; scripts, behind the failure, never ran.
    EXPECT_TRUE(bm()->m_DicBundle.count("bgm"));
    EXPECT_FALSE(bm()->m_DicBundle.count("scripts"));
    EXPECT_FALSE(platform::bundles::BundleCache::Get().IsCached("atlas", hashes["atlas"]));
    EXPECT_FALSE(platform::bundles::BundleCache::Get().IsCached("scripts", hashes["scripts"]));
}

TEST_F(BundleManagerTest, BytesThatDoNotMatchTheirHashAreRefusedAndNotCached)
{
    auto hashes = WriteServer({"scripts"});
    // The file changes behind the manifest's back.
    platform::bundles::BundleWriter other;
    // Another well-formed bundle takes the place of the listed one. The manifest keeps the old
    // hash, so only the comparison of the content with that hash can reject it.
    other.Add("x", std::string_view("tampered"));
    ASSERT_TRUE(other.Write(BundleFolder() + "/scripts"));
    Check();
    DownloadAndLoad();
    EXPECT_EQ(results.back(), R::Error);
    EXPECT_FALSE(platform::bundles::BundleCache::Get().IsCached("scripts", hashes["scripts"]));
    EXPECT_FALSE(bm()->CheckBundleList("scripts"));
}

TEST_F(BundleManagerTest, BadIndexesAndManifestNamesAreErrors)
{
    struct Case
    {
        const char* what;
        std::string index;
    };
    // A well-formed hash of 32 hex digits, so the cases that use it can fail only because of the
    // manifest name.
    std::string goodHash = "0123456789abcdef0123456789abcdef";
    std::vector<Case> cases = {
        {"not JSON", "<html>oops</html>"},
        {"not an object", "[1,2]"},
        {"no manifest name", "{\"HASH\":\"" + goodHash + "\"}"},
        {"traversal in the manifest name", "{\"MANIFEST_NAME\":\"../../etc\",\"HASH\":\"" + goodHash + "\"}"},
        {"separator in the manifest name", "{\"MANIFEST_NAME\":\"a/b\",\"HASH\":\"" + goodHash + "\"}"},
        {"short hash", "{\"MANIFEST_NAME\":\"AOS\",\"HASH\":\"0123\"}"},
        {"non-hex hash", "{\"MANIFEST_NAME\":\"AOS\",\"HASH\":\"zz23456789abcdef0123456789abcdef\"}"},
        {"zero hash", "{\"MANIFEST_NAME\":\"AOS\",\"HASH\":\"00000000000000000000000000000000\"}"},
    };
    for (const auto& c : cases)
    {
        WriteFile(BundleFolder() + "/BundleData.json", c.index);
        EXPECT_EQ(Check(), (std::vector<R>{R::Error})) << c.what;
        // Resets the manager so that one bad index leaves nothing behind for the next case.
        bm()->DisposeObject();
    }
    // A missing index (404) is an error too.
    std::filesystem::remove(BundleFolder() + "/BundleData.json");
    EXPECT_EQ(Check(), (std::vector<R>{R::Error}));
    // The manifest name containing "../" must not have created anything in the data folder.
    EXPECT_FALSE(std::filesystem::exists(m_Data.Path() + "/etc"));
}

TEST_F(BundleManagerTest, AManifestListingAnUnknownBundleNameIsAnError)
{
    // "Scripts" differs from a known name only by its capital, so names are matched
    // case-sensitively. One bad name rejects the whole manifest: the valid "scripts" beside it
    // gets no packet either.
    for (const char* bad : {"../evil", "Scripts", "notabundle"})
    {
        WriteServer({"scripts", bad});
        EXPECT_EQ(Check(), (std::vector<R>{R::Error})) << bad;
        EXPECT_EQ(bm()->GetDownloadPacketCount(), 0);
        bm()->DisposeObject();
    }
}

TEST(BundleVersionTest, AppVersionMapsToBundleVersion)
{
    struct Case
    {
        const char* app;
        int version;
        bool warns;
    };
    // Unknown versions fall back to 3 with a warning. This includes 2.1, although it lies between
    // two known versions, so there is no rounding to the nearest one.
    for (const Case& c : {Case{"2.0", 1, false}, Case{"2.2", 2, false}, Case{"2.3", 3, false}, Case{"2.5", 3, false},
                          Case{"2.1", 3, true}, Case{"3.0", 3, true}})
    {
        testsupport::LogCapture log;
        EXPECT_EQ(BundleManager::GetBundleVersion(c.app), c.version) << c.app;
        EXPECT_EQ(log.Contains(std::string("Unknown app version: ") + c.app), c.warns) << c.app;
    }
}

TEST_F(BundleManagerTest, BaseAddressGetsOneSeparatorAndAnEmptyOneIsRefused)
{
    bm()->Initialization(0, true, "https://h/base/");
    EXPECT_EQ(bm()->URL(), "https://h/base/AOS/3/");
    bm()->Initialization(0, true, "https://h/base");
    EXPECT_EQ(bm()->URL(), "https://h/base/AOS/3/");
    testsupport::LogCapture log;
    // An empty base address is logged and ignored, and the address set before it stays in use.
    bm()->Initialization(0, true, "");
    EXPECT_TRUE(log.Contains("[ BundleManager]::Initialization ] Empty URL"));
    EXPECT_EQ(bm()->URL(), "https://h/base/AOS/3/");
}

TEST_F(BundleManagerTest, DownloadSizesInListOrderAndClearCacheOfZero)
{
    auto* m = bm();
    // No size is listed for bgm, which therefore counts as 0. The total is 1048576 + 0 + 2097152 =
    // 3145728 bytes, or 3 when divided by 1024 twice.
    m->m_BundleData.BUNDLE_SIZE = {{"scripts", 1048576}, {"atlas", 2097152}};
    for (const char* n : {"scripts", "bgm", "atlas"})
        m->m_DownloadPacket.push_back(std::make_shared<BundleDownloadPacket>(n, nullptr));
    EXPECT_EQ(m->GetDownloadSizes(), (std::vector<int32_t>{1048576, 0, 2097152}));
    EXPECT_DOUBLE_EQ(m->GetDownloadSize(), 3.0);
    EXPECT_EQ(m->GetDownloadSizeToString(), "3.00");
    m->RemoveDownloadBundle(kBUNDLE::BGM);
    EXPECT_EQ(m->GetDownloadPacketCount(), 2);

    std::filesystem::create_directories(m_Data.Path() + "/0");
    std::filesystem::create_directories(m_Data.Path() + "/3");
    // Version 0 is left alone and its folder survives, while version 3 loses its folder.
    m->ClearCache(0);
    m->ClearCache(3);
    EXPECT_TRUE(std::filesystem::exists(m_Data.Path() + "/0"));
    EXPECT_FALSE(std::filesystem::exists(m_Data.Path() + "/3"));
}
}  // namespace
