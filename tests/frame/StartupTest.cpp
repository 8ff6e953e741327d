/*
 * Runs the start-up as a player meets it, from the first scene through the dependency and network
 * checks and the download step to the title, sign-in, first-run questions and lobby. The fixture
 * tests prepare preferences, network state and the local cloud, call Start, then push the flow on
 * by notifying the title, tapping popups or calling a screen's touch handlers. What start-up
 * itself reads must therefore be set before Start. Two derived fixtures cover retries after failed
 * coupon calls and the first-run settings, and a table test checks the daily rollover by itself.
 */
#include "platform/resources/Settings.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "FrameTestSupport.h"
#include "data/DataManager.h"
#include "frame/Initialization.h"
#include "frame/PreferenceManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/EncryptManager.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "frame/UIBundle.h"
#include "frame/UINetworkLoading.h"
#include "frame/UtilManager.h"
#include "lobby/UICommonCharacter.h"
#include "platform/device/Device.h"
#include "platform/runtime/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/sdk/Services.h"
#include "platform/ui/UIEventSystem.h"
#include "services/ServiceManagers.h"
#include "frame/TimeExtension.h"
#include "shell/PopupManager.h"
#include "shell/UIAssetDirection.h"
#include "shell/UIPopUp.h"
#include "shell/UITitle.h"
#include "shell/UIPrivacyPopup.h"
#include "shell/UIToast.h"
#include "shell/UITouchEffect.h"
#include "story_screens/UIEpisodeRewardPopup.h"
#include "lobby/UILobby.h"

namespace
{
using namespace frametest;

// Gives each test its own folder for preferences and data, a reachable network and a local cloud,
// so that nothing is read from an earlier run.
class Startup : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        platform::PreferenceStore::Configure(m_Dir.Path());
        platform::device::SetDataFolder(m_Dir.Path());
        platform::device::SetInternetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::sdk::ResetServices();
        cloud = std::make_shared<platform::sdk::LocalCloud>();
        platform::sdk::SetCloud(cloud);
        // No version host: the app counts as current, so start-up is tested on its own; the
        // download screen asks an empty local asset folder and waits to retry.
        platform::Settings::Get().Set("VERSION_CHECK_HOST", "");
        platform::Settings::Get().Set("ASSET_SERVER_URL", "file://" + m_Dir.File("assets"));
    }
    // Settings are read anew to drop the overrides made by SetUp and the tests. The preference
    // store closes after the base teardown, so it is still open while that runs.
    void TearDown() override
    {
        platform::Settings::Get().Reload();
        platform::sdk::ResetServices();
        FrameTest::TearDown();
        platform::PreferenceStore::Shutdown();
        platform::device::ResetForTests();
    }

    // Leaves as soon as the dependency check has an outcome, good or bad, or the limit is used up;
    // callers check the stage themselves. The two extra frames let the step that follows put up
    // its screen or popup.
    Initialization* Start()
    {
        Initialization* init = Initialization::CreateFirstScene();
        engine().RunUntil([&] { return init->GetStage() != Initialization::Stage::WaitingForDependencies; }, 600);
        Frames(2);
        return init;
    }
    // The popup the back key would reach, i.e. the first open one.
    UIPopUp* OpenPopup()
    {
        auto open = platform::GameObject::FindObjectsOfType<UIPopUp>();
        return open.empty() ? nullptr : open.front();
    }
    // Taps the last button, which is the accepting one where the push question has two. A failed
    // ASSERT leaves this helper but not the test that called it.
    void Confirm(UIPopUp* popup)
    {
        ASSERT_NE(popup, nullptr);
        ASSERT_FALSE(popup->Buttons().empty());
        platform::ui::TapObject(popup->Buttons().back()->GetGameObject());
        Frames(2);
    }

    // The start-up's download step: the download screen is up.
    static bool DownloadShown() { return GameManager::Instance()->HasKey<UIBundle>(); }

    testsupport::TempDir m_Dir;
    std::shared_ptr<platform::sdk::LocalCloud> cloud;
};

