/*
 * Feeds replies to ResUpdateUserData, directly or through requests answered by the local server,
 * and checks what reaches the held record, the saved one, the cloud slot and the caller's
 * callback. A refused reply changes nothing and runs no callback; an accepted one is merged
 * section by section, saved once, and then reported. Merging can itself send a request, which is
 * answered and applied inside the outer call. Everything happens before the call returns, except
 * the cloud write, which needs frames to land.
 */
#include "data/Constants.h"
#include "frame/Initialization.h"
#include "frame/PoolManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "platform/ui/UIRoot.h"
#include "server/ServerFixture.h"
#include "shell/UIPopUp.h"
#include "shell/UITopBar.h"

namespace servertest
{
namespace
{
class ReplyApplication : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // The popup pool, as start-up makes it, for the duplicate-access popup.
        Initialization::RegisterComponentTypes();
        // The root must exist and carry its tag before the managers below are given that tag.
        auto* root = platform::ui::UIRoot::CreateDefault();
        root->SetTag(EnumName(kTAG::UIRoot));
        GameManager::Instance()->InitUIRootTag(kTAG::UIRoot);
        PoolManager::Instance()->Initialization(kTAG::UIRoot);
        PoolManager::Instance()->Create<UIPopUp>(Constants::kPREFAB_UI_POPUP, 1);
        TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL", true);
    }

    // The popups on screen now.
    static std::vector<UIPopUp*> ShownPopups()
    {
        // The pool keeps popups that are not in use, so existing objects are filtered down to
        // those active in the hierarchy.
        std::vector<UIPopUp*> shown;
        for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
            if (p->GetGameObject()->IsActiveInHierarchy()) shown.push_back(p);
        return shown;
    }
};

TEST_F(ReplyApplication, EnvelopeKeysInOrderAndTheirSources)
{
    Json before = NetworkManager::GetDefaultNode(13);
    std::vector<std::string> keys;
    for (auto it = before.begin(); it != before.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"UUID", "LOCAL_DT", "API_TYPE", "SERVER_VERSION"}))
        << "no record yet: no DT";
    EXPECT_EQ(before["UUID"], "3c9e07b1a4f26d85e1c03b7f92a6d4e18b5c0f37");
    // No frame runs between building the node and this second reading of the clock. LOCAL_DT and
    // DT travel as text, while API_TYPE and SERVER_VERSION stay numbers.
    EXPECT_EQ(before["LOCAL_DT"], std::to_string(NetworkManager::GetLocalCurrentTime()));
    EXPECT_EQ(before["API_TYPE"], 13);
    EXPECT_EQ(before["SERVER_VERSION"], 0);

    SignInGuest();
    User().DT = 638000000000000000;
    Data()->ServerData().VERSION.SERVER_VERSION = 7;
    Json after = NetworkManager::GetDefaultNode(1);
    keys.clear();
    for (auto it = after.begin(); it != after.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"UUID", "LOCAL_DT", "API_TYPE", "SERVER_VERSION", "DT"}));
    EXPECT_EQ(after["DT"], "638000000000000000");
    EXPECT_EQ(after["SERVER_VERSION"], 7);
}

TEST_F(ReplyApplication, ChildNodesAreKeyedByText)
{
    Json node = Json::object();
    NetworkManager::AddChildNode(node, Json(200), Json(1));
    NetworkManager::AddChildNode(node, Json("A"), Json(2));
    NetworkManager::AddChildNode(node, Json(200), Json(3));
    // The number 200 becomes the key "200", so the third call finds the first one's entry: 1 turns
    // into 3 and the key keeps its place before "A".
    EXPECT_EQ(node.dump(), R"({"200":3,"A":2})") << "a present key is replaced in place";
    EXPECT_EQ(NetworkManager::MakeChildNode(Json(5), Json("x")).dump(), R"({"5":"x"})");
    NetworkManager::AddChildNodeTicks(node, Json("T"), 12.9);
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(node["T"], 12);
}

// One reply with its expected outcome. isError is the transport's own flag, separate from an ERROR
// section inside the reply.
struct ReplyCase
{
    const char* name;
    const char* reply;  // nullptr: no reply
    bool isError;
    bool applied;       // callback ran, record saved
    bool popup;
};

