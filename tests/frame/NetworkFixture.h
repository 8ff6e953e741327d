/*
 * Runs one local server for a whole suite and, around each test, points the HTTP client, the data
 * folder and the bundle cache at test-owned places. WriteServer fills the served folder with
 * bundles, a manifest and an index whose hashes agree, and RunUntil and RunQueue then drive engine
 * frames until the asynchronous work is done. The server and its folder are static and shared
 * between tests, but the served files are wiped in SetUp. A derived fixture must therefore call
 * this SetUp before it writes files of its own.
 */
#pragma once
// A loopback HTTPS asset server with a real temporary bundle cache, for the packet queue, the
// bundle manager and the download screen.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/BundleManager.h"
#include "frame/PacketManager.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpsTestServer.h"
#include "support/EngineFixture.h"

namespace frametest
{
class NetworkTest : public testsupport::EngineTest
{
protected:
    static void SetUpTestSuite()
    {
        s_Dir = std::make_unique<testsupport::TempDir>();
        // The served folder is made before the server that is given its path.
        std::filesystem::create_directories(s_Dir->File("www"));
        s_Server = std::make_unique<testsupport::HttpsTestServer>(s_Dir->Path(), s_Dir->File("www"));
    }
    static void TearDownTestSuite()
    {
        // The server goes first, while the folder it works from still exists.
        s_Server.reset();
        s_Dir.reset();
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(s_Server->Ok()) << s_Server->Error();
        // Removes what the previous test of the suite left on the server.
        std::filesystem::remove_all(Www());
        std::filesystem::create_directories(Www());
        auto& http = platform::http::HttpClient::Get();
        // The client has to accept the test server's own certificate authority, or the HTTPS
        // requests fail.
        http.SetCaFile(s_Server->CaFile());
        http.SetDefaultTimeouts(20, 10);
        m_OldData = platform::device::DataFolder();
        platform::device::SetDataFolder(m_Data.Path());
        platform::bundles::BundleCache::Configure(m_Data.Path());
    }
    void TearDown() override
    {
        // Running requests are stopped before the managers that may be waiting for them are
        // disposed of.
        platform::http::HttpClient::Get().AbortAll();
        // Instance() would create a manager just to dispose of it, hence the HasInstance checks.
        if (PacketManager::HasInstance()) PacketManager::Instance()->DisposeObject();
        if (BundleManager::HasInstance()) BundleManager::Instance()->DisposeObject();
        EngineTest::TearDown();
        platform::http::HttpClient::Get().SetCaFile("");
        platform::bundles::BundleCache::Shutdown();
        platform::device::SetDataFolder(m_OldData);
    }

    static std::string Www() { return s_Dir->File("www"); }
    static std::string Url(const std::string& path) { return s_Server->Url(path); }
    static std::string Base() { return Url("/"); }
    static std::string BundleFolder() { return Www() + "/AOS/3"; }

    void WriteFile(const std::string& path, const std::string& text)
    {
        // Missing parent folders are created, so callers may name a nested path directly.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Writes bundles named `names` (one text asset each, content `tag`), the manifest "AOS"
    // listing them in order, and the index. Returns each bundle's hash.
    std::map<std::string, platform::bundles::Hash128> WriteServer(const std::vector<std::string>& names,
                                                                  const std::string& tag = "v1")
    {
        std::map<std::string, platform::bundles::Hash128> hashes;
        platform::bundles::BundleManifest manifest;
        std::string sizes;
        for (const auto& name : names)
        {
            platform::bundles::BundleWriter writer;
            writer.Add("Assets/Editor Default Resources/BundleResources/Scripts/" + name + ".json",
                       std::string_view("{\"tag\":\"" + tag + "\"}"));
            std::string file = BundleFolder() + "/" + name;
            std::filesystem::create_directories(BundleFolder());
            // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a
            // value.
            EXPECT_TRUE(writer.Write(file));
            // Hashed from the finished file, so the manifest agrees with the bytes that the server
            // hands out.
            auto hash = *platform::bundles::Hash128::OfFile(file);
            hashes[name] = hash;
            manifest.Add(name, hash);
            // Builds the inside of a JSON object: bundles a and b of 10 and 20 bytes give
            // "a":10,"b":20. Names are not escaped, so they must not contain quotes.
            if (!sizes.empty()) sizes += ",";
            sizes += "\"" + name + "\":" + std::to_string(std::filesystem::file_size(file));
        }
        platform::bundles::BundleWriter mw;
        mw.Add(platform::bundles::BundleManifest::kAssetName, std::string_view(manifest.ToText()));
        // The manifest is itself a bundle. It is written after the bundles, whose hashes it lists,
        // and before the index, which holds its own hash.
        std::string mfile = BundleFolder() + "/AOS";
        EXPECT_TRUE(mw.Write(mfile));
        auto mhash = *platform::bundles::Hash128::OfFile(mfile);
        // TOTAL_SIZE is a fixed 1 and not the sum of BUNDLE_SIZE.
        WriteFile(BundleFolder() + "/BundleData.json", "{\"MANIFEST_NAME\":\"AOS\",\"HASH\":\"" + mhash.ToString() +
                                                          "\",\"BUNDLE_SIZE\":{" + sizes + "},\"TOTAL_SIZE\":1}");
        return hashes;
    }

    // Runs frames until `done` holds or 30 s of real time pass.
    bool RunUntil(const std::function<bool()>& done)
    {
        // A steady clock, so a change of the system time cannot shorten or stretch the limit. The
        // condition is tested before the first frame, so one that already holds runs no frames.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            // Gives transfers real time to move on between frames, which otherwise might pass much
            // faster than the network answers.
            platform::http::HttpClient::Get().WaitForActivity(5);
        }
        return true;
    }
    // Runs frames until the packet queue is idle and empty.
    bool RunQueue()
    {
        Frames(1);
        // A queue that was just filled is not downloading yet, so IsDownloading alone would end
        // the wait too early.
        return RunUntil([] {
            auto* q = PacketManager::Instance();
            return !q->IsDownloading() && q->QueueCount() == 0;
        });
    }

    // Belongs to the fixture object, so each test starts with a new data folder, unlike the static
    // members below.
    testsupport::TempDir m_Data;
    std::string m_OldData;
    static inline std::unique_ptr<testsupport::TempDir> s_Dir;
    static inline std::unique_ptr<testsupport::HttpsTestServer> s_Server;
};
}  // namespace frametest