TEST_F(Startup, ReachesTheTitleWithPoolsAndTheDownloadStep)
{
    Initialization* init = Start();
    EXPECT_EQ(init->GetStage(), Initialization::Stage::Download);
    EXPECT_TRUE(DownloadShown());
    auto* gm = GameManager::Instance();
    EXPECT_TRUE(gm->HasKey<UITitle>());
    EXPECT_TRUE(gm->HasKey<UINetworkLoading>());
    auto* pools = PoolManager::Instance();
    EXPECT_TRUE(pools->HasKey<UITouchEffect>());
    EXPECT_TRUE(pools->HasKey<UIToast>());
    EXPECT_TRUE(pools->HasKey<UIPopUp>());
    EXPECT_TRUE(pools->HasKey<UIEpisodeRewardPopup>());
    EXPECT_EQ(pools->Get(typeid(UICommonCharacter))->WaitingCount(), 3u);
    EXPECT_TRUE(pools->HasKey<UIAssetDirection>());
    EXPECT_EQ(PopupManager::Instance()->m_BtnConfirmSFX, "CONFIRM");
    EXPECT_EQ(PopupManager::Instance()->m_ShowSFX, "TOAST");
    EXPECT_TRUE(PreferenceManager::Instance()->HasKey("StartTime"));
    EXPECT_FALSE(TextManager::Instance()->GetLocalText(8019).empty());
    // The restart relies on this lookup by tag.
    EXPECT_EQ(UtilManager::Instance()->FindObject<Initialization>(kTAG::Initialization), init);
}

TEST_F(Startup, SecondLaunchKeepsStartTime)
{
    // Stands for an earlier launch: start-up writes StartTime where it is missing and leaves a
    // stored value alone.
    PreferenceManager::Instance()->SaveString("StartTime", "first launch");
    Start();
    EXPECT_EQ(PreferenceManager::Instance()->LoadString("StartTime", ""), "first launch");
}

TEST_F(Startup, FailedDependencyCheckStopsAtPopup10000)
{
    cloud->SetDependencyStatus(platform::sdk::DependencyStatus::UnavailableMissing);
    Initialization* init = Start();
    EXPECT_EQ(init->GetStage(), Initialization::Stage::DependenciesFailed);
    // Start-up halts before the title and this pool are made, and the popup with text 10000 is
    // shown instead.
    EXPECT_FALSE(GameManager::Instance()->HasKey<UITitle>());
    EXPECT_FALSE(PoolManager::Instance()->HasKey<UIAssetDirection>());
    UIPopUp* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ContentText(), TextManager::Instance()->GetLocalText(10000));
    EXPECT_TRUE(popup->IsDontEscapeEvent());
    platform::Input::Get().PushBack();
    Frames(1);
    EXPECT_EQ(OpenPopup(), popup) << "the back key cannot dismiss it";
    EXPECT_FALSE(DownloadShown());
}

TEST_F(Startup, OfflinePopupRepeatsUntilTheNetworkReturns)
{
    platform::device::SetInternetReachability(platform::device::NetworkReachability::NotReachable);
    Initialization* init = Start();
    EXPECT_EQ(init->GetStage(), Initialization::Stage::WaitingForNetwork);
    UIPopUp* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ContentText(), TextManager::Instance()->GetLocalText(8019));
    // Each confirm checks the network again: still unreachable brings the popup back, reachable
    // lets start-up go on to the download.
    Confirm(popup);
    ASSERT_NE(OpenPopup(), nullptr) << "still offline: the same popup again";
    EXPECT_FALSE(DownloadShown());
    platform::device::SetInternetReachability(platform::device::NetworkReachability::ReachableViaCarrierDataNetwork);
    Confirm(OpenPopup());
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_TRUE(DownloadShown());
    EXPECT_FALSE(GameManager::Instance()->IsActivePopup());
}