TEST_F(ReplyApplication, NoReplyErrorsAndEmptyReplies)
{
    // An empty object is a valid reply that changes nothing, so it still saves and calls back,
    // while a null or a bare string is refused. Of the two error codes, 9000 brings up the popup
    // and 5000 is refused silently.
    const ReplyCase cases[] = {
        {"no reply", nullptr, false, false, false},
        {"error flag", R"({"NAME":"x"})", true, false, false},
        {"empty object", "{}", false, true, false},
        {"not an object", R"("")", false, false, false},
        {"duplicate access", R"({"ERROR":{"CODE":9000,"INDEX":0},"NAME":"x"})", false, false, true},
        {"other error code", R"({"ERROR":{"CODE":5000,"INDEX":3},"NAME":"x"})", false, false, false},
    };
    for (const ReplyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SignInGuest();
        // Deleted after the sign-in, which reads the saved record, so a key found below was
        // written by this case's reply.
        platform::PreferenceStore::Get().DeleteKey("user");
        // A popup left from an earlier case would otherwise be counted in this one.
        for (UIPopUp* p : ShownPopups()) p->GetGameObject()->SetActive(false);
        int calls = 0;
        Json reply = c.reply ? J(c.reply) : Json();
        Net()->ResUpdateUserData(reply, c.isError, [&] { ++calls; }, true);
        EXPECT_EQ(calls, c.applied ? 1 : 0);
        EXPECT_EQ(platform::PreferenceStore::Get().HasKey("user"), c.applied);
        const std::vector<UIPopUp*> popups = ShownPopups();
        ASSERT_EQ(popups.size(), c.popup ? 1u : 0u);
        if (c.popup)
        {
            EXPECT_EQ(popups[0]->ContentText(), TextManager::Instance()->GetLocalText(10039));
            // If the text table failed to load, both sides above could be empty and still match.
            EXPECT_FALSE(popups[0]->ContentText().empty());
            EXPECT_TRUE(popups[0]->IsDontEscapeEvent()) << "the back key does not close it";
        }
        EXPECT_EQ(User().NAME, "") << "nothing of a refused reply is applied";
    }
}

TEST_F(ReplyApplication, SectionsFieldsAndDroppedRows)
{
    SignInGuest();
    SetItem(200, 5);
    // Quantities are changes, not totals: item 200 goes from 5 to 0 and its row is dropped, and
    // 201 goes from 0 to 2. OBTAIN_ITEM names the same 2 again, and the saved 2 shows that they
    // are not added twice.
    Net()->ResUpdateUserData(J(R"({
        "ITEM": {"200": {"ITEM_CODE": 200, "QTY": -5}, "201": {"ITEM_CODE": 201, "QTY": 2}},
        "TRAINING": {"SWORD_TRAINING_COUNT": 3},
        "PROGRESS_REWARD": {"1": 1},
        "NAME": "Ari",
        "OBTAIN_ITEM": {"201": {"ITEM_CODE": 201, "QTY": 2}}})"),
                             false, nullptr, true);
    const Json saved = Saved();
    EXPECT_EQ(saved["NAME"], "Ari");
    EXPECT_EQ(SavedItem(saved, 201), 2);
    for (const Json& i : saved["ITEM"]) EXPECT_NE(i["ITEM_CODE"], 200) << "an item at 0 is not kept";
    EXPECT_FALSE(saved.contains("TRAINING"));
    EXPECT_FALSE(saved.contains("OBTAIN_ITEM"));
    EXPECT_TRUE(saved["STORY"]["PROGRESS_REWARD"].empty());
}

TEST_F(ReplyApplication, CallbackRunsOnceAfterTheSaveInsideTheCall)
{
    SignInGuest();
    SetItem(201, 2);
    int calls = 0;
    int savedInCallback = -1;
    Net()->ReqUseHint([&] {
        ++calls;
        // Reads the preference store from inside the callback, which proves that the save came
        // first: 2 held, 1 spent, 1 saved.
        savedInCallback = SavedItem(Saved(), 201);
    });
    EXPECT_EQ(calls, 1) << "the callback ran before the builder returned";
    EXPECT_EQ(savedInCallback, 1);
    EXPECT_EQ(Held(201), 1);
}

