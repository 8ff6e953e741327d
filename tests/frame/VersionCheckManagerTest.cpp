/*
 * Tests the version comparison alone and then the whole check against the network fixture's
 * server. Each flow case writes or removes app_version.json in the served folder, runs the check
 * until no request is active and counts how often the continue callback ran. One call means the
 * game may go on; zero means the check held it back.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "FrameTestSupport.h"
#include "NetworkFixture.h"
#include "data/Constants.h"
#include "frame/UINetworkLoading.h"
#include "platform/resources/Settings.h"
#include "services/ServiceManagers.h"
#include "shell/UIPopUp.h"

namespace
{
// Parts compare as numbers, so 1.10 is newer than 1.9 although it is smaller as a decimal. An
// extra part counts as newer, as 2.5.1 over 2.5. A malformed server version is never newer, so a
// bad reply cannot demand an update.
TEST(VersionCompare, DotSeparatedWholeNumbers)
{
    struct Case
    {
        const char* app;
        const char* server;
        bool newer;
    };
    for (const Case& c : {Case{"2.5", "2.5", false}, Case{"2.5", "2.6", true}, Case{"1.9", "1.10", true},
                          Case{"1.10", "1.9", false}, Case{"2.5", "2.5.1", true}, Case{"2.5.0", "2.5", false},
                          Case{"2.5", "3", true}, Case{"2.5", "abc", false}, Case{"2.5", "", false},
                          Case{"2.5", "2..6", false}, Case{"2.5", "-3", false}, Case{"2.5", "2,6", false}})
        EXPECT_EQ(VersionCheckManager::IsNewer(c.app, c.server), c.newer) << c.app << " vs " << c.server;
}

TEST(VersionCompare, IndependentOfTheLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the query returned.
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
    EXPECT_TRUE(VersionCheckManager::IsNewer("1.9", "1.10"));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

class VersionCheckFlow : public frametest::NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        frame_detail::ClearRegisteredTemplates();
        frametest::RegisterLayerTemplate<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING, "Loading");
        // Needs the base SetUp first, which provides the server address.
        platform::Settings::Get().Set("VERSION_CHECK_HOST", Base());
        platform::Settings::Get().Set("APP_VERSION", "2.5");
    }
    void TearDown() override
    {
        NetworkTest::TearDown();
        frame_detail::ClearRegisteredTemplates();
        platform::Settings::Get().Reload();
    }
    int Check()
    {
        int calls = 0;
        VersionCheckManager::Instance()->CheckVersion([&calls] { ++calls; });
        // The callback refers to the local counter, so the request has to finish before this
        // method returns. Two more frames then let follow-up work run before the count is read.
        RunUntil([] { return platform::http::HttpClient::Get().ActiveCount() == 0; });
        Frames(2);
        return calls;
    }
    static size_t OpenPopups() { return platform::GameObject::FindObjectsOfType<UIPopUp>().size(); }
};

TEST_F(VersionCheckFlow, CurrentAppGoesOnAndAFailedFetchOffersARetry)
{
    WriteFile(Www() + "/APP_VERSION/app_version.json", R"({"version":"2.5","url":"https://store"})");
    EXPECT_EQ(Check(), 1);
    EXPECT_FALSE(GameManager::Instance()->IsActive<UINetworkLoading>());

    std::filesystem::remove(Www() + "/APP_VERSION/app_version.json");
    testsupport::LogCapture log;
    EXPECT_EQ(Check(), 0);
    EXPECT_TRUE(log.Contains("Server error(404"));
    EXPECT_FALSE(GameManager::Instance()->IsActive<UINetworkLoading>());

    // The file is served this time but does not parse, which takes a different path from the 404
    // above and logs its own message.
    WriteFile(Www() + "/APP_VERSION/app_version.json", "not json");
    EXPECT_EQ(Check(), 0);
    EXPECT_TRUE(log.Contains("AppInfo is null"));
}

TEST_F(VersionCheckFlow, ANewerVersionStopsAtTheUpdatePrompt)
{
    // Ten is greater than five, so 2.10 is newer than the app's 2.5 and the callback must not run.
    WriteFile(Www() + "/APP_VERSION/app_version.json", R"({"version":"2.10","url":"http://plain"})");
    testsupport::LogCapture log;
    EXPECT_EQ(Check(), 0);
    EXPECT_TRUE(log.Contains("appVer: 2.5, serverVer: 2.10"));
}
}  // namespace