TEST_F(Startup, RestartFromAPopupCallbackReplacesTheManagersAndReturnsToTheTitle)
{
    Initialization* init = Start();
    // Instance ids are compared instead of addresses, since a new manager may be placed where the
    // old one was.
    auto serial = [](auto* manager) { return manager->InstanceId(); };
    const uint64_t gameManager = serial(GameManager::Instance());
    const uint64_t poolManager = serial(PoolManager::Instance());
    const uint64_t textManager = serial(TextManager::Instance());
    const uint64_t admob = serial(AdmobManager::Instance());
    const uint64_t data = serial(DataManager::Instance());
    const uint64_t sound = serial(SoundManager::Instance());
    const uint64_t iap = serial(IAPManager::Instance());
    // Handles go false when their object is destroyed, so they can be asked after the restart.
    platform::Handle<UITitle> oldTitle(GameManager::Instance()->GetObject<UITitle>());
    platform::Handle<UIBundle> oldDownload(GameManager::Instance()->GetObject<UIBundle>());
    ASSERT_TRUE(oldDownload);
    // Takes one of the three waiting views out, to see what the restart does with a view in use.
    platform::Handle<UICommonCharacter> oldView(
        PoolManager::Instance()->Pop<UICommonCharacter>());
    const size_t dependencyChecks = cloud->Calls().size();
    PreferenceManager::Instance()->SaveString("StartTime", "kept");

    // The settings screen's confirm restarts the game from inside the popup's own callback.
    PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [] {
        // ReStart runs while the popup's button is still being handled, so the popup that called
        // it must stay usable until the callback returns.
        UtilManager::Instance()->FindObject<Initialization>(kTAG::Initialization)->ReStart();
    });
    Confirm(OpenPopup());
    Frames(4);

    EXPECT_EQ(init->RestartCount(), 1);
    // GameManager, PoolManager, TextManager and AdmobManager live through a restart; DataManager,
    // SoundManager and IAPManager are replaced, so pointers to these three must not be kept across
    // it.
    EXPECT_EQ(serial(GameManager::Instance()), gameManager);
    EXPECT_EQ(serial(PoolManager::Instance()), poolManager);
    EXPECT_EQ(serial(TextManager::Instance()), textManager);
    EXPECT_EQ(serial(AdmobManager::Instance()), admob);
    EXPECT_NE(serial(DataManager::Instance()), data);
    EXPECT_NE(serial(SoundManager::Instance()), sound);
    EXPECT_NE(serial(IAPManager::Instance()), iap);
    EXPECT_FALSE(oldTitle) << "the old title was destroyed";
    EXPECT_TRUE(GameManager::Instance()->HasKey<UITitle>());
    EXPECT_TRUE(oldView) << "a view that was out survives the pool's clear";
    // Back at three although one view is still out: the pool was cleared and filled afresh.
    EXPECT_EQ(PoolManager::Instance()->Get(typeid(UICommonCharacter))->WaitingCount(), 3u);
    EXPECT_EQ(cloud->Calls().size(), dependencyChecks) << "no second dependency check";
    EXPECT_EQ(PreferenceManager::Instance()->LoadString("StartTime", ""), "kept");
    EXPECT_FALSE(oldDownload) << "the old download screen was destroyed";
    EXPECT_TRUE(DownloadShown()) << "the restart opens the download step again";
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_FALSE(GameManager::Instance()->IsActivePopup());
}

TEST_F(Startup, TitleCarriesSignInToTouchToStartAndTheLobby)
{
    Start();
    auto* gm = GameManager::Instance();
    // Takes the place of a finished download, on which the title goes on to the sign-in.
    gm->Notify<UITitle>(UITitle::kNOTIFY::CompleteBundle);
    Frames(2);
    UITitle* title = gm->GetObject<UITitle>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->SignInButtonsShown()) << "no saved login kind";
    title->OnTouchGuest();
    UIPopUp* ask = OpenPopup();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->ContentText(), TextManager::Instance()->GetLocalText(8051));
    Confirm(ask);
    ASSERT_TRUE(gm->HasKey<UITitle>());
    EXPECT_TRUE(gm->GetObject<UITitle>()->TouchToStartShown());
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, SettingData::kLOGIN_TYPE::Guest);
    // First connection asks for the age and consent, then about push messages; either answer to the
    // second clears the flag.
    UIPrivacyPopup* consent = gm->GetObject<UIPrivacyPopup>();
    ASSERT_NE(consent, nullptr) << "a fresh player meets the consent first";
    EXPECT_EQ(OpenPopup(), nullptr) << "the push question waits for the consent";
    consent->SetAge(20);
    consent->OnTouchAgreePersonal();
    consent->OnTouchContinue();
    EXPECT_EQ(DataManager::Instance()->SettingData().AGE, 20);
    UIPopUp* push = OpenPopup();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->ContentText(), TextManager::Instance()->GetLocalText(8000));
    Confirm(push);
    EXPECT_FALSE(DataManager::Instance()->SettingData().IS_FIRST_CONNECTION);
    gm->GetObject<UITitle>()->OnTouchStart();
    Frames(2);
    EXPECT_FALSE(gm->HasKey<UITitle>());
    EXPECT_TRUE(gm->HasKey<UILobby>());
}

