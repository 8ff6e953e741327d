#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/FrameTestSupport.h"
#include "frame/Initialization.h"
#include "frame/PoolManager.h"
#include "frame/Tags.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/GamesService.h"
#include "platform/sdk/Services.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITemplate.h"
#include "services/ADPopUp.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "services/ServiceManagers.h"
#include "shell/UIToast.h"

namespace
{
using namespace frametest;
namespace sdk = platform::sdk;

class Services : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        sdk::ResetServices();
        platform::device::SetDataFolder(m_Dir.Path());
        platform::PreferenceStore::Configure(m_Dir.Path());
        games = std::make_shared<sdk::LocalGamesService>(m_Dir.Path() + "/saves");
        sdk::SetGamesService(games);
        Initialization::RegisterComponentTypes();
        auto* root = platform::ui::UIRoot::CreateDefault();
        root->SetTag(EnumName(kTAG::UIRoot));
        gm()->InitUIRootTag(kTAG::UIRoot);
        PoolManager::Instance()->Initialization(kTAG::UIRoot);
        PoolManager::Instance()->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);
        UIToast::m_Depth = UIToast::m_Count = UIToast::m_DisposeCount = 0;
        m_Connect = GPGSManager::OnConnect.Subscribe([this](bool on) { connects.push_back(on); });
    }
    void TearDown() override
    {
        GPGSManager::OnConnect.Unsubscribe(m_Connect);
        FrameTest::TearDown();
        platform::PreferenceStore::Shutdown();
        sdk::ResetServices();
    }
    void SignIn()
    {
        games->SetSignedIn(true);
    }
    std::optional<bool> Save(const std::string& text)
    {
        std::optional<bool> result;
        GPGSManager::Instance()->SaveGame(text, [&](bool ok) { result = ok; });
        Frames(3);
        return result;
    }
    std::optional<std::string> Load()
    {
        std::optional<std::string> result;
        GPGSManager::Instance()->LoadGame([&](const std::string& t) { result = t; });
        Frames(3);
        return result;
    }
    testsupport::TempDir m_Dir;
    std::shared_ptr<sdk::LocalGamesService> games;
    std::vector<bool> connects;
    platform::Event<bool>::Token m_Connect{};
};

TEST_F(Services, CloudSlotRoundTripAndFailures)
{
    SignIn();
    EXPECT_EQ(Save("{\"user\":1}"), std::optional<bool>(true));
    EXPECT_EQ(Load(), std::optional<std::string>("{\"user\":1}"));
    EXPECT_EQ(connects, (std::vector<bool>{true, true, true}));

    struct Case
    {
        const char* name;
        void (sdk::LocalGamesService::*fail)(sdk::SavedGameRequestStatus);
        bool save;
    };
    const Case cases[] = {
        {"open fails on save", &sdk::LocalGamesService::FailNextOpen, true},
        {"commit fails", &sdk::LocalGamesService::FailNextCommit, true},
        {"open fails on load", &sdk::LocalGamesService::FailNextOpen, false},
        {"read fails", &sdk::LocalGamesService::FailNextRead, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        connects.clear();
        (games.get()->*c.fail)(sdk::SavedGameRequestStatus::InternalError);
        if (c.save) EXPECT_EQ(Save("x"), std::optional<bool>(false));
        else EXPECT_EQ(Load(), std::optional<std::string>(""));
        ASSERT_FALSE(connects.empty());
        EXPECT_FALSE(connects.back());
    }
    // A failed write keeps what was saved before.
    EXPECT_EQ(Load(), std::optional<std::string>("{\"user\":1}"));
}

TEST_F(Services, SignedOutSaveNeverAnswersAndLoadFallsBack)
{
    EXPECT_EQ(Save("x"), std::nullopt);
    EXPECT_EQ(Load(), std::optional<std::string>("Fail_LoadData"));
    EXPECT_EQ(connects, (std::vector<bool>{false, false}));
    auto toasts = platform::GameObject::FindObjectsOfType<UIToast>();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front()->Text(), "Fail Load Game Data, Create DefaultData");
}

TEST_F(Services, EmptySlotLoadsAsNothing)
{
    SignIn();
    EXPECT_EQ(Load(), std::optional<std::string>(""));
}

// The player data saves to and loads from the cloud slot, and sets the ad flag, through the
// managers themselves.
TEST_F(Services, DataStoreReachesTheManagers)
{
    SignIn();
    DataManager* dm = DataManager::Instance();
    AdmobManager::Instance()->m_IsAdsIgnore = true;
    dm->SetUserData(platform::json::Json::object(), SettingData::kLOGIN_TYPE::Google);
    ASSERT_NE(dm->UserData(), nullptr);
    EXPECT_FALSE(AdmobManager::Instance()->m_IsAdsIgnore) << "a new record starts with ads";
    dm->UserData()->NAME = "Linked";
    dm->SaveGPGS();
    Frames(3);
    const std::string written = platform::json::WriteText(*dm->UserData());
    EXPECT_EQ(GPGSManager::Instance()->m_SaveData, written);
    EXPECT_EQ(Load(), std::optional<std::string>(written)) << "the slot holds the saved record";

    dm->UserData()->NAME = "Changed here";
    std::optional<bool> loaded;
    dm->LoadGPGS([&](bool ok) { loaded = ok; });
    Frames(3);
    EXPECT_EQ(loaded, std::optional<bool>(true));
    EXPECT_EQ(dm->UserData()->NAME, "Linked") << "the cloud record replaces the held one";

    // The ad-free item sets the flag as it is merged.
    dm->ParseToItem(platform::json::Json::parse(R"({"203":{"ITEM_CODE":203,"QTY":1}})"), false);
    EXPECT_TRUE(AdmobManager::Instance()->m_IsAdsIgnore);

    IAPManager::Instance()->m_PurchaseLog["b.pack"] = {"t2", 2};
    IAPManager::Instance()->m_PurchaseLog["a.pack"] = {"t1", 1};
    EXPECT_EQ(IAPManager::Instance()->GetPurchasedID(), (std::vector<std::string>{"a.pack", "b.pack"}));
}

// Two ad popups: the back key reaches neither; closing the second first leaves the first queued.
TEST_F(Services, AdPopupButtonsAndBackKey)
{
    ADPopUp* first = ADPopUp::Take();
    ADPopUp* second = ADPopUp::Take();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    int left = 0, right = 0;
    first->LeftButtonCallBack([&] { ++left; });
    second->RightButtonCallBack([&] { ++right; });
    first->Show();
    second->Show();
    EXPECT_TRUE(gm()->IsActivePopup());
    platform::Input::Get().PushBack();
    Frames(1);
    EXPECT_TRUE(first->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(second->GetGameObject()->IsActiveSelf());

    platform::ui::TapObject(second->rightBtn);
    Frames(2);
    EXPECT_EQ(right, 1);
    EXPECT_FALSE(second->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(second->rightBtnCallback);
    EXPECT_TRUE(gm()->IsActivePopup()) << "the first popup's entry stays";

    first->TouchLeftButton();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(gm()->IsActivePopup());
    // Leaving twice does nothing more.
    first->ExitPopUp();
    EXPECT_EQ(left, 1);
}

}  // namespace
