/*
 * Signs in as a guest and through the games service, and checks which record ends up in memory,
 * what is saved, and the exact order of the loading layer, title and games service calls. Probes
 * for the two screens write to m_Screens, and BeforeScreenEntry weaves the games service's calls
 * into the same list, so one comparison covers the whole sequence. SaveCloud and SaveLocal prepare
 * the two places a record can come from, and must run before the sign-in.
 */
#include "frame/UINetworkLoading.h"
#include "server/ServerFixture.h"
#include "shell/UITitle.h"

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
        PushProbe<UINetworkLoading>("loading");
        PushProbe<UITitle>("title");
        // Drops whatever pushing the probes entered, since the tests compare the complete list.
        m_Screens.clear();
    }

    // The games service's sign-ins and cloud reads join the screens' entries in their order.
    void BeforeScreenEntry() override
    {
        // The service's call list only grows, so the cursor marks what was already entered and
        // each call is entered once. Handling the calls before a new screen entry puts them ahead
        // of it, as they happened.
        const std::vector<std::string>& calls = m_Games->Calls();
        for (; m_GamesCallsSeen < calls.size(); ++m_GamesCallsSeen)
        {
            if (calls[m_GamesCallsSeen] == "authenticate") m_Screens.push_back("games service");
            if (calls[m_GamesCallsSeen] == "read save_data") m_Screens.push_back("cloud load");
        }
    }

    // Signs in with `type` and lets the games service answer.
    void SignInAs(Login type)
    {
        Net()->ReqSignIn(type);
        // The games service answers over later frames. The guest path needs none, so its tests
        // check straight after ReqSignIn.
        Frames(8);
    }

    // What another device left in the cloud slot; the player is signed out again after.
    void SaveCloud(const std::string& text)
    {
        // The slot is written through the games service itself, which takes a signed-in player.
        // Signing out again makes the test's own sign-in authenticate anew.
        m_Games->SetSignedIn(true);
        GPGSManager::Instance()->SaveGame(text, nullptr);
        Frames(4);
        m_Games->SetSignedIn(false);
        ASSERT_EQ(CloudSlot(), text);
        // Moves the cursor past the calls made by this preparation before the list is cleared.
        // Clearing alone would let the next screen entry pull them in as part of the test's
        // sign-in.
        BeforeScreenEntry();
        m_Screens.clear();
    }

    // Writes straight to the preference store, as if an earlier run had left the record there. The
    // 70 of item 200 differs from the cloud record's items, so the tests can tell which one was
    // loaded.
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
        // Nothing saved yet is allowed. The rule covers only a record that is there.
        if (!platform::PreferenceStore::Get().HasKey("user")) return;
        UserData saved;
        ASSERT_TRUE(platform::json::ReadText(platform::PreferenceStore::Get().GetString("user"), saved).Ok());
        EXPECT_EQ(saved.NAME, User().NAME);
        EXPECT_EQ(saved.ITEM, User().ITEM);
    }

    size_t m_GamesCallsSeen = 0;
};

TEST_F(SignIn, GuestOnAnEmptyStoreGetsTheDefaultRecord)
{
    Data()->PrologueName = "Mina";
    Net()->ReqSignIn(Login::Guest);
    // The full sequence is there without a single frame having run, so the guest sign-in finishes
    // inside the call.
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "loading hide", "title SignInSuccess"}));
    ASSERT_NE(Data()->UserData(), nullptr);
    ASSERT_FALSE(m_Seen.empty());
    EXPECT_EQ(m_Seen[0].function, "user");
    EXPECT_EQ(m_Seen[0].node["API_TYPE"], 1);
    EXPECT_EQ(m_Seen[0].node["NAME"], "Mina");
    EXPECT_FALSE(m_Seen[0].node.contains("DT")) << "made before the record existed";
    // The name typed in the prologue is used up by a successful sign-in. After a failure it stays,
    // as the last test shows.
    EXPECT_EQ(Data()->PrologueName, "");
    EXPECT_EQ(Data()->SettingData().LOGIN_TYPE, Login::Guest);
    EXPECT_EQ(User().MISSION.size(), 3u) << "the default duty missions";
    EXPECT_TRUE(User().STORY.CLEAR.empty());
    ExpectSavedIsWhole();
}

// In a request a negative item amount is a spend and is refused when it exceeds what is held. A
// saved total of -5 must not meet that check, or the player could not sign in.
TEST_F(SignIn, SavedTotalsAreNotTakenForSpends)
{
    UserData odd;
    odd.ITEM.push_back(ItemQtyData(200, -5));
    platform::PreferenceStore::Get().SetString("user", platform::json::WriteText(odd));
    Net()->ReqSignIn(Login::Guest);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "loading hide", "title SignInSuccess"}));
    ASSERT_NE(Data()->UserData(), nullptr);
}