TEST_F(Startup, OffscreenRunDrawsTheTitle)
{
    auto& renderer = platform::render::Renderer::Get();
    // The renderer is shared by the whole process and may be set up already, so Init is called
    // only when it is not ready.
    if (!renderer.IsReady())
    {
        platform::render::RenderConfig config;
        config.offscreen = true;
        ASSERT_TRUE(renderer.Init(config));
    }
    // Hooked in before Start so that the frames run there are drawn, and taken out at the end so
    // that later tests run without drawing.
    platform::render::InstallFrameHooks();
    Start();
    Frames(3);
    // The download screen covers the title until its step ends (here: nothing to load).
    UIBundle* download = GameManager::Instance()->GetObject<UIBundle>();
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(renderer.SaveScreenshot(std::string(GAME_TEST_BINARY_DIR) + "/startup-download.png"));
    // Its own darker ground, not the title's.
    EXPECT_NEAR(renderer.PixelAt(renderer.Width() / 2, renderer.Height() - 20).b, 0.2f, 0.03f);
    // Ends the download step by hand, which closes the screen that hides the title.
    download->EndLoadBunlde();
    EXPECT_FALSE(DownloadShown());
    Frames(3);
    const std::string shot = std::string(GAME_TEST_BINARY_DIR) + "/startup-title.png";
    ASSERT_TRUE(renderer.SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // The title's background colour covers the centre of the screen.
    platform::Color c = renderer.PixelAt(renderer.Width() / 2, renderer.Height() - 20);
    EXPECT_NEAR(c.b, 0x40 / 255.0f, 0.05f);
    platform::render::RemoveFrameHooks();
}
}  // namespace

namespace
{
// A coupon host without its key: every registration and reward list fails at once.
void CouponFails(bool fails)
{
    platform::Settings::Get().Set("COUPON.SERVICE_HOST", fails ? "https://coupon.invalid" : "");
    platform::Settings::Get().Set("COUPON.KEY_FILE", "");
    // The manager is initialized again after the settings have changed, so that it works with the
    // new host.
    CouponManager::Instance()->Initialization();
}

// The open popup with the network text 8019 (the download step may show its own meanwhile).
UIPopUp* ShownPopup()
{
    // A popup counts only if it is active in the scene and has the right text, since others can be
    // open as well.
    for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
        if (p->GetGameObject()->IsActiveInHierarchy() && p->ContentText() == TextManager::Instance()->GetLocalText(8019))
            return p;
    return nullptr;
}

// Registration and reward list share one failure counter, m_MaxAttempt. The first five failures
// lead to a retry each, and the sixth resets the counter to 0 and shows popup 8019. A success in
// between does not reset it, so the second request gets only the retries that the first left over.
class StartupRetry : public Startup
{
protected:
    // A returning guest whose coupon registration fails `registrationFailures` times (6: always).
    void Run(int registrationFailures)
    {
        // Must be stored before Start, so that the title finds a saved login kind and signs in
        // without a tap.
        platform::PreferenceStore::Get().SetString("SettingData", R"({"LOGIN_TYPE": 4, "IS_FIRST_CONNECTION": false})");
        CouponFails(true);
        Start();
        auto* gm = GameManager::Instance();
        testsupport::LogCapture log;
        gm->Notify<UITitle>(UITitle::kNOTIFY::CompleteBundle);
        UITitle* title = gm->GetObject<UITitle>();
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->SignInButtonsShown()) << "the saved guest signs in by itself";
        if (registrationFailures < 6)
        {
            // The host stops failing once the count reaches the wanted number, so the next retry
            // succeeds and registration ends with the count still there.
            ASSERT_TRUE(engine().RunUntil([&] { return title->m_MaxAttempt == registrationFailures; }, 3000, 1.0 / 60));
            CouponFails(false);
            ASSERT_TRUE(engine().RunUntil([&] { return title->TouchToStartShown(); }, 600, 1.0 / 60));
            EXPECT_EQ(title->m_MaxAttempt, registrationFailures) << "a success keeps the count";
            CouponFails(true);
            // Drops the registration's retry lines, so that the count below covers the reward list
            // alone.
            log.Clear();
            title->OnTouchStart();
        }
        // Retries 2 s apart on the stepped clock, then popup 8019, which resets the count.
        const size_t retries = registrationFailures < 6 ? 5 - registrationFailures : 5;
        ASSERT_TRUE(engine().RunUntil([&] { return log.Count("Retrying in 2 seconds") == retries; }, 3000, 1.0 / 60));
        ASSERT_TRUE(engine().RunUntil([&] { return title->m_MaxAttempt == 0; }, 300, 1.0 / 60));
        Frames(60);
        EXPECT_EQ(log.Count("Retrying in 2 seconds"), retries) << "no retry after the sixth failure";
        ASSERT_NE(ShownPopup(), nullptr);
        // The download step may have raised its own network popup: answer every one.
        while (UIPopUp* popup = ShownPopup()) Confirm(popup);
        // Where the player ends up depends on the request that failed: a failed registration has
        // no sign-in to keep, a failed reward list does.
        if (registrationFailures == 6)
        {
            EXPECT_TRUE(title->SignInButtonsShown()) << "not a title without buttons";
        }
        else
        {
            EXPECT_TRUE(title->TouchToStartShown()) << "touching again starts a new series";
        }
    }
};

