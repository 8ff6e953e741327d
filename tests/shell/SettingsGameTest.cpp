// The settings screen's account actions, the language switch and the lobby tutorial in the running
// game: started from a saved record, the local server and the SDK stand-ins answering, the record,
// the settings and the cloud slot read back from where the game keeps them.
#include <memory>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "frame/LocalizationSettings.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "frame/UtilManager.h"
#include "game/GameSession.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/GamesService.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "shell/UILanguagePopup.h"
#include "shell/UIPopUp.h"
#include "shell/UISetting.h"
#include "shell/UITutorial.h"

namespace
{
using gametest::Json;
namespace sdk = platform::sdk;
using L = SettingData::kLOGIN_TYPE;

// LOBBY_DT is already set here; the LobbyTutorial record leaves TUTORIAL_CLEAR out and gets the
// tutorial on entering the lobby. The name Mina is also the text searched for in the cloud slot.
// The large end time still fits a signed 64-bit integer.
constexpr const char* kPLAYER = R"({"NAME": "Mina", "CREATE_DT": 1,
    "TUTORIAL_CLEAR": {"LOBBY_DT": 5, "STORYMODE_DT": 5},
    "AD": {"PACKAGE_POPUP_COOL_EDDT": 9000000000000000000},
    "ITEM": [{"ITEM_CODE": 200, "QTY": 500}, {"ITEM_CODE": 202, "QTY": 30}],
    "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}})";

class SettingsGame : public gametest::GameSession
{
protected:
    // Each test gets its own games service, installed before StartAs launches the game, so sign-in
    // and cloud calls reach the instance that the test can make fail.
    void SetUp() override
    {
        GameSession::SetUp();
        StartOffscreenRenderer();
        games = std::make_shared<sdk::LocalGamesService>();
        sdk::SetGamesService(games);
    }
    // Writes both the settings and the user record before the game starts, because the start has
    // to find them in the store. Passing another user record replaces kPLAYER, as the tutorial
    // test does.
    void StartAs(L type, const std::string& user = kPLAYER)
    {
        auto& prefs = platform::PreferenceStore::Get();
        Json setting = {{"LOGIN_TYPE", static_cast<int>(type)}, {"IS_FIRST_CONNECTION", false}, {"NEED_SERVER_DATA", false}};
        prefs.SetString("SettingData", setting.dump());
        prefs.SetString("user", user);
        StartIntoLobby();
        Frames(10);
    }
    UISetting* OpenSettings()
    {
        auto* gm = GameManager::Instance();
        gm->Push<UISetting>(Constants::kPREFAB_UI_SETTING);
        Frames(2);
        return gm->GetObject<UISetting>();
    }
    // Presses the open popup's button whose caption is local text `caption`.
    bool PressPopup(int caption)
    {
        const std::string text = TextManager::Instance()->GetLocalText(caption);
        for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
        {
            // Pooled popups that are not on screen can still be found, so inactive ones are
            // skipped.
            if (!p->GetGameObject()->IsActiveInHierarchy()) continue;
            for (const auto& b : p->Buttons())
                if (b && b->LabelText() == text)
                {
                    // Returns straight after the tap, since the press may close the popup whose
                    // buttons are being walked. A false result means that no open popup had the
                    // caption, so callers can assert on it.
                    platform::ui::TapObject(b->GetGameObject());
                    Frames(2);
                    return true;
                }
        }
        return false;
    }
    // Parses the stored text afresh on each call, so a check sees what was written to the store
    // and not the values the game holds in memory.
    Json Setting()
    {
        Json j;
        platform::json::Parse(platform::PreferenceStore::Get().GetString("SettingData"), j);
        return j;
    }
    bool HasUser() { return platform::PreferenceStore::Get().HasKey("user"); }
    // What the cloud slot holds ("" when empty or missing).
    std::string CloudSlot()
    {
        std::string text;
        bool done = false;
        // The flow under test may have signed the player out, so the slot is read with the service
        // signed in again. This changes the service's state, which is why the account test calls
        // it after its other store checks.
        games->SetSignedIn(true);
        games->OpenWithAutomaticConflictResolution(
            "save_data", sdk::DataSource::ReadNetworkOnly, sdk::ConflictStrategy::UseLongestPlaytime,
            [&](sdk::SavedGameRequestStatus s, const sdk::SnapshotMetadata& meta) {
                // A failed open also sets done, so the wait below ends early and the empty text is
                // returned.
                if (s != sdk::SavedGameRequestStatus::Success)
                {
                    done = true;
                    return;
                }
                games->ReadBinaryData(meta, [&](sdk::SavedGameRequestStatus, const std::vector<uint8_t>& bytes) {
                    text.assign(bytes.begin(), bytes.end());
                    done = true;
                });
            });
        // Opening and reading both answer through callbacks, so frames are run until the inner one
        // has filled the text.
        RunUntil([&] { return done; }, 3);
        return text;
    }
    Initialization* Init() { return UtilManager::Instance()->FindObject<Initialization>(kTAG::Initialization); }

