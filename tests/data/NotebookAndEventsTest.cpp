// Notebook unlocks and analytics events.
#include <gtest/gtest.h>

#include "data/EventManager.h"
#include "data/MemoryManager.h"
#include "frame/Initialization.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIAchivementPopUp.h"
#include "story/StoryManager.h"
#include "DataTestSupport.h"

using datatest::DataTest;
using datatest::Json;
using datatest::ParseJson;

// The name must match as a whole: "minicut_", digits, "_", digits. "minicut_07_2" gives 7, so a
// leading zero is dropped. A missing number, extra text at either end, a third number or one too
// large for an int such as 99999999999 makes the name refused, with 0 as the first number.
TEST(MemoryManagerNames, TripleCutSceneNames)
{
    struct Case
    {
        const char* name;
        bool triple;
        int first;
    } cases[] = {{"minicut_3_2", true, 3},     {"minicut_07_2", true, 7},  {"minicut_7", false, 0},
                 {"minicut_7_2_1", false, 0},  {"xminicut_1_2", false, 0}, {"minicut_1_2x", false, 0},
                 {"minicut__2", false, 0},     {"minicut_1_", false, 0},   {"minicut_99999999999_1", false, 0}};
    for (const Case& c : cases)
    {
        // Starts at -1, a value no case expects, so a refused name passes only if the call itself
        // writes 0 to the out parameter.
        int first = -1;
        EXPECT_EQ(MemoryManager::IsTripleCutScene(c.name, first), c.triple) << c.name;
        EXPECT_EQ(first, c.first) << c.name;
    }
}

// Turns the requests received by the local server into short text lines in log, so a test can
// compare what was sent with what the user data holds afterwards.
class NotebookTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Initialization::RegisterComponentTypes();  // the screens' templates name them, as at start-up
        LoadTables();
        fx = EffectChannel();
        // the notebook's requests as the local server receives them
        onRequest = [this](const datatest::SeenRequest& r) {
            // Requests for other functions are dropped here; otherwise unrelated traffic would
            // break the exact comparisons of log.
            if (r.function != "Memory" && r.function != "story") return;
            switch (r.ApiType())
            {
            case Constants::kAPI_TYPE_MEMORY_CLEARILLUST: log.push_back("illust " + std::to_string(r.Int("INDEX"))); break;
            case Constants::kAPI_TYPE_MEMORY_CLEARENDING: log.push_back("ending " + std::to_string(r.Int("INDEX"))); break;
            case Constants::kAPI_TYPE_MEMORY_ENDINGREWARD:
                log.push_back("reward " + std::to_string(r.Int("MISSION_INDEX")) + "/" + std::to_string(r.Int("ITEM_CODE")) +
                              "/" + std::to_string(r.Int("QTY")));
                break;
            case Constants::kAPI_TYPE_STORY_START_V2:
                // The function is checked again because the filter above lets both names through;
                // a "Memory" request with this type number leaves no line at all.
                if (r.function == "story") log.push_back("start " + std::to_string(r.Int("INDEX")));
                break;
            // An unexpected request type still leaves a line, so it makes a comparison with log
            // fail instead of going unnoticed.
            default: log.push_back(r.function + " " + std::to_string(r.ApiType())); break;
            }
        };
        // The manager is a shared instance, so it is set up again for each test, once the tables
        // are loaded and the request handler is in place.
        memory().Initialization();
    }
    MemoryManager& memory() { return *MemoryManager::Instance(); }
    // Keeps the order of the list and skips entries that are present but not cleared, so the
    // comparisons check order as well as content.
    std::vector<int> Collected(const std::vector<MemoryData>& list)
    {
        std::vector<int> out;
        for (const MemoryData& m : list)
            if (m.ISCLEAR) out.push_back(m.INDEX);
        return out;
    }
    // A screen of the notebook, as a code-built template.
    template <class T>
    void PushLayer(const std::string& path)
    {
        // The template has to be registered under the path before the Push below asks for that
        // path.
        frame_detail::RegisterTemplate(path, [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create(frame_detail::TypeName(typeid(T)), parent);
            go->AddComponent<T>();
            return go;
        });
        GameManager::Instance()->Push<T>(path);
        // A failed ASSERT returns only from this helper; the calling test carries on.
        ASSERT_TRUE(GameManager::Instance()->IsActive<T>());
    }
    // Lines in order of arrival, such as "illust 1" or "reward 2/0/0", the latter being mission
    // index, item code and quantity.
    std::vector<std::string> log;
    platform::audio::AudioSource* fx = nullptr;
};