TEST_F(ReplyApplication, CloudSlotIsWrittenOnlyForCloudLogins)
{
    struct Case
    {
        SettingData::kLOGIN_TYPE type;
        int cloudWrites;
    };
    // The guest has to come first, because the slot keeps what a cloud login wrote and would no
    // longer be empty for it.
    for (Case c : {Case{SettingData::kLOGIN_TYPE::Guest, 0}, Case{SettingData::kLOGIN_TYPE::Google, 1},
                   Case{SettingData::kLOGIN_TYPE::Apple, 1}, Case{SettingData::kLOGIN_TYPE::GameCenter, 1}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The games service is signed in even for the guest, so the login type alone decides
        // whether the slot is written.
        m_Games->SetSignedIn(true);
        m_Games->ClearCalls();
        Data()->SetUserData(J(Data()->GetSavedUserData()), c.type);
        ASSERT_EQ(CloudSlotOpens(), 0u) << "taking a record does not write it";
        Net()->ResUpdateUserData(J(R"({"NAME":"Cloud"})"), false, nullptr, true);
        // Counted before CloudSlot() is called, since reading the slot opens it as well.
        EXPECT_EQ(CloudSlotOpens(), static_cast<size_t>(c.cloudWrites));
        Frames(4);
        const std::string slot = CloudSlot();
        if (c.cloudWrites)
            EXPECT_EQ(J(slot)["NAME"], "Cloud");
        else
            EXPECT_EQ(slot, "") << "a guest's record never reaches the cloud slot";
    }
}

// The item merge asks for a mission to open when lawful points pass its need; that request is
// answered and applied before the reply's later sections are merged. The record is written once,
// when the outer reply is whole, so a crash in between never leaves half of it on disk.
TEST_F(ReplyApplication, NestedRequestCompletesBeforeTheNextSection)
{
    SignInGuest();
    SetItem(205, 8);
    bool missionClosed = false;
    for (const UserMissionData& m : User().MISSION)
        if (m.INDEX == 2) missionClosed = !m.OPEN;
    ASSERT_TRUE(missionClosed) << "the default record holds mission 2 closed";

    int nestedHeld = -1;
    // The nested reply carries only a name, as a marker that shows when it was applied.
    LocalServer::OverrideEndpoint("mission", [&](const LocalRequest& r) -> std::optional<Json> {
        EXPECT_EQ(r.ApiType(), 9);
        EXPECT_EQ(r.Int("INDEX"), 2);
        nestedHeld = Held(205);
        return J(R"({"NAME":"nested"})");
    });
    std::string heldNameAtTopBar, savedNameAtTopBar;
    int rewardCountAtTopBar = -1;
    // Replaces the probe's usual writer. When the top bar is called, it captures the held name,
    // the saved name and a field from a later section, which together show how far the merge has
    // come.
    PushProbe<UITopBar>("top bar")->m_Write = [&](const std::string&) {
        heldNameAtTopBar = User().NAME;
        savedNameAtTopBar = Saved().value("NAME", "");
        rewardCountAtTopBar = User().STORY_REWARD_COUNT;
    };

    int calls = 0;
    LocalServer::OverrideEndpoint("Memory", [&](const LocalRequest&) -> std::optional<Json> {
        return J(R"({"ITEM":{"205":{"ITEM_CODE":205,"QTY":3}},"STORY_REWARD_COUNT":4})");
    });
    Net()->ReqMemoryIllustReward(1, 205, 3, [&] { ++calls; });

    // Item 205 starts at 8 and the reply adds 3. The initial -1 would fail here if the mission
    // request had never been sent.
    EXPECT_GE(nestedHeld, 8);
    EXPECT_EQ(heldNameAtTopBar, "nested") << "the nested reply was applied before the item merge ended";
    EXPECT_NE(savedNameAtTopBar, "nested") << "nothing is written while the outer reply is half applied";
    EXPECT_EQ(rewardCountAtTopBar, 0) << "later parts of the outer reply were not merged yet";
    EXPECT_EQ(calls, 1);
    const Json saved = Saved();
    EXPECT_EQ(saved["STORY_REWARD_COUNT"], 4);
    // The outer reply has no NAME, so the nested one survives in the final save beside the outer
    // reward count and 8 + 3 = 11 items.
    EXPECT_EQ(saved["NAME"], "nested");
    EXPECT_EQ(SavedItem(saved, 205), 11);
    int missionRequests = 0;
    // Each comparison adds 0 or 1, so this counts the mission requests; passing the need must ask
    // just once.
    for (const SeenRequest& seen : m_Seen) missionRequests += seen.function == "mission";
    EXPECT_EQ(missionRequests, 1);
}

TEST_F(ReplyApplication, SpendingMoreThanHeldIsRefused)
{
    SignInGuest();
    SetItem(201, 0);
    int calls = 0;
    Net()->ReqUseHint([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // A hint costs 1, so a spend that was let through would leave -1 here.
    EXPECT_EQ(Held(201), 0) << "a balance never goes below zero";
}
}  // namespace
}  // namespace servertest
