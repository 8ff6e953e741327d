// The account link and the coupon screen in the running game: started from a saved guest into the
// lobby, with the games-service stand-in scripted, the record and settings read back from the store.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/Initialization.h"
#include "frame/TextManager.h"
#include "frame/UINetworkLoading.h"
#include "game/GameSession.h"
#include "platform/device/Device.h"
#include "platform/device/Launcher.h"
#include "platform/http/HttpClient.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Input.h"
#include "services/VersionCheckManager.h"
#include "platform/sdk/GamesService.h"
#include "platform/ui/UILabel.h"
#include "services/GPGSManager.h"
#include "services/UIAccountLink.h"
#include "services/UICoupon.h"
#include "shell/UIPopUp.h"
#include "support/EngineFixture.h"

namespace
{
using gametest::Json;
namespace sdk = platform::sdk;

// The device record and the cloud record have the same story progress but different names, so NAME
// alone tells which of them survived a link.
constexpr const char* kDEVICE = R"({"NAME": "Mina", "CREATE_DT": 1, "ITEM": [{"ITEM_CODE": 200, "QTY": 5}],
    "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}})";
constexpr const char* kCLOUD = R"({"NAME": "Cloudy", "CREATE_DT": 2, "ITEM": [{"ITEM_CODE": 200, "QTY": 900}],
    "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}})";

class ServicesGame : public gametest::GameSession
{
protected:
    void SetUp() override
    {
        // The base SetUp resets the SDK services, so the scripted games service has to be
        // installed after it, and before the game starts and signs in.
        GameSession::SetUp();
        games = std::make_shared<sdk::LocalGamesService>(m_Data.Path() + "/saved_games");
        sdk::SetGamesService(games);
        SaveReturningGuest(kDEVICE);
        StartIntoLobby();
        Frames(10);
    }
    // Popups that exist but are not active in the hierarchy are passed over; null means that none
    // is showing.
    static UIPopUp* OpenPopup()
    {
        for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
            if (p->GetGameObject()->IsActiveInHierarchy()) return p;
        return nullptr;
    }
    static std::string Local(int id) { return TextManager::Instance()->GetLocalText(id); }
    // Writes the slot straight to the folder the games service was given, in its own saved-game
    // encoding. The text itself is not checked, so a slot can be well formed and still hold no
    // usable record.
    void PutCloudRecord(const std::string& text)
    {
        std::filesystem::create_directories(m_Data.Path() + "/saved_games");
        sdk::SnapshotMetadata meta;
        meta.filename = GPGSManager::kSAVE_SLOT;
        ASSERT_TRUE(platform::device::WriteFileAtomically(m_Data.Path() + "/saved_games/save_data.save",
                                                          sdk::EncodeSavedGame(meta, {text.begin(), text.end()})));
    }
    // Parses the settings from the store and not from DataManager, so the tests see what a restart
    // would load.
    Json Settings()
    {
        Json j;
        platform::json::Parse(platform::PreferenceStore::Get().GetString("SettingData"), j);
        return j;
    }
    ::Initialization* Init() { return platform::GameObject::FindObjectOfType<::Initialization>(); }

