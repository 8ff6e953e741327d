/*
 * Tests the bundle download screen at three levels: the progress text alone, a bare UIBundle with
 * hand-made widgets, and the complete start-up against a loopback server. The start-up tests
 * create the first scene, wait until Initialization has its dependencies, then watch the
 * GameManager for the UIBundle screen to appear and to go away. Managers and the bundle cache
 * outlive a single start, so a test that starts the game more than once clears them in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FrameTestSupport.h"
#include "NetworkFixture.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/Initialization.h"
#include "frame/TextManager.h"
#include "frame/UIBundle.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "frame/UtilManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/Settings.h"
#include "platform/sdk/Services.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "shell/UIPopUp.h"
#include "services/ServiceManagers.h"
#include "shell/UITitle.h"

namespace
{
TEST(UIBundleFormat, ProgressLabelIsLocaleFreeAndZeroTotalShowsZero)
{
    // Sizes are divided by 1048576 for the MB figures, and 1048576 of 4194304 bytes is 25%.
    EXPECT_EQ(UIBundle::FormatProgress(1048576, 4194304), "Downloading 25% (1.00MB/4.00MB)");
    // A total of zero must not reach the division for the percentage.
    EXPECT_EQ(UIBundle::FormatProgress(0, 0), "Downloading 0% (0.00MB/0.00MB)");
    EXPECT_EQ(UIBundle::FormatProgress(4194304, 4194304), "Downloading 100% (4.00MB/4.00MB)");
}

// The Korean game showed the English label: the form comes from the local text table of the language.
TEST(UIBundleFormat, ProgressLabelTakesTheLanguagesForm)
{
    // The optional third argument is the form: {0} takes the percentage, {1} the finished MB and
    // {2} the total.
    EXPECT_EQ(UIBundle::FormatProgress(1048576, 4194304, "다운로드 중 {0}% ({1}MB/{2}MB)"),
              "다운로드 중 25% (1.00MB/4.00MB)");
}

class UIBundleScreen : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* go = platform::GameObject::Create("UIBundle");
        // UIBundle is added to an empty object, so the widgets it writes to are created and
        // assigned by hand below.
        screen = go->AddComponent<UIBundle>();
        auto* tip = platform::GameObject::Create("Script", go);
        screen->m_LabelOfScript = tip->AddComponent<platform::ui::UILabel>();
        auto* bar = platform::GameObject::Create("Proceed", go);
        screen->m_SpriteOfProceed = bar->AddComponent<platform::ui::UISprite>();
        auto* label = platform::GameObject::Create("ProceedLabel", go);
        screen->m_LabelOfProceed = label->AddComponent<platform::ui::UILabel>();
    }
    UIBundle* screen = nullptr;
};

TEST_F(UIBundleScreen, FirstFinishedPacketCountsTheFirstListEntry)
{
    screen->m_BundleSizes = {1048576, 3145728};
    screen->m_MaxSize = 4194304;
    // This is the number of finished packets, not the position of the running one: with 1, exactly
    // the first size, 1048576, counts as done.
    screen->m_CurrentProceedIndex = 1;
    screen->UpdateUI(0);
    EXPECT_EQ(screen->m_LabelOfProceed->GetText(), "Downloading 25% (1.00MB/4.00MB)");
    EXPECT_FLOAT_EQ(screen->m_SpriteOfProceed->GetFillAmount(), 0.25f);
    // Half of the running packet is weighted with the size at the finished count.
    screen->UpdateUI(0.5f);
    // Finished 1048576 plus half of 3145728 makes 2621440 bytes, or 2.50MB; that is 62.5% of the
    // total, shown as 62.
    EXPECT_EQ(screen->m_LabelOfProceed->GetText(), "Downloading 62% (2.50MB/4.00MB)");
    // Without sizes (the load step) the label keeps its last value.
    screen->m_BundleSizes.clear();
    screen->UpdateUI(1);
    EXPECT_EQ(screen->m_LabelOfProceed->GetText(), "Downloading 62% (2.50MB/4.00MB)");
}

TEST_F(UIBundleScreen, TipsRotateEveryFourSecondsFromTheSavedIndex)
{
    auto* text = TextManager::Instance();
    for (int i = 0; i < 4; ++i)
    {
        screen->m_LoadingDataList.push_back(LoadingData{i + 1, "T", 11001 + i});
        // The texts go straight into the dictionary, so the test needs no language and no table
        // file.
        text->m_DicLocalText[11001 + i] = "tip" + std::to_string(i);
    }
    // 3 is the last of four tips, so the first change already has to wrap round to the start.
    screen->m_LoadingIndex = 3;
    screen->m_CoroutineOfLoading = screen->StartCoroutine(screen->Loading());
    // StartCoroutine runs to the first wait before it returns, so the first tip is on the label
    // already.
    std::vector<std::string> shown{screen->m_LabelOfScript->GetText()};
    for (int i = 0; i < 5; ++i)
    {
        Frames(4 * 64);  // 4 s on the stepped clock
        shown.push_back(screen->m_LabelOfScript->GetText());
    }
    // Six tips are shown from index 3 on: 3, 0, 1, 2, 3, 0. That leaves 1 as the next.
    EXPECT_EQ(shown, (std::vector<std::string>{"tip3", "tip0", "tip1", "tip2", "tip3", "tip0"}));
    // The index kept is the next one to show.
    EXPECT_EQ(screen->m_LoadingIndex, 1);

    // An index saved outside the list starts at the first tip.
    screen->StopCoroutine(screen->m_CoroutineOfLoading);
    screen->m_LoadingIndex = 9;
    screen->UpdateLoading();
    EXPECT_EQ(screen->m_LabelOfScript->GetText(), "tip0");
}

// The whole start-up path: version file and bundles from a loopback HTTPS server, local server
// data, and the title told when the bundles are complete.
class UIBundleFlow : public frametest::NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        frame_detail::ClearRegisteredTemplates();
        // Input has to begin a new frame before each poll for the tap on the popup's button to be
        // seen. TearDown removes the hook by the id kept here.
        m_InputHook = engine().AddFrameHook(platform::FramePhase::PollInput, [] { platform::Input::Get().BeginFrame(); });
        // Preferences go to a temporary folder, so values saved by other runs cannot change the
        // start-up.
        platform::PreferenceStore::Configure(m_Prefs.Path());
        // The reported network state is fixed, so the result does not depend on the machine's
        // connection.
        platform::device::SetInternetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::sdk::ResetServices();
        platform::sdk::SetCloud(std::make_shared<platform::sdk::LocalCloud>());
        auto& settings = platform::Settings::Get();
        // Both addresses lead to the loopback server, for the bundles and for the version file
        // written below.
        settings.Set("ASSET_SERVER_URL", Base());
        settings.Set("VERSION_CHECK_HOST", Base());
        WriteFile(Www() + "/APP_VERSION/app_version.json", R"({"version":"2.5","review":false,"url":"https://x"})");
        RegisterNetworkComponentTypes();
    }
    void TearDown() override
    {
        engine().RemoveFrameHook(m_InputHook);
        platform::sdk::ResetServices();
        NetworkTest::TearDown();
        frame_detail::ClearRegisteredTemplates();
        // Drops the server addresses set in SetUp, which are of no use once this server is gone.
        platform::Settings::Get().Reload();
        // The store is closed here because its temporary folder is a member and is deleted right
        // after TearDown.
        platform::PreferenceStore::Shutdown();
        platform::device::ResetForTests();
    }
    // Starts the game and runs until the download screen is gone (or 30 s pass).
    void StartAndDownload()
    {
        Initialization* init = Initialization::CreateFirstScene();
        engine().RunUntil([&] { return init->GetStage() != Initialization::Stage::WaitingForDependencies; }, 600);
        // The screen must be seen first: before it is pushed, the wait for its absence below would
        // succeed at once.
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->HasKey<UIBundle>(); }));
        ASSERT_TRUE(RunUntil([] { return !GameManager::Instance()->HasKey<UIBundle>(); }));
    }
    testsupport::TempDir m_Prefs;
    platform::Engine::HookId m_InputHook = 0;
};

TEST_F(UIBundleFlow, DownloadsEveryBundleThenTheSecondStartLoadsFromTheCache)
{
    WriteServer({"scripts", "atlas", "bgm"});
    testsupport::LogCapture log;
    StartAndDownload();
    EXPECT_EQ(BundleManager::Instance()->m_DicBundle.size(), 3u);
    EXPECT_TRUE(log.Contains("3 : 3"));  // all three downloaded

    // A restart: the bundles are cached, so nothing downloads.
    for (auto* go : platform::GameObject::FindObjectsOfType<Initialization>()) platform::GameObject::DestroyImmediate(go->GetGameObject());
    GameManager::Instance()->Clear(nullptr);
    // The loaded bundles are released, so a count of three after the second start means they were
    // loaded again. The cache on disk is left alone.
    BundleManager::Instance()->DisposeObject();
    std::filesystem::remove_all(BundleFolder() + "/scripts");  // would fail if fetched
    // The first start's "3 : 3" must not be found by the check after the second.
    log.Clear();
    StartAndDownload();
    EXPECT_EQ(BundleManager::Instance()->m_DicBundle.size(), 3u);
    EXPECT_FALSE(log.Contains("3 : 3"));
}

// One step that keeps failing (a corrupt bundle, a missing index) is retried twice, each later
// than the last; the third failure asks the player with popup 8019, whose button tries again. A
// bundle that comes through before its third failure goes on without asking.
TEST_F(UIBundleFlow, TheThirdFailureOfOneStepAsksThePlayer)
{
    struct Case
    {
        const char* name;
        const char* failure;  // logged once per failed try
        std::function<void()> breakServer;
        // A value of 2 lets the third try succeed, just before the player would be asked.
        int fixAfter;  // failures after which the server is put right; 0: only from the popup
    };
    const Case cases[] = {
        {"a corrupt bundle", "Bundle download failed: atlas",
         [this] { WriteFile(BundleFolder() + "/atlas", "not the bundle the manifest names"); }, 0},
        {"a missing index", "Bundle index not received",
         [] { std::filesystem::remove(BundleFolder() + "/BundleData.json"); }, 0},
        {"a bundle that fails twice, then downloads", "Bundle download failed: atlas",
         [this] { WriteFile(BundleFolder() + "/atlas", "not the bundle the manifest names"); }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case before has changed these files, so each case writes its server anew.
        std::filesystem::remove_all(BundleFolder());
        WriteServer({"scripts", "atlas", "bgm"});
        // Intact copies are set aside before the damage, so the repair restores exactly the files
        // the manifest describes.
        const std::string good = BundleFolder() + "/good";
        std::filesystem::create_directories(good);
        for (const char* f : {"atlas", "BundleData.json"})
            std::filesystem::copy_file(BundleFolder() + "/" + f, good + "/" + f);
        // Overwriting is needed because the damaged atlas is still in place, and copy_file reports
        // an error on an existing target without it.
        auto putRight = [&] {
            for (const char* f : {"atlas", "BundleData.json"})
                std::filesystem::copy_file(good + "/" + f, BundleFolder() + "/" + f,
                                           std::filesystem::copy_options::overwrite_existing);
        };
        c.breakServer();
        // A new capture for each case starts the failure count at zero.
        testsupport::LogCapture log;

        Initialization* init = Initialization::CreateFirstScene();
        engine().RunUntil([&] { return init->GetStage() != Initialization::Stage::WaitingForDependencies; }, 600);
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->HasKey<UIBundle>(); }));
        // The popup is recognised by its text in the current language, as other popups may be
        // open; null means that it is not showing.
        auto popup = [] {
            for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
                if (p->ContentText() == TextManager::Instance()->GetLocalText(8019)) return p;
            return static_cast<UIPopUp*>(nullptr);
        };
        auto gone = [] { return !GameManager::Instance()->HasKey<UIBundle>(); };
        if (c.fixAfter > 0)
        {
            // The server is repaired as soon as the second failure is logged, in the pause before
            // the third try.
            ASSERT_TRUE(RunUntil([&] { return log.Count(c.failure) >= static_cast<size_t>(c.fixAfter); }));
            putRight();
            // Waiting for either outcome makes an unwanted popup fail the test at once instead of
            // running into the time limit.
            ASSERT_TRUE(RunUntil([&] { return gone() || popup(); }));
            EXPECT_TRUE(gone());
            EXPECT_EQ(popup(), nullptr);
            EXPECT_EQ(log.Count(c.failure), static_cast<size_t>(c.fixAfter));
        }
        else
        {
            // The screen going away also ends this wait, so a start-up that wrongly succeeds is
            // reported by the next check.
            ASSERT_TRUE(RunUntil([&] { return popup() || gone(); }));
            ASSERT_NE(popup(), nullptr);
            EXPECT_EQ(log.Count(c.failure), 3u);
            // The download screen stays up behind the question, since its work is not finished.
            EXPECT_TRUE(GameManager::Instance()->HasKey<UIBundle>());
            // Nothing more is tried while the player has not answered.
            Frames(20 * 64);
            EXPECT_EQ(log.Count(c.failure), 3u);
            // The repair comes before the tap, so the try started by the button can succeed.
            putRight();
            UIPopUp* ask = popup();
            ASSERT_FALSE(ask->Buttons().empty());
            // The last button of the popup is the one that tries again.
            platform::ui::TapObject(ask->Buttons().back()->GetGameObject());
            ASSERT_TRUE(RunUntil(gone));
        }
        EXPECT_EQ(BundleManager::Instance()->m_DicBundle.size(), 3u);

        for (auto* go : platform::GameObject::FindObjectsOfType<Initialization>())
            platform::GameObject::DestroyImmediate(go->GetGameObject());
        GameManager::Instance()->Clear(nullptr);
        BundleManager::Instance()->DisposeObject();
        // A bundle left in the cache would be loaded without a download in the next case, and its
        // damaged server file would never be noticed.
        platform::bundles::BundleCache::Get().ClearCache("atlas");
        platform::bundles::BundleCache::Get().ClearCache("scripts");
        platform::bundles::BundleCache::Get().ClearCache("bgm");
    }
}

TEST_F(UIBundleFlow, OffscreenShotOfTheDownloadScreen)
{
    auto& renderer = platform::render::Renderer::Get();
    // The renderer is shared by the whole process and may have been started by another test, so it
    // is set up only when it is not ready.
    if (!renderer.IsReady())
    {
        platform::render::RenderConfig config;
        config.offscreen = true;
        ASSERT_TRUE(renderer.Init(config));
    }
    platform::render::InstallFrameHooks();
    // No bundle list on the asset server: the start-up's download screen stays up, retrying,
    // and its progress is set by hand below.
    Initialization* init = Initialization::CreateFirstScene();
    engine().RunUntil([&] { return init->GetStage() != Initialization::Stage::WaitingForDependencies; }, 600);
    RunUntil([&] { return init->GetStage() == Initialization::Stage::Download; });
    auto* screen = GameManager::Instance()->GetObject<UIBundle>();
    ASSERT_NE(screen, nullptr);
    // The tips come from the game's own list, so the picture shows a real one.
    screen->m_LoadingDataList = UtilManager::Instance()->ParseToResourceJson<LoadingData>("Scripts/LOADING");
    screen->m_LoadingIndex = 0;
    screen->UpdateLoading();
    // The same figures as in the widget test above: one packet of two finished, 25%.
    screen->m_BundleSizes = {1048576, 3145728};
    screen->m_MaxSize = 4194304;
    screen->m_CurrentProceedIndex = 1;
    screen->UpdateUI(0);
    // The changed labels and bar need to be drawn before the picture is taken.
    Frames(3);
    std::string shot = std::string(GAME_BINARY_DIR) + "/uibundle-screenshot.png";
    ASSERT_TRUE(renderer.SaveScreenshot(shot));
    // A size above 1000 bytes rules out an empty or cut-off image; the picture's content is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // Read after the frames have run, this also shows that the retries in the background leave the
    // values set by hand alone.
    EXPECT_EQ(screen->m_LabelOfProceed->GetText(), "Downloading 25% (1.00MB/4.00MB)");
    EXPECT_FALSE(screen->m_LabelOfScript->GetText().empty());
    // The hooks were installed by this test and would go on rendering in later ones.
    platform::render::RemoveFrameHooks();
}
}  // namespace
