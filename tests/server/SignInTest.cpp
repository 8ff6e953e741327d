#include "server/ServerFixture.h"

namespace servertest
{
namespace
{
using Login = SettingData::kLOGIN_TYPE;

class SignIn : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        ServerBridge& b = ServerBridge::Get();
        b.ShowNetworkLoading = [this] { m_Events.push_back("show"); };
        b.HideNetworkLoading = [this] { m_Events.push_back("hide"); };
        b.NotifyTitle = [this](int code) { m_Events.push_back(code == 0 ? "success" : "failure"); };
        b.GamesServiceLogin = [this](std::function<void()> onSignedIn) {
            m_Events.push_back("games service");
            if (m_GamesServiceSignsIn) onSignedIn();
        };
        DataBridge::Get().LoadGame = [this](std::function<void(const std::string&)> done) {
            m_Events.push_back("cloud load");
            done(m_CloudText);
        };
    }

    void SaveLocal(const std::string& name)
    {
        UserData local;
        local.NAME = name;
        local.ITEM.push_back(ItemQtyData(200, 70));
        platform::PreferenceStore::Get().SetString("user", platform::json::WriteText(local));
    }

    // A saved record is never a half-built one: what "user" holds has the held name and items.
    void ExpectSavedIsWhole()
    {
        if (!platform::PreferenceStore::Get().HasKey("user")) return;
        UserData saved;
        ASSERT_TRUE(platform::json::ReadText(platform::PreferenceStore::Get().GetString("user"), saved).Ok());
        EXPECT_EQ(saved.NAME, User().NAME);
        EXPECT_EQ(saved.ITEM, User().ITEM);
    }

    std::vector<std::string> m_Events;
    bool m_GamesServiceSignsIn = true;
    std::string m_CloudText;
};

TEST_F(SignIn, GuestOnAnEmptyStoreGetsTheDefaultRecord)
{
    Data()->PrologueName = "Mina";
    Net()->ReqSignIn(Login::Guest);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"show", "hide", "success"}));
    ASSERT_NE(Data()->UserData(), nullptr);
    ASSERT_FALSE(m_Seen.empty());
    EXPECT_EQ(m_Seen[0].function, "user");
    EXPECT_EQ(m_Seen[0].node["API_TYPE"], 1);
    EXPECT_EQ(m_Seen[0].node["NAME"], "Mina");
    EXPECT_FALSE(m_Seen[0].node.contains("DT")) << "made before the record existed";
    EXPECT_EQ(Data()->PrologueName, "");
    EXPECT_EQ(Data()->SettingData().LOGIN_TYPE, Login::Guest);
    EXPECT_EQ(User().MISSION.size(), 3u) << "the default duty missions";
    EXPECT_TRUE(User().STORY.CLEAR.empty());
    ExpectSavedIsWhole();
}

TEST_F(SignIn, SavedTotalsAreNotTakenForSpends)
{
    UserData odd;
    odd.ITEM.push_back(ItemQtyData(200, -5));
    platform::PreferenceStore::Get().SetString("user", platform::json::WriteText(odd));
    Net()->ReqSignIn(Login::Guest);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"show", "hide", "success"}));
    ASSERT_NE(Data()->UserData(), nullptr);
}

TEST_F(SignIn, KindsWithoutGamesServiceTakeTheGuestPath)
{
    for (Login type : {Login::None, Login::Facebook, Login::Twitter, Login::GameCenter})
    {
        SCOPED_TRACE(static_cast<int>(type));
        m_Events.clear();
        Net()->ReqSignIn(type);
        EXPECT_EQ(m_Events, (std::vector<std::string>{"show", "hide", "success"}));
    }
}

TEST_F(SignIn, GamesServiceLoadsTheCloudSaveOnce)
{
    UserData cloud;
    cloud.NAME = "Cloudy";
    cloud.ITEM.push_back(ItemQtyData(201, 9));
    m_CloudText = platform::json::WriteText(cloud);
    SaveLocal("Local");
    ASSERT_TRUE(Data()->SettingData().NEED_SERVER_DATA);

    Net()->ReqSignIn(Login::Google);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"show", "games service", "cloud load", "success", "hide"}));
    EXPECT_EQ(User().NAME, "Cloudy");
    EXPECT_EQ(Held(201), 9);
    EXPECT_FALSE(Data()->SettingData().NEED_SERVER_DATA);
    EXPECT_FALSE(J(platform::PreferenceStore::Get().GetString("SettingData"))["NEED_SERVER_DATA"].get<bool>());
    ExpectSavedIsWhole();

    m_Events.clear();
    Net()->ReqSignIn(Login::Apple);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"show", "games service", "success", "hide"})) << "no second load";
}

TEST_F(SignIn, EmptyCloudSlotKeepsTheLocalSave)
{
    SaveLocal("Local");
    m_CloudText = "";
    Net()->ReqSignIn(Login::Google);
    EXPECT_EQ(User().NAME, "Local");
    EXPECT_EQ(Held(200), 70);
    EXPECT_FALSE(Data()->SettingData().NEED_SERVER_DATA);
}

TEST_F(SignIn, FailuresNeverSendTheRecordRequest)
{
    m_GamesServiceSignsIn = false;
    Net()->ReqSignIn(Login::Google);
    EXPECT_TRUE(m_Seen.empty());
    EXPECT_EQ(Data()->UserData(), nullptr);

    m_Events.clear();
    Data()->PrologueName = "Mina";
    Net()->ResSignIn(NetworkManager::kAUTH_STATE::Cancel);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"hide", "failure"}));
    EXPECT_TRUE(m_Seen.empty());

    m_Events.clear();
    LocalServer::OverrideEndpoint("user", [](const LocalRequest&) -> std::optional<Json> { return Json(); });
    Net()->ReqSignIn(Login::Guest);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"show", "failure", "hide"}));
    EXPECT_EQ(Data()->UserData(), nullptr);
    EXPECT_EQ(Data()->PrologueName, "Mina") << "kept for the next try";
}
}  // namespace
}  // namespace servertest