TEST_F(SignIn, KindsWithoutGamesServiceTakeTheGuestPath)
{
    for (Login type : {Login::None, Login::Facebook, Login::Twitter, Login::GameCenter})
    {
        SCOPED_TRACE(static_cast<int>(type));
        // Each pass signs in again on the same fixture, so the list is emptied to hold one sign-in
        // only.
        m_Screens.clear();
        Net()->ReqSignIn(type);
        EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "loading hide", "title SignInSuccess"}));
        EXPECT_TRUE(m_Games->Calls().empty()) << "the games service is not asked";
    }
}

// Both a cloud and a local record exist, and the cloud one wins while NEED_SERVER_DATA is set. The
// load clears the flag in memory and in the saved settings, so a later start does not fetch the
// cloud record over newer local progress.
TEST_F(SignIn, GamesServiceLoadsTheCloudSaveOnce)
{
    UserData cloud;
    cloud.NAME = "Cloudy";
    cloud.ITEM.push_back(ItemQtyData(201, 9));
    SaveCloud(platform::json::WriteText(cloud));
    SaveLocal("Local");
    ASSERT_TRUE(Data()->SettingData().NEED_SERVER_DATA);

    SignInAs(Login::Google);
    // The games service's first-connection load, then the sign-in's own.
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "games service", "cloud load", "cloud load",
                                                   "title SignInSuccess", "loading hide"}));
    EXPECT_EQ(User().NAME, "Cloudy");
    EXPECT_EQ(Held(201), 9);
    EXPECT_FALSE(Data()->SettingData().NEED_SERVER_DATA);
    EXPECT_FALSE(J(platform::PreferenceStore::Get().GetString("SettingData"))["NEED_SERVER_DATA"].get<bool>());
    ExpectSavedIsWhole();

    // Signed out of the games service in between, so that the next sign-in goes through it again.
    m_Games->SignOut();
    m_Screens.clear();
    Data()->SettingData().IS_FIRST_CONNECTION = false;  // the title's first question was answered
    // With NEED_SERVER_DATA and IS_FIRST_CONNECTION both false, neither of the two loads above
    // runs. Unlike the guest path, this one hides the loading layer after the title has its
    // result.
    SignInAs(Login::Apple);
    EXPECT_EQ(Screens(),
              (std::vector<std::string>{"loading show", "games service", "title SignInSuccess", "loading hide"}))
        << "no second load";
}

// The two loads still happen and find nothing, so the local record stays. The flag is cleared all
// the same: an empty slot counts as an answer.
TEST_F(SignIn, EmptyCloudSlotKeepsTheLocalSave)
{
    SaveLocal("Local");
    SignInAs(Login::Google);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "games service", "cloud load", "cloud load",
                                                   "title SignInSuccess", "loading hide"}));
    EXPECT_EQ(User().NAME, "Local");
    EXPECT_EQ(Held(200), 70);
    EXPECT_FALSE(Data()->SettingData().NEED_SERVER_DATA);
}

TEST_F(SignIn, FailuresNeverSendTheRecordRequest)
{
    m_Games->SetAuthenticateResult(false, "cancelled");
    SignInAs(Login::Google);
    EXPECT_EQ(Screens(),
              (std::vector<std::string>{"loading show", "games service", "title SignInFailure", "loading hide"}));
    EXPECT_TRUE(m_Seen.empty());
    EXPECT_EQ(Data()->UserData(), nullptr);

    m_Screens.clear();
    Data()->PrologueName = "Mina";
    // Calls the result handler directly, which is why there is no "loading show" in this list.
    Net()->ResSignIn(NetworkManager::kAUTH_STATE::Cancel);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading hide", "title SignInFailure"}));
    EXPECT_TRUE(m_Seen.empty());

    m_Screens.clear();
    // A null answer from the "user" endpoint: signing in works up to the record, then fails
    // without leaving a half-made UserData behind.
    LocalServer::OverrideEndpoint("user", [](const LocalRequest&) -> std::optional<Json> { return Json(); });
    Net()->ReqSignIn(Login::Guest);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "title SignInFailure", "loading hide"}));
    EXPECT_EQ(Data()->UserData(), nullptr);
    EXPECT_EQ(Data()->PrologueName, "Mina") << "kept for the next try";
}
}  // namespace
}  // namespace servertest