    std::shared_ptr<sdk::LocalGamesService> games;
};

// Every way a link can end: the login kind, what the cloud slot holds, the choice in the popup and
// whether the cloud write works decide the record under "user", the settings and the restart.
TEST_F(ServicesGame, AccountLinkLeavesTheChosenRecordBeforeItRestarts)
{
    // Unreadable and Garbage fail at different stages: in the first the open request itself
    // returns an error, in the second the slot opens but its text is not a record. Empty means
    // that there is no slot file.
    enum class Cloud { Found, Empty, Unreadable, Garbage };
    enum class Choice { None, KeepDevice, TakeCloud };
    struct Case
    {
        const char* name;
        SettingData::kLOGIN_TYPE kind;
        Cloud cloud;
        Choice choice;
        bool writeFails;
        bool restarts;
        const char* savedName;  // NAME of the record under "user" afterwards
    };
    using L = SettingData::kLOGIN_TYPE;
    // A guest with a cloud save is asked which record to keep, while a signed-out player gets the
    // cloud record without a question. The rows with a failed write or an unusable slot must keep
    // the device's record and must not restart.
    const Case cases[] = {
        {"guest, cloud save, keep the device's", L::Guest, Cloud::Found, Choice::KeepDevice, false, true, "Mina"},
        {"guest, cloud save, take it", L::Guest, Cloud::Found, Choice::TakeCloud, false, true, "Cloudy"},
        {"guest, cloud save, keep but the write fails", L::Guest, Cloud::Found, Choice::KeepDevice, true, false, "Mina"},
        {"signed out, cloud save taken without asking", L::None, Cloud::Found, Choice::None, false, true, "Cloudy"},
        {"no cloud save: the device's is uploaded", L::Guest, Cloud::Empty, Choice::None, false, true, "Mina"},
        {"no cloud save and the upload fails", L::Guest, Cloud::Empty, Choice::None, true, false, "Mina"},
        {"the slot cannot be read", L::Guest, Cloud::Unreadable, Choice::None, false, false, "Mina"},
        {"the slot holds no record", L::None, Cloud::Garbage, Choice::None, false, false, "Mina"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what an earlier row uploaded or placed, which would otherwise turn an Empty row
        // into a Found one. Signing out makes each row start from the same state.
        std::filesystem::remove_all(m_Data.Path() + "/saved_games");
        games->SignOut();
        auto* gm = GameManager::Instance();
        // A row that restarted leaves the game at the title, so the lobby has to be reached again.
        // The first row, and one that follows a row without a restart, are still in the lobby and
        // skip this.
        if (!gm->HasKey<UILobby>())
        {
            // Back to the starting point after a restart: the guest in the lobby.
            platform::PreferenceStore::Get().SetString("SettingData", R"({"LOGIN_TYPE": 4, "IS_FIRST_CONNECTION": false})");
            // Settings and record are both put back before ReStart, because the restarted game
            // loads them from the store.
            platform::PreferenceStore::Get().SetString("user", kDEVICE);
            Init()->ReStart();
            ASSERT_TRUE(RunUntil([&] {
                UITitle* t = gm->GetObject<UITitle>();
                return t && t->TouchToStartShown();
            }, 60));
            gm->GetObject<UITitle>()->OnTouchStart();
            ASSERT_TRUE(RunUntil([&] { return gm->HasKey<UILobby>() && !gm->HasKey<UITitle>(); }, 30));
        }
        // Changed in memory and then saved, so that the running game and the store agree on the
        // login kind; the failing rows later check that the stored one is unchanged.
        DataManager::Instance()->SettingData().LOGIN_TYPE = c.kind;
        DataManager::Instance()->SaveSettingData();
        if (c.cloud == Cloud::Found) PutCloudRecord(kCLOUD);
        if (c.cloud == Cloud::Garbage) PutCloudRecord("not a record");
        // The failures are set up before the link is touched, so that they hit the link's own open
        // and commit requests.
        if (c.cloud == Cloud::Unreadable) games->FailNextOpen(sdk::SavedGameRequestStatus::InternalError);
        if (c.writeFails) games->FailNextCommit(sdk::SavedGameRequestStatus::InternalError);
        // The count keeps growing across the rows, also through the ReStart above, so each row
        // compares with its own starting value.
        const int restarts = Init()->RestartCount();

        gm->Push<UIAccountLink>(Constants::kPREFAB_UI_ACCOUNT_LINK);
        UIAccountLink* link = gm->GetObject<UIAccountLink>();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->m_TitleLabel->GetText(), Local(10018));
        link->OnTouchGoogle();
        Frames(6);
        // The popup is expected only where there is a real choice: a usable cloud save and a
        // player who is already signed in. In the other rows the link goes on without a tap.
        if (c.cloud == Cloud::Found && c.kind != L::None)
        {
            UIPopUp* popup = OpenPopup();
            ASSERT_NE(popup, nullptr) << "the choice between the two records";
            EXPECT_EQ(popup->ContentText(), Local(9000));
            // The two buttons lie 130 to either side of the screen's middle at 360: the left one,
            // at 230, keeps the device's record and the right one, at 490, takes the cloud's.
            TapScreen(c.choice == Choice::KeepDevice ? 230 : 490, 732);
        }
        Frames(10);
        const Json settings = Settings();
        // Checked before the restarted game is run on to its title: the chosen record has to be in
        // the store by then, since that is where the restart reads it.
        EXPECT_EQ(SavedUser()["NAME"], c.savedName);
        if (c.restarts)
        {
            EXPECT_EQ(Init()->RestartCount(), restarts + 1);
            EXPECT_EQ(settings["LOGIN_TYPE"], static_cast<int>(L::Google));
            EXPECT_EQ(settings["NEED_SERVER_DATA"], false);
            EXPECT_FALSE(gm->HasKey<UIAccountLink>());
        }
        else
        {
            EXPECT_EQ(Init()->RestartCount(), restarts);
            EXPECT_EQ(settings["LOGIN_TYPE"], static_cast<int>(c.kind)) << "the login kind stays";
            ASSERT_TRUE(gm->HasKey<UIAccountLink>());
            // `link` can still be used here because the line above made sure that the view is
            // still open.
            EXPECT_TRUE(link->IsFailedMessageShown());
            EXPECT_EQ(link->m_TitleLabel->GetText(), Local(10039));
            EXPECT_FALSE(gm->IsActive<UINetworkLoading>());
            // Closes the failed view so that the next row pushes a new one, with its normal title
            // and no failure message.
            gm->Pop<UIAccountLink>();
        }
        if (c.restarts)
        {
            // The restart signs in with the games service and answers from the chosen record.
            ASSERT_TRUE(RunUntil([&] {
                UITitle* t = gm->GetObject<UITitle>();
                return t && t->TouchToStartShown();
            }, 60));
            // Compares the loaded record, not the stored text, to show that the restart really
            // picked up the chosen one.
            EXPECT_EQ(DataManager::Instance()->UserData()->NAME, c.savedName);
        }
    }
}

TEST_F(ServicesGame, AFailedSignInLeavesTheLinkViewForAnotherTry)
{
    auto* gm = GameManager::Instance();
    gm->Push<UIAccountLink>(Constants::kPREFAB_UI_ACCOUNT_LINK);
    games->SetAuthenticateResult(false, "declined");
    gm->GetObject<UIAccountLink>()->OnTouchGoogle();
    Frames(6);
    ASSERT_TRUE(gm->HasKey<UIAccountLink>());
    // A declined sign-in is treated more mildly than a failed read or write: the view stays as it
    // was, without the failure text, and the login kind is still Guest.
    EXPECT_FALSE(gm->GetObject<UIAccountLink>()->IsFailedMessageShown());
    EXPECT_FALSE(gm->IsActive<UINetworkLoading>());
    EXPECT_EQ(Settings()["LOGIN_TYPE"], static_cast<int>(SettingData::kLOGIN_TYPE::Guest));
}

// A code is tested before anything is sent: 8021 for a refused code or a signed-out player.
TEST_F(ServicesGame, CouponCodesAreCheckedBeforeAnyRequest)
{
    struct Case
    {
        const char* code;
        bool valid;
    };
    // Spaces around a code are ignored, but a space, tab or punctuation mark inside it is refused.
    // Letters are not limited to ASCII, as the Hangul and Ä rows show. The bytes ff fe are not
    // valid UTF-8 and are refused, as is a code that is empty or all spaces.
    const Case cases[] = {
        {"HELLO2026", true},    {"  HELLO2026 ", true}, {"쿠폰2026", true},  {"ÄBC", true}, {"", false},
        {"   ", false},         {"HELLO 2026", false},  {"HELLO-2026", false}, {"A\tB", false},
        {"\xff\xfe", false},  {"C0UPON!", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UICoupon::IsValidText(c.code), c.valid) << "[" << c.code << "]";

    auto* gm = GameManager::Instance();
    gm->Push<UICoupon>(Constants::kPREFAB_UI_COUPON);
    UICoupon* coupon = gm->GetObject<UICoupon>();
    ASSERT_NE(coupon, nullptr);
    // Each pair breaks one condition: first a bad code from a signed-in guest, then a good code
    // from a signed-out player. Both must end in the same text.
    for (auto [code, kind] : {std::pair{"HELLO 2026", SettingData::kLOGIN_TYPE::Guest},
                              std::pair{"HELLO2026", SettingData::kLOGIN_TYPE::None}})
    {
        DataManager::Instance()->SettingData().LOGIN_TYPE = kind;
        coupon->OnTouchConfirm(code);
        Frames(2);
        UIPopUp* popup = OpenPopup();
        ASSERT_NE(popup, nullptr) << code;
        EXPECT_EQ(popup->ContentText(), Local(8021));
        EXPECT_FALSE(gm->IsActive<UINetworkLoading>()) << "no request";
        popup->OnEscapeEvent();
        // Gives the popup 40 frames, 0.625 s, to go away, so that OpenPopup() in the next pass
        // does not find the old one.
        Frames(40);
    }
}

// What each result of the service shows, and that only a success closes the screen.
TEST_F(ServicesGame, CouponResultsShowTheirText)
{
    struct Case
    {
        int result;
        int text;  // 0: nothing shown
    };
    // The codes fall into four groups: 100 is the success, -4 and -8 share one text, the other
    // negative codes but -1 share another, and -1, 0 and 42 show nothing. 42 covers a number the
    // screen has no text for.
    const Case cases[] = {{100, 7201}, {-2, 8023}, {-3, 8023}, {-5, 8023}, {-6, 8023}, {-7, 8023}, {-9, 8023},
                          {-10, 8023}, {-99, 8023}, {-4, 8022}, {-8, 8022}, {-1, 0}, {0, 0}, {42, 0}};
    auto* gm = GameManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(UICoupon::ResultText(c.result), c.text);
        // The success row closes the screen, so the row after it opens a new one; the others go on
        // using the same screen.
        if (!gm->HasKey<UICoupon>()) gm->Push<UICoupon>(Constants::kPREFAB_UI_COUPON);
        // The result is handed in directly, so no request is needed to reach each outcome.
        gm->GetObject<UICoupon>()->CallbackEvent(c.result);
        Frames(20);
        UIPopUp* popup = OpenPopup();
        if (c.text == 0)
        {
            EXPECT_EQ(popup, nullptr) << (popup ? popup->ContentText() : std::string());
            EXPECT_TRUE(gm->HasKey<UICoupon>());
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ContentText(), Local(c.text));
        EXPECT_EQ(gm->HasKey<UICoupon>(), c.result != 100);
        popup->OnEscapeEvent();
        Frames(40);
        // The popup must be gone before the next row, or a row that expects no popup would find
        // this one.
        EXPECT_EQ(OpenPopup(), nullptr);
    }
}

// The start-up version check: a failed fetch asks to try again and fetches again on confirm; a
// newer version allows only the store page (then quit) or quitting, and the back key cannot close it.
TEST_F(ServicesGame, VersionCheckRetriesAndTheUpdatePromptOnlyQuits)
{
    // A temporary folder plays the version host through a file URL. The host setting and the
    // client's file root must both name it.
    testsupport::TempDir host;
    platform::Settings::Get().Set("VERSION_CHECK_HOST", "file://" + host.Path() + "/");
    platform::Settings::Get().Set("APP_VERSION", "2.5");
    platform::http::HttpClient::Get().SetFileRoot(host.Path());
    std::vector<std::vector<std::string>> launched;
    // The launcher records the command line instead of starting anything. It holds a reference to
    // the local `launched`, so it is reset before the test ends.
    platform::device::SetLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    auto write = [&](const std::string& text) {
        std::filesystem::create_directories(host.Path() + "/APP_VERSION");
        ASSERT_TRUE(platform::device::WriteFileAtomically(host.Path() + "/APP_VERSION/app_version.json", text));
    };
    // First waits until no request is active, then runs 20 more frames for the popup or the
    // callback that follows the answer.
    auto settle = [&] {
        RunUntil([] { return platform::http::HttpClient::Get().ActiveCount() == 0; }, 5);
        Frames(20);
    };
    // Counts how often the check lets the start-up go on; this is how a blocked start is told from
    // a passed one.
    int goOn = 0;
    // Nothing has been written to the host folder yet, so this first fetch fails.
    VersionCheckManager::Instance()->CheckVersion([&goOn] { ++goOn; });
    settle();
    UIPopUp* retry = OpenPopup();
    ASSERT_NE(retry, nullptr) << "no file: the offline popup";
    EXPECT_EQ(retry->ContentText(), Local(8019));
    EXPECT_EQ(goOn, 0);
    // The same version as APP_VERSION, written before the confirm, so that the second fetch
    // succeeds and finds nothing newer.
    write(R"({"version":"2.5","review":false,"url":"https://store.example/app"})");
    retry->OnEscapeEvent();  // kept: the back key cannot close it
    Frames(20);
    ASSERT_EQ(OpenPopup(), retry);
    TapScreen(360, 732);
    settle();
    EXPECT_EQ(goOn, 1) << "the confirm fetched again and the app is current";
    EXPECT_EQ(OpenPopup(), nullptr);

    // Versions must be compared part by part: 10 is greater than 5, so 2.10 is newer than 2.5.
    // Compared as decimal numbers or as text, 2.10 would come out older and no prompt would
    // appear.
    write(R"({"version":"2.10","review":false,"url":"https://store.example/app"})");
    VersionCheckManager::Instance()->CheckVersion([&goOn] { ++goOn; });
    settle();
    UIPopUp* update = OpenPopup();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->ContentText(), Local(10002));
    // Sent as input, so the key takes the same path as a real press, unlike the direct
    // OnEscapeEvent call on the retry popup.
    platform::Input::Get().PushBack();
    Frames(20);
    EXPECT_EQ(OpenPopup(), update) << "the back key does not close the update prompt";
    EXPECT_FALSE(platform::Engine::Get().QuitRequested());
    // The right button opens the store page, then quits.
    std::vector<UIPopUpButton*> buttons;
    for (UIPopUpButton* b : platform::GameObject::FindObjectsOfType<UIPopUpButton>())
        if (b->GetGameObject()->IsActiveInHierarchy()) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 2u);
    // The search promises no left-to-right order, so the buttons are sorted by x and back() is the
    // right-hand one.
    std::sort(buttons.begin(), buttons.end(), [](UIPopUpButton* a, UIPopUpButton* b) {
        return a->GetGameObject()->GetTransform().LocalPosition().x < b->GetGameObject()->GetTransform().LocalPosition().x;
    });
    buttons.back()->OnTouchButton();
    Frames(2);
    ASSERT_EQ(launched.size(), 1u);
    // The address from the version file has to arrive as the last argument of the launch command.
    EXPECT_EQ(launched[0].back(), "https://store.example/app");
    EXPECT_TRUE(platform::Engine::Get().QuitRequested());
    // Still 1 from the first check: neither the back key nor the store button ran the second
    // callback.
    EXPECT_EQ(goOn, 1) << "never past the prompt";
    platform::device::ResetLauncher();
    // Settings and the HTTP client are shared by the whole process, so the overrides are undone
    // for later tests. Reload comes first because the client configures itself from the settings.
    platform::Settings::Get().Reload();
    platform::http::HttpClient::Get().ConfigureFromSettings();
}
}  // namespace