// The first "A" sends "illust 1" and the second sends nothing. "minicut_3_9" is reduced to its
// first number, 3, and so finds the entry diary_minicut_3, which sends "illust 2". The last two
// names add neither a request nor an entry.
TEST_F(NotebookTest, FirstDisplayOfAnIllustrationIsRecordedOnce)
{
    SignInWith("{}");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "A");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "A");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "minicut_3_9");  // entry diary_minicut_3
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "diary_minicut_4");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "");
    // Created just before the Ending call, so the message can't come from the illustration calls
    // above.
    testsupport::LogCapture capture;
    memory().CheckMemory(MemoryManager::MemoryType::Ending, "A");
    EXPECT_TRUE(capture.Contains("Wrong MemoryType"));
    EXPECT_EQ(log, (std::vector<std::string>{"illust 1", "illust 2"}));
    EXPECT_EQ(Collected(user().MEMORY_ILLUST), (std::vector<int>{1, 2}));
    // Reads the saved user back into a new object: an unlock changed in memory but not saved would
    // fail here.
    EXPECT_EQ(platform::json::ReadNew<UserData>(ParseJson(SavedUser())).MEMORY_ILLUST, user().MEMORY_ILLUST);
}

// CheckEnding takes an episode number, while the request and the user data carry the row's index:
// 901 becomes "ending 3".
TEST_F(NotebookTest, EndingReachedIsRecordedWhenNotCollected)
{
    SignInWith(R"({"MEMORY_ENDING": [{"INDEX": 2, "ISCLEAR": true}]})");
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 900);  // row 2: collected
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 901);
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 12);  // no row
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 0);
    // An episode number passed with the Illust type records nothing.
    memory().CheckEnding(MemoryManager::MemoryType::Illust, 902);
    EXPECT_EQ(log, (std::vector<std::string>{"ending 3"}));
    EXPECT_EQ(Collected(user().MEMORY_ENDING), (std::vector<int>{2, 3}));
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 901);  // now collected
    // Still one request: the first call for 901 has already marked row 3 as collected in the user
    // data, and the second call finds it there.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(NotebookTest, AchievementSlotStates)
{
    SetTexts({{2554, "No. {0}"}, {3001, "First steps"}, {3002, "Info"}});
    auto* go = platform::GameObject::Create("slot");
    auto* slot = go->AddComponent<MemoryAchievement>();
    auto* locked = platform::GameObject::Create("locked", go);
    auto* before = platform::GameObject::Create("before", go);
    auto* after = platform::GameObject::Create("after", go);
    // UpdateIcon switches these three objects on and off, so they are assigned before the slot is
    // used.
    slot->m_LockedObj = locked;
    slot->m_BeforeRewardObj = before;
    slot->m_AfterRewardObj = after;
    slot->InitDefault(TableManager::Instance()->GetAchiveData().at(0));
    EXPECT_EQ(slot->m_TitleNumLabel, "No. 1");
    EXPECT_EQ(slot->m_ContentLabel, "First steps");
    EXPECT_EQ(slot->m_TimeInfoLabel, "Info");

    // Not being cleared outweighs the reward flag: {false, true} still gives NotCleared. In that
    // state the before-reward object is shown together with the lock.
    struct Case
    {
        bool clear, reward;
        MemoryAchievement::ArchiveStatus status;
        bool locked, before, after;
    } cases[] = {{false, true, MemoryAchievement::ArchiveStatus::NotCleared, true, true, false},
                 {true, false, MemoryAchievement::ArchiveStatus::BeforeReward, false, true, false},
                 {true, true, MemoryAchievement::ArchiveStatus::AfterReward, false, false, true}};
    for (const Case& c : cases)
    {
        slot->UpdateIcon(c.clear, c.reward);
        EXPECT_EQ(slot->m_ArchiveStatus, c.status);
        EXPECT_EQ(locked->IsActiveSelf(), c.locked);
        EXPECT_EQ(before->IsActiveSelf(), c.before);
        EXPECT_EQ(after->IsActiveSelf(), c.after);
    }
    GameManager* gm = GameManager::Instance();
    // The loop above leaves the slot in AfterReward, so it is locked again before the touch.
    slot->UpdateIcon(false, true);
    slot->OnTouchSlot();
    EXPECT_EQ(ClipName(fx), "");  // a locked slot: no sound, no popup
    EXPECT_FALSE(gm->HasKey<UIAchivementPopUp>());
    slot->UpdateIcon(true, false);
    slot->OnTouchSlot();
    EXPECT_EQ(ClipName(fx), "CONFIRM");
    EXPECT_TRUE(fx->IsPlaying());
    ASSERT_TRUE(gm->HasKey<UIAchivementPopUp>());
    ASSERT_NE(gm->GetObject<UIAchivementPopUp>(), nullptr);
    EXPECT_EQ(gm->GetObject<UIAchivementPopUp>()->MyData().INDEX, 1);
    // Touching a cleared slot only opens the popup; no reward request goes out at this point.
    EXPECT_TRUE(log.empty());
}