    std::shared_ptr<sdk::LocalGamesService> games;
};

struct AccountCase
{
    const char* name;
    L type;
    // Makes one cloud request fail: the open when dropping the account, the commit when signing
    // out.
    bool cloudFails;
    // True takes the drop button, false the sign-out button.
    bool drop;
    bool restarts;       // the flow ends in a restart
    bool userKept;       // "user" is still in the store afterwards
    // When false, the slot is checked to be empty only for a drop whose cloud request succeeds;
    // the other cases leave it unchecked.
    bool cloudHoldsRecord;
};

class SettingsAccount : public SettingsGame, public ::testing::WithParamInterface<AccountCase>
{
};

// Runs one account flow per table row: start with the given login, prepare the cloud, press the
// button and its confirmation, then compare the restart count, the stored record, the settings and
// the cloud slot with the row.
TEST_P(SettingsAccount, SignOutAndDropStoreDeleteAndRestartByLoginKind)
{
    const AccountCase& c = GetParam();
    StartAs(c.type);
    if (c.type == L::Google)
    {
        ASSERT_TRUE(games->IsAuthenticated()) << "the Google sign-in did not go through";
    }
    // Seeding the slot gives the drop something to delete. Without it, an empty slot afterwards
    // would prove nothing, and the failed delete would have no record to leave behind.
    if (c.drop)
    {
        // A record already in the cloud from an earlier save.
        DataManager::Instance()->SaveGPGSForAccountLink(nullptr);
        Frames(5);
    }
    // Armed only after the seeding save above has had its frames, so the failure hits the request
    // made by the flow under test and not the seed.
    if (c.cloudFails)
    {
        if (c.drop)
            games->FailNextOpen(sdk::SavedGameRequestStatus::TimeoutError);
        else
            games->FailNextCommit(sdk::SavedGameRequestStatus::TimeoutError);
    }
    UISetting* setting = OpenSettings();
    ASSERT_NE(setting, nullptr);
    Initialization* init = Init();
    ASSERT_NE(init, nullptr);
    // The counter is compared with its value just before the button, so earlier starts do not
    // matter.
    const int before = init->RestartCount();
    if (c.drop)
    {
        setting->OnTouchDrop();
        ASSERT_TRUE(PressPopup(1000));
    }
    else
    {
        setting->OnTouchSignOut();
        ASSERT_TRUE(PressPopup(10017));
    }
    Frames(30);
    EXPECT_EQ(init->RestartCount() > before, c.restarts);
    EXPECT_EQ(HasUser(), c.userKept);
    const Json s = Setting();
    // A restart leaves the stored login type at 0. A flow stopped by the cloud failure must keep
    // the old type, so the player is still signed in as before. The -1 default makes a missing key
    // fail in both branches.
    if (c.restarts)
        EXPECT_EQ(s.value("LOGIN_TYPE", -1), 0) << s.dump();
    else
        EXPECT_EQ(s.value("LOGIN_TYPE", -1), static_cast<int>(c.type)) << s.dump();
    // Expected for both Google sign-out rows, including the one whose upload fails and which
    // therefore does not restart.
    if (!c.drop && c.type == L::Google)
    {
        EXPECT_TRUE(s.value("NEED_SERVER_DATA", false));
    }
    // Pressing the notice's button doubles as the check that it is open, since PressPopup returns
    // false when no visible button has that caption.
    if (c.cloudFails)
    {
        EXPECT_TRUE(PressPopup(1000)) << "no notice that the cloud could not be reached";
    }
    const std::string cloud = CloudSlot();
    if (c.cloudHoldsRecord)
    {
        EXPECT_NE(cloud.find("\"Mina\""), std::string::npos) << "the cloud slot lacks the record: " << cloud;
    }
    else if (c.drop && !c.cloudFails)
    {
        EXPECT_TRUE(cloud.empty()) << "the dropped account's record is still in the cloud";
    }
    if (c.restarts)
    {
        // The game starts over and offers the sign-in again.
        EXPECT_TRUE(RunUntil([] { return GameManager::Instance()->HasKey<UITitle>(); }, 30));
    }
}

// The flags follow the order of AccountCase: cloudFails, drop, restarts, userKept,
// cloudHoldsRecord. In each row userKept is the opposite of restarts: a flow that completes
// removes the local record, and one stopped by the cloud keeps it. GoogleDropDeleteFails, for
// example, has no restart, the record still stored and the seeded copy still in the slot.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsAccount,
    ::testing::Values(AccountCase{"GuestSignOut", L::Guest, false, false, true, false, false},
                      AccountCase{"GoogleSignOut", L::Google, false, false, true, false, true},
                      AccountCase{"GoogleSignOutUploadFails", L::Google, true, false, false, true, false},
                      AccountCase{"GuestDrop", L::Guest, false, true, true, false, false},
                      AccountCase{"GoogleDrop", L::Google, false, true, true, false, false},
                      AccountCase{"GoogleDropDeleteFails", L::Google, true, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsGame, ResetClearsProgressAndNameThenRestarts)
{
    StartAs(L::Guest);
    UISetting* setting = OpenSettings();
    ASSERT_NE(setting, nullptr);
    Initialization* init = Init();
    const int before = init->RestartCount();
    setting->OnTouchReset();
    ASSERT_TRUE(PressPopup(10013));
    // Waits for the restart before reading the record, since the confirmation only begins the
    // reset.
    ASSERT_TRUE(RunUntil([&] { return init->RestartCount() > before; }, 3));
    const Json user = SavedUser();
    // The question mark separates a missing name, which fails, from one that was cleared to an
    // empty string.
    EXPECT_EQ(user.value("NAME", std::string("?")), "");
    EXPECT_TRUE(user["STORY"]["CLEAR"].empty()) << user["STORY"].dump();
}

TEST_F(SettingsGame, SlidersAndVibrationAreStoredWhenALanguageRestartClosesTheScreen)
{
    StartAs(L::Guest);
    // Starting from English makes the later choice of Korean a real change, which is what triggers
    // the restart.
    LocalizationSettings::Instance()->SetLanguage("English");
    UISetting* setting = OpenSettings();
    ASSERT_NE(setting, nullptr);
    // Sets the slider and calls its change handler directly, so the check does not depend on the
    // control raising the event itself.
    setting->m_SliderOfBGMVol->SetValue(0.3f);
    setting->OnChangeBGM(0.3f);
    EXPECT_NEAR(SoundManager::Instance()->GetBGMVolume(), 0.3f, 0.01f) << "the music did not change at once";
    const bool vib = setting->m_IsActiveVib;
    setting->OnTouchVibrate();
    // The old value is the default, so a missing key fails just like an unchanged one. Vibration
    // is stored at the touch, while the volumes are checked after the restart.
    EXPECT_EQ(Setting().value("VIB", vib), !vib);
    setting->OnTouchLanguage();
    auto* gm = GameManager::Instance();
    UILanguagePopup* popup = gm->GetObject<UILanguagePopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnSelect("Korean");
    Initialization* init = Init();
    const int before = init->RestartCount();
    popup->OnTouchConfirm();
    // The restart must wait for a later frame: the count is unchanged right after the confirm and
    // one higher three frames on. Restarting at once would tear down the popup while its own
    // handler is still running.
    EXPECT_EQ(init->RestartCount(), before) << "the restart ran inside the confirm callback";
    Frames(3);
    EXPECT_EQ(init->RestartCount(), before + 1);
    const Json s = Setting();
    EXPECT_NEAR(s.value("BGM_VOLUME", 0.0), 0.3, 0.01) << s.dump();
    // Switching the language leaves the stored voice volume at 1, whereas confirming the current
    // language in the next test must keep the slider where it was.
    EXPECT_EQ(s.value("VOICE_VOLUME", 0.0), 1.0);
    EXPECT_EQ(LocalizationSettings::Instance()->GetCurrentLanguage(), "Korean");
    // The language manager is a singleton, so the choice is put back for the tests that follow.
    LocalizationSettings::Instance()->SetLanguage("English");
}

TEST_F(SettingsGame, ConfirmingTheLanguageInUseChangesNothing)
{
    StartAs(L::Guest);
    LocalizationSettings::Instance()->SetLanguage("English");
    OpenSettings();
    auto* gm = GameManager::Instance();
    gm->GetObject<UISetting>()->OnTouchLanguage();
    UILanguagePopup* popup = gm->GetObject<UILanguagePopup>();
    ASSERT_NE(popup, nullptr);
    int shown = 0;
    // Adds each active flag as 0 or 1, because the list may hold slots that are hidden; the sum
    // must match the number of languages.
    for (UILanguageSlot* slot : popup->m_ListOfBtnLanguageSlot) shown += slot->GetGameObject()->IsActiveSelf();
    EXPECT_EQ(shown, static_cast<int>(LocalizationSettings::Instance()->GetLanguageDataList().size()));
    // A value other than 1, so a voice reset like the one after a real language change would show
    // up.
    gm->GetObject<UISetting>()->SetVoiceSlider(0.6f);
    const int before = Init()->RestartCount();
    popup->OnTouchConfirm();
    Frames(3);
    EXPECT_EQ(Init()->RestartCount(), before);
    EXPECT_FLOAT_EQ(gm->GetObject<UISetting>()->VoiceSlider(), 0.6f) << "confirming the language in use changed the voices";
}

struct TutorialEnd
{
    const char* name;
    int touches;  // overlay touches before the end
    bool skip;
    bool quit;
};
class LobbyTutorial : public SettingsGame, public ::testing::WithParamInterface<TutorialEnd>
{
};

// Each way of ending the tutorial must leave a positive LOBBY_DT in the saved record. The touches
// come first, then the row's own ending, then a few frames before the store is read.
TEST_P(LobbyTutorial, LastStepSkipAndQuitEachStoreTheLobbyTutorialAsDone)
{
    const TutorialEnd& c = GetParam();
    StartAs(L::Guest, R"({"NAME": "Mina", "CREATE_DT": 1,
        "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}})");
    auto* gm = GameManager::Instance();
    UITutorial* tutorial = gm->GetObject<UITutorial>();
    ASSERT_NE(tutorial, nullptr) << "a fresh player's lobby shows no tutorial";
    const int steps = static_cast<int>(tutorial->m_ListOfTutorialData.size());
    ASSERT_GT(steps, 1);
    for (int i = 0; i < c.touches; ++i) tutorial->OnTouchTutorial();
    Frames(2);
    // LastStep makes 3 touches, so with four steps it stands on the last one and this block adds
    // the closing touch. Skip and Quit stop after one.
    if (c.touches == steps - 1)
    {
        // The last step keeps its widgets usable and lifted.
        for (platform::GameObject* t : tutorial->Targets())
            for (auto* b : t->GetComponentsInChildren<platform::ui::UIButton>(true)) EXPECT_TRUE(b->GetIsEnabled());
        // A missing key also reads as 0, so this holds whether the field is absent or not yet
        // stamped.
        EXPECT_EQ(SavedUser()["TUTORIAL_CLEAR"].value("LOBBY_DT", 0LL), 0) << "done before the last touch";
        tutorial->OnTouchTutorial();
    }
    if (c.skip) tutorial->OnTouchSkip();
    if (c.quit) tutorial->OnApplicationQuit();
    Frames(5);
    EXPECT_GT(SavedUser()["TUTORIAL_CLEAR"].value("LOBBY_DT", 0LL), 0);
    // The quit handler is called directly and the app keeps running, so only the other two endings
    // are expected to close the tutorial and show the lobby.
    if (!c.quit)
    {
        EXPECT_FALSE(gm->HasKey<UITutorial>());
        EXPECT_TRUE(gm->IsActive<UILobby>());
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, LobbyTutorial,
                         ::testing::Values(TutorialEnd{"LastStep", 3, false, false}, TutorialEnd{"Skip", 1, true, false},
                                           TutorialEnd{"Quit", 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace
{
TEST(SettingsLegalPages, LanguageSuffix)
{
    // Korean and Japanese have their own pages. French has none and must fall back to the English
    // suffix.
    const std::pair<const char*, const char*> cases[] = {
        {"Korean", "https://x.invalid/terms_ko"}, {"Japanese", "https://x.invalid/terms_ja"},
        {"French", "https://x.invalid/terms_en"}, {"English", "https://x.invalid/terms_en"}};
    for (const auto& [language, address] : cases)
        EXPECT_EQ(UISetting::LegalPageAddress("https://x.invalid/terms", language), address) << language;
}
}  // namespace
