/*
 * Tests the cloud save slot, sign-in, the path from the player record to the managers, and the ad
 * popups, using a local games service that keeps its slot in files and can be told to fail, delay
 * or report a conflict. A cloud test prepares `games`, makes a request through the manager
 * singletons, runs frames so that the answer can arrive, then checks the answer and, where it
 * matters, the events gathered in `connects`. A save can succeed only once the registered service
 * is signed in. The managers are shared singletons, so tests clear or replace what an earlier step
 * left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "ServicesUi.h"
#include "shell/UIToast.h"

namespace
{
using namespace frametest;
namespace sdk = platform::sdk;

class Services : public FrameTest
{
protected:
    // Data, preferences and saves all go under the fixture's own temp directory, so a slot written
    // by one test is not found by the next. `connects` records OnConnect values in the order they
    // are raised, which lets a test check the sequence as well as the final answer.
    void SetUp() override
    {
        FrameTest::SetUp();
        sdk::ResetServices();
        platform::device::SetDataFolder(m_Dir.Path());
        platform::PreferenceStore::Configure(m_Dir.Path());
        games = std::make_shared<sdk::LocalGamesService>(m_Dir.Path() + "/saves");
        sdk::SetGamesService(games);
        servicestest::MakeUiWithToasts();
        m_Connect = GPGSManager::OnConnect.Subscribe([this](bool on) { connects.push_back(on); });
    }
    // Unsubscribing comes first: OnConnect is static and outlives the fixture, while the
    // subscribed lambda holds `this` and would push into a destroyed vector if it were still
    // registered afterwards.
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
    // An empty optional means that no answer came within three frames, so a test can tell a silent
    // manager from one that answered false.
    std::optional<bool> Save(const std::string& text)
    {
        std::optional<bool> result;
        GPGSManager::Instance()->SaveGame(text, [&](bool ok) { result = ok; });
        Frames(3);
        return result;
    }
    // LoadGame has one string callback for every outcome: the record's text, "" for an empty slot,
    // or "Fail_LoadData" when signed out. Tests that need the reason itself call LoadSnapshot.
    std::optional<std::string> Load()
    {
        std::optional<std::string> result;
        GPGSManager::Instance()->LoadGame([&](const std::string& t) { result = t; });
        Frames(3);
        return result;
    }
    testsupport::TempDir m_Dir;
    // The same object is registered with the sdk, so a failure or delay set here affects the
    // manager's next request.
    std::shared_ptr<sdk::LocalGamesService> games;
    std::vector<bool> connects;
    // Replaced when a test subscribes again; TearDown releases the token held last.
    platform::Event<bool>::Token m_Connect{};
};

TEST_F(Services, CloudSlotRoundTripAndWriteFailures)
{
    SignIn();
    EXPECT_EQ(Save("{\"user\":1}"), std::optional<bool>(true));
    EXPECT_EQ(Load(), std::optional<std::string>("{\"user\":1}"));
    // A successful save raises two events and a load that finds a record raises one, hence three.
    // The failing saves below also raise two, true and then false.
    EXPECT_EQ(connects, (std::vector<bool>{true, true, true}));

    struct Case
    {
        const char* name;
        // Pointing at the member that arms the failure lets one loop body cover both stages of a
        // write.
        void (sdk::LocalGamesService::*fail)(sdk::SavedGameRequestStatus);
    };
    const Case cases[] = {
        {"open fails on save", &sdk::LocalGamesService::FailNextOpen},
        {"commit fails", &sdk::LocalGamesService::FailNextCommit},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Events of earlier saves are dropped so that the list below holds this save's alone. The
        // failure armed next is used up by that save, which is why the load after the loop
        // succeeds with no reset.
        connects.clear();
        (games.get()->*c.fail)(sdk::SavedGameRequestStatus::InternalError);
        EXPECT_EQ(Save("x"), std::optional<bool>(false));
        EXPECT_EQ(connects, (std::vector<bool>{true, false}));
    }
    // A failed write keeps what was saved before, and the next one goes through.
    EXPECT_EQ(Load(), std::optional<std::string>("{\"user\":1}"));
    EXPECT_EQ(Save("{\"user\":2}"), std::optional<bool>(true));
}

// A read that fails is not an empty slot: it answers the failure, and nothing writes the slot
// for the rest of the run, so a record this run never saw is not overwritten.
TEST_F(Services, AFailedReadIsNotEmptyAndStopsWritesForTheRun)
{
    // Either failure must be reported as Failed and not Empty: a caller that took it for an empty
    // slot could go on to write a default record over the real one.
    for (const bool openFails : {true, false})
    {
        SCOPED_TRACE(openFails ? "open fails" : "read fails");
        GPGSManager::Instance()->DisposeObject();
        // The subscription is taken again after the dispose, and its token overwrites the old one
        // so that TearDown releases the current subscription.
        m_Connect = GPGSManager::OnConnect.Subscribe([this](bool on) { connects.push_back(on); });
        SignIn();
        ASSERT_EQ(Save("{\"user\":\"cloud\"}"), std::optional<bool>(true));
        const std::string slotFile = games->Folder() + "/save_data";
        auto fileText = [&] {
            std::string all;
            // Joins the contents of the whole folder, so a change to the slot's data is caught
            // whichever file holds it.
            for (const auto& e : std::filesystem::directory_iterator(games->Folder()))
            {
                std::ifstream in(e.path(), std::ios::binary);
                all += std::string(std::istreambuf_iterator<char>(in), {});
            }
            return all;
        };
        const std::string before = fileText();
        if (openFails) games->FailNextOpen(sdk::SavedGameRequestStatus::TimeoutError);
        else games->FailNextRead(sdk::SavedGameRequestStatus::InternalError);
        std::optional<GPGSManager::LoadResult> result;
        // This read uses up the injected failure. The save that follows is therefore refused
        // because of the manager's own failed-load state, not by the service.
        GPGSManager::Instance()->LoadSnapshot([&](GPGSManager::LoadResult r, const std::string&) { result = r; });
        Frames(3);
        EXPECT_EQ(result, std::optional(GPGSManager::LoadResult::Failed));
        EXPECT_TRUE(GPGSManager::Instance()->HasFailedLoad());
        EXPECT_EQ(Save("{\"user\":\"local default\"}"), std::optional<bool>(false));
        EXPECT_EQ(fileText(), before) << "the slot file is unchanged";
        // The block lasts until a read succeeds: this load finds the record and clears
        // HasFailedLoad, after which the save below is accepted.
        EXPECT_EQ(Load(), std::optional<std::string>("{\"user\":\"cloud\"}")) << "a later read still finds it";
        EXPECT_FALSE(GPGSManager::Instance()->HasFailedLoad());
        EXPECT_EQ(Save("{\"user\":\"cloud, read again\"}"), std::optional<bool>(true)) << "once read, writes go on";
    }
}

TEST_F(Services, SignedOutSaveAnswersFalseAndLoadFallsBack)
{
    EXPECT_EQ(Save("x"), std::optional<bool>(false));
    // The fallback text is a marker, not a record, and differs from the "" of an empty slot. The
    // load tells the player through a toast; the one event in the list below comes from the save.
    EXPECT_EQ(Load(), std::optional<std::string>("Fail_LoadData"));
    EXPECT_EQ(connects, (std::vector<bool>{false})) << "a signed-out load raises nothing";
    auto toasts = platform::GameObject::FindObjectsOfType<UIToast>();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front()->Text(), "Fail Load Game Data, Create DefaultData");
}

TEST_F(Services, EmptySlotLoadsAsNothing)
{
    SignIn();
    EXPECT_EQ(Load(), std::optional<std::string>(""));
    std::optional<GPGSManager::LoadResult> result;
    GPGSManager::Instance()->LoadSnapshot([&](GPGSManager::LoadResult r, const std::string&) { result = r; });
    Frames(3);
    EXPECT_EQ(result, std::optional(GPGSManager::LoadResult::Empty));
}

// Saves asked while one is being written are folded into one more write of the newest text.
TEST_F(Services, OneCommitAtATimeNewestLast)
{
    SignIn();
    // The delay keeps the first write in progress while the other two are asked for, since no
    // frame runs between the three calls.
    games->SetDefaultDelay(0.1);
    std::vector<std::string> answers;
    for (const char* text : {"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"})
        GPGSManager::Instance()->SaveGame(text, [&answers, text](bool ok) {
            // `text` is captured by value because the loop variable is gone when the answer comes;
            // the literal it points to lives on.
            answers.push_back(std::string(text) + (ok ? " ok" : " failed"));
        });
    Frames(60);
    EXPECT_EQ(answers, (std::vector<std::string>{"{\"n\":1} ok", "{\"n\":2} ok", "{\"n\":3} ok"}));
    int commits = 0;
    // rfind with position 0 can match only at the start, so this is a prefix test whose bool adds
    // 0 or 1. While n=1 is being written, n=2 is replaced by n=3, which gives two commits yet
    // three ok answers.
    for (const auto& c : games->Calls()) commits += c.rfind("commit", 0) == 0;
    EXPECT_EQ(commits, 2) << "the first text, then only the newest";
    // Load waits only three frames for its answer, so the delay has to go first.
    games->SetDefaultDelay(0);
    EXPECT_EQ(Load(), std::optional<std::string>("{\"n\":3}"));
}

// The slot's played time is the record's total play, so a conflict keeps the most-played save
// whatever the time of day it was made.
TEST_F(Services, AConflictKeepsTheMostPlayedSave)
{
    SignIn();
    struct Case
    {
        const char* name;
        // Played time in milliseconds: 7200000 is two hours, 60000 is one minute.
        int64_t here, other;
        bool keepsHere;
    };
    const Case cases[] = {
        {"this device played more", 7200000, 60000, true},
        {"the other device played more", 60000, 7200000, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string here = "{\"NAME\":\"here\",\"PLAY_TIME\":" + std::to_string(c.here) + "}";
        ASSERT_EQ(Save(here), std::optional<bool>(true));
        const std::string other = "{\"NAME\":\"other\",\"PLAY_TIME\":" + std::to_string(c.other) + "}";
        // The other device's copy is dated after ours in both cases, so the date alone would pick
        // it twice. The first case, 7200000 here against 60000 there, therefore shows that played
        // time decides.
        sdk::SnapshotMetadata meta;
        meta.filename = "save_data";
        meta.playedTimeMs = c.other;
        // Saved later in the day than ours.
        meta.lastModifiedMs = 4102444800000;
        ASSERT_TRUE(games->InjectConflict("save_data", std::vector<uint8_t>(other.begin(), other.end()), meta));
        EXPECT_EQ(Load(), std::optional<std::string>(c.keepsHere ? here : other));
    }
    // Text that cannot be parsed and a negative time both count as 0 instead of raising an error.
    EXPECT_EQ(GPGSManager::PlayedTimeOf("{\"PLAY_TIME\":5}"), 5);
    EXPECT_EQ(GPGSManager::PlayedTimeOf("not json"), 0);
    EXPECT_EQ(GPGSManager::PlayedTimeOf("{\"PLAY_TIME\":-5}"), 0);
}

// Sign-in: when the first connection loads the cloud record, and which events it raises.
TEST_F(Services, LoginMoments)
{
    struct Case
    {
        const char* name;
        bool signedInBefore;
        bool authOk;
        bool firstConnection;
        bool cloudHasRecord;
        bool called;
        // Selects the name expected inside the callback: the cloud's when true, "local" when
        // false.
        bool loadsCloud;
        std::vector<bool> events;
    };
    const Case cases[] = {
        // The read raises its own event before the sign-in's.
        {"signs in, first connection, cloud record", false, true, true, true, true, true, {true, true}},
        {"signs in, first connection, empty slot", false, true, true, false, true, false, {false, true}},
        {"signs in, not the first connection", false, true, false, true, true, false, {true}},
        {"already signed in, first connection", true, true, true, true, true, true, {true}},
        {"already signed in, later connection", true, true, false, true, true, false, {}},
        {"sign-in fails", false, false, true, true, false, false, {false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, numbered from 0 by its index in the table, so the slot
        // starts empty unless the case fills it.
        games = std::make_shared<sdk::LocalGamesService>(m_Dir.Path() + "/saves-" + std::to_string(&c - cases));
        sdk::SetGamesService(games);
        DataManager* dm = DataManager::Instance();
        dm->SetUserData(platform::json::Json::object(), SettingData::kLOGIN_TYPE::Google);
        dm->UserData()->NAME = "local";
        // Writing the record needs a signed-in service, so the case signs in for this step; the
        // state it is meant to start from is set afterwards.
        if (c.cloudHasRecord)
        {
            games->SetSignedIn(true);
            ::UserData cloud;
            cloud.NAME = "from the cloud";
            ASSERT_EQ(Save(platform::json::WriteText(cloud)), std::optional<bool>(true));
        }
        games->SetSignedIn(c.signedInBefore);
        games->SetAuthenticateResult(c.authOk, c.authOk ? "" : "cancelled");
        dm->SettingData().IS_FIRST_CONNECTION = c.firstConnection;
        // Drops the events raised by writing the cloud record above.
        connects.clear();
        std::string nameWhenCalled;
        bool called = false;
        GPGSManager::Instance()->Login([&] {
            called = true;
            // Read inside the callback, to show that the cloud record has already replaced the
            // held one when the caller goes on.
            nameWhenCalled = DataManager::Instance()->UserData()->NAME;
        });
        Frames(5);
        EXPECT_EQ(called, c.called);
        if (c.called) { EXPECT_EQ(nameWhenCalled, c.loadsCloud ? "from the cloud" : "local"); }
        EXPECT_EQ(connects, c.events);
    }
}

// The player data saves to and loads from the cloud slot, and sets the ad flag, through the
// managers themselves.
TEST_F(Services, DataStoreReachesTheManagers)
{
    SignIn();
    DataManager* dm = DataManager::Instance();
    // Starts as true so that the false checked below must come from SetUserData.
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

    // The held record now differs from the slot, so finding "Linked" again proves that the load
    // replaced it.
    dm->UserData()->NAME = "Changed here";
    std::optional<bool> loaded;
    dm->LoadGPGS([&](bool ok) { loaded = ok; });
    Frames(3);
    EXPECT_EQ(loaded, std::optional<bool>(true));
    EXPECT_EQ(dm->UserData()->NAME, "Linked") << "the cloud record replaces the held one";

    // The ad-free item sets the flag as it is merged.
    dm->ParseToItem(platform::json::Json::parse(R"({"203":{"ITEM_CODE":203,"QTY":1}})"), false);
    EXPECT_TRUE(AdmobManager::Instance()->m_IsAdsIgnore);

    // The receipts go in as b and then a, so the expected list shows that IDs do not come back in
    // the order they were added.
    IAPManager::Instance()->AddReceipt("b.pack", "t2", 2);
    IAPManager::Instance()->AddReceipt("a.pack", "t1", 1);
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

    // Tapping runs the callback, hides the popup and empties the callback. Only this popup's own
    // entry may leave the queue, although it was shown last and the first is still open.
    platform::ui::TapObject(second->rightBtn);
    Frames(2);
    EXPECT_EQ(right, 1);
    EXPECT_FALSE(second->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(second->rightBtnCallback);
    EXPECT_TRUE(gm()->IsActivePopup()) << "the first popup's entry stays";

    // Called directly instead of tapped, so the effect is checked with no frame in between. With
    // both popups closed, no active entry is left.
    first->TouchLeftButton();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(gm()->IsActivePopup());
    // Leaving twice does nothing more.
    first->ExitPopUp();
    EXPECT_EQ(left, 1);
}

}  // namespace