TEST_F(NotebookTest, LockedEndingDoesNotReplay)
{
    // The ending is collected but its reward isn't taken yet, which is what makes the replay below
    // ask for it.
    SignInWith(R"({"MEMORY_ENDING": [{"INDEX": 2, "ISCLEAR": true, "GETREWARD": false}]})");
    scripts.Set("Scripts/Story/ending_normal", R"([{"INDEX": 1, "SCRIPT": {"ENGLISH": "The end."}}])");
    InstallScripts();
    // Both screens are opened first, so that the checks at the end show the replay closing them
    // and not merely that they were never open.
    PushLayer<UINoteBook>("Tests/Data/UINoteBook");
    PushLayer<UIMemory>(Constants::kPREFAB_UI_MEMORY);
    GameManager* gm = GameManager::Instance();
    StoryManager* story = StoryManager::Instance();

    auto* slot = platform::GameObject::Create("ending")->AddComponent<MemoryEnding>();
    // InitDefault alone leaves the slot locked, even though the user data already has ending 2 as
    // cleared; the slot opens only with UpdateIcon(true).
    slot->InitDefault(TableManager::Instance()->GetEndingData().at(0));
    slot->TouchReplayEnding();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ClipName(fx), "");
    EXPECT_FALSE(slot->m_PlayBtnEnabled);
    // The locked touch must change nothing: no request, no sound, no story and both screens still
    // open.
    EXPECT_EQ(story->GetCurrentDirectionData(), nullptr);
    EXPECT_TRUE(gm->IsActive<UIMemory>());
    EXPECT_TRUE(gm->IsActive<UINoteBook>());

    slot->UpdateIcon(true);
    slot->TouchReplayEnding();
    EXPECT_EQ(ClipName(fx), "CONFIRM");
    // the replay of episode 900 starts, then the screens go and the reward is asked for
    EXPECT_EQ(log, (std::vector<std::string>{"start 900", "reward 2/0/0"}));
    ASSERT_NE(story->GetCurrentDirectionData(), nullptr);
    EXPECT_EQ(story->GetCurrentDirectionData()->INDEX, 900);
    EXPECT_TRUE(story->IsReplay());
    EXPECT_FALSE(gm->IsActive<UIMemory>());
    EXPECT_FALSE(gm->IsActive<UINoteBook>());
    // The reward flag is set on the existing entry and no second one is added for the same ending.
    // The size check also protects the index below.
    ASSERT_EQ(user().MEMORY_ENDING.size(), 1u);
    EXPECT_TRUE(user().MEMORY_ENDING[0].GETREWARD);
}

// ---- analytics ----

class EventTest : public DataTest
{
protected:
    EventManager& ev() { return *EventManager::Instance(); }
};

// The helpers put their values into the event name itself. The user is signed in and the tables
// are loaded, so the empty parameter lists show that these events leave out the defaults AppEvent
// would add.
TEST_F(EventTest, NamedEventsCarryNoParameters)
{
    LoadTables();
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 5}]})");
    // A pair that isn't recognised still sends an event, with "Unidentified" for both parts; (5,
    // 2) gives "Ordane_Hands".
    ev().PurchaseBullyEvent(1, 6);
    ev().PurchaseBullyEvent(5, 2);
    // The second argument comes first in the name: (7, 3) gives "PURCHASE_3_7_PIN".
    ev().PurchasePinSelectEvent(7, 3);
    ev().PurchaseAPSelectEvent(7, 3);
    ev().UseHintEvent(4);
    ev().UseGiftEvent(2001);
    ev().PurchaseObjectEvent(102);
    ev().PurchaseCostumeEvent(1001);
    // The word before the number depends on the product: Package for 101, Item for 102, Strength
    // for 105. For 107 and 999 it falls back to "Unidentified", and the event is still sent.
    ev().PurchaseShopItemEvent(101);
    ev().PurchaseShopItemEvent(102);
    ev().PurchaseShopItemEvent(105);
    ev().PurchaseShopItemEvent(107);
    ev().PurchaseShopItemEvent(999);
    ev().StartStoryEvent("main_01");
    std::vector<std::string> names;
    for (const auto& e : Events())
    {
        names.push_back(e.name);
        EXPECT_TRUE(e.params.empty()) << e.name;
    }
    // Names are compared letter for letter and in the order of the calls above.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "PURCHASE_Bully_Unidentified_Unidentified", "PURCHASE_Bully_Ordane_Hands", "PURCHASE_3_7_PIN",
                         "PURCHASE_3_7_AP", "USE_Hint_4", "USE_Gift_2001", "PURCHASE_Object_102",
                         "PURCHASE_Coustume_1001", "PURCHASE_Shop_Package_101", "PURCHASE_Shop_Item_102",
                         "PURCHASE_Shop_Strength_105", "PURCHASE_Shop_Unidentified_107",
                         "PURCHASE_Shop_Unidentified_999", "main_01"}));
}