// With the count at 2, the reward list fails at 3, 4 and 5 with a retry each, and the sixth
// failure ends the series.
TEST_F(StartupRetry, TwoRegistrationFailuresLeaveTheRewardListThreeRetries) { Run(2); }
TEST_F(StartupRetry, SixFailuresAfterAnAutomaticSignInOfferTheSignInButtons) { Run(6); }
}  // namespace

TEST(TitleDailyUpdate, ANewDayByYearThenMonthThenDayOfTheMonth)
{
    struct Case
    {
        const char* name;
        DateTime attendance, now;
        bool newDay;
    };
    // The parts of the date are compared, not the time between the two moments. A later month is
    // enough though the day falls from 25 to 1, and going from 10 May back to 20 April counts as a
    // new day too, while going back from 20 to 10 in the same month does not.
    const Case cases[] = {
        {"31 December, then 1 January", DateTime(2025, 12, 31, 23, 0), DateTime(2026, 1, 1, 0, 5), true},
        {"clock moved back a month: 10 May, now 20 April", DateTime(2026, 5, 10), DateTime(2026, 4, 20), true},
        {"next month", DateTime(2026, 1, 25), DateTime(2026, 2, 1), true},
        {"later the same day", DateTime(2026, 5, 10, 8, 0), DateTime(2026, 5, 10, 23, 0), false},
        {"clock moved back within the month", DateTime(2026, 5, 20), DateTime(2026, 5, 10), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UITitle::IsNewDayForTest(c.attendance.Ticks, c.now.Ticks), c.newDay) << c.name;
}

namespace
{
// Signs in a saved guest whose first connection is still open, so of the two questions only the
// one about notifications is asked. The language decides the voice setting, and the answer decides
// PUSH; both are then read back from the store.
class StartupFirstRun : public Startup
{
protected:
    // A first run with an age on record, in `language`, answering the notification question.
    void Run(const char* language, bool acceptPush, bool koreanVoice)
    {
        platform::PreferenceStore::Get().SetString(
            "SettingData", R"({"LOGIN_TYPE": 4, "IS_FIRST_CONNECTION": true, "AGE": 30, "VOICE_VOLUME": 0.8})");
        Start();
        // The language has to be set before CompleteBundle, since the voice setting is derived
        // from it on the way to the question.
        LocalizationSettings::Instance()->SetLanguage(language);
        auto* gm = GameManager::Instance();
        gm->Notify<UITitle>(UITitle::kNOTIFY::CompleteBundle);
        ASSERT_TRUE(engine().RunUntil([&] { return gm->GetObject<UITitle>()->TouchToStartShown(); }, 600, 1.0 / 60));
        EXPECT_FALSE(gm->HasKey<UIPrivacyPopup>()) << "an age on record skips the consent";
        EXPECT_EQ(DataManager::Instance()->SettingData().USE_KOREAN_VOICE, koreanVoice) << "set before the question";
        UIPopUp* push = nullptr;
        // Searched by its text, since a popup of the download step may be open as well.
        for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
            if (p->GetGameObject()->IsActiveInHierarchy() && p->ContentText() == TextManager::Instance()->GetLocalText(8000))
                push = p;
        ASSERT_NE(push, nullptr);
        ASSERT_EQ(push->Buttons().size(), 2u);
        // Of the two buttons, 0 refuses and 1 accepts.
        platform::ui::TapObject(push->Buttons()[acceptPush ? 1 : 0]->GetGameObject());
        Frames(2);
        // Reads the saved copy, not the live data, which shows that the answer was written out.
        const ::SettingData stored = PreferenceManager::Instance()->Load<::SettingData>(EncryptManager::kTYPE::None);
        EXPECT_FALSE(stored.IS_FIRST_CONNECTION);
        EXPECT_EQ(stored.PUSH, acceptPush);
        EXPECT_EQ(stored.USE_KOREAN_VOICE, koreanVoice);
        EXPECT_FLOAT_EQ(stored.VOICE_VOLUME, koreanVoice ? 0.8f : 0.0f);
    }
};

TEST_F(StartupFirstRun, EnglishMutesTheVoicesAndAcceptsPush) { Run("English", true, false); }
TEST_F(StartupFirstRun, KoreanKeepsTheVoicesAndRefusesPush) { Run("Korean", false, true); }
}  // namespace