// Without a signed-in user no defaults are added: the first event has just its own pair and the
// second has none.
TEST_F(EventTest, BeforeSignInOnlyTheGivenParameters)
{
    ev().AppEvent(EventManager::kEVENT_NAME::Use_gem, {{"use_gem_type", "choice"}});
    ev().AppEvent(EventManager::kEVENT_NAME::Store_open);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Use_gem");
    EXPECT_EQ(events[0].params, (EventParams{{"use_gem_type", "choice"}}));
    EXPECT_EQ(events[1].name, "Store_open");
    EXPECT_TRUE(events[1].params.empty());
}

TEST_F(EventTest, DefaultParametersInTheirOrder)
{
    LoadTables();
    // at scene 2 the next episode is main_02; the normal ending (900) was seen in an earlier round
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 42}],
                   "STORY": {"ROUND": 1, "SCENE_NUMBER": 2, "CLEAR": [{"INDEX": 900, "ROUND": 0}]}})");
    dm().SettingData().LOGIN_TYPE = SettingData::kLOGIN_TYPE::Guest;
    IAPManager* store = IAPManager::Instance();
    // The store is a shared instance, so receipts left by earlier code are removed before
    // payment_user is checked.
    store->Clear();
    store->AddReceipt("unknown.id", "t1", 1);
    // This receipt makes payment_user "yes"; the unknown product above doesn't count, as the
    // second half of the test shows.
    store->AddReceipt("strength.30", "t2", 2);
    // have_gem is also one of the defaults, so the given "1" takes over its value at its usual
    // position. use_gem_type isn't, so it is added at the end.
    ev().AppEvent(EventManager::kEVENT_NAME::Use_gem, {{"use_gem_type", "choice"}, {"have_gem", "1"}});
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Use_gem");
    EXPECT_EQ(events[0].params, (EventParams{{"payment_user", "yes"},
                                             {"episode_location", "main_02"},
                                             {"saw_bad_ending", "no"},
                                             {"saw_hidden_ending", "no"},
                                             {"saw_normal_ending", "yes"},
                                             {"saw_normal_char2_ending", "no"},
                                             {"saw_normal_char3_ending", "no"},
                                             {"saw_normal_char4_ending", "no"},
                                             {"saw_normal_char5_ending", "no"},
                                             {"saw_happy_ending", "no"},
                                             {"saw_happy_char2_ending", "no"},
                                             {"saw_happy_char3_ending", "no"},
                                             {"saw_happy_char4_ending", "no"},
                                             {"saw_happy_char5_ending", "no"},
                                             {"have_gem", "1"},
                                             {"have_puzzle_piece", "0"},
                                             {"login", "Guest"},
                                             {"all_use_gem", "42"},
                                             {"use_gem_type", "choice"}}));

    // no product of the shop bought; past the last main episode there is no next one
    store->Clear();
    store->AddReceipt("unknown.id", "t1", 1);
    // GetDefaultParams reads the user and the store at the time of the call, so changing them here
    // is enough and no event has to be sent.
    user().STORY.SCENE_NUMBER = 24;
    EventParams defaults = ev().GetDefaultParams();
    EXPECT_EQ(defaults[0], (std::pair<std::string, std::string>{"payment_user", "no"}));
    // Without a next episode the key stays with an empty value, so the parameters after it keep
    // their positions.
    EXPECT_EQ(defaults[1], (std::pair<std::string, std::string>{"episode_location", ""}));
}
