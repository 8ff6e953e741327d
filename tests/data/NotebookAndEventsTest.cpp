// Notebook unlocks and analytics events.
#include <gtest/gtest.h>

#include "data/EventManager.h"
#include "data/MemoryManager.h"
#include "DataTestSupport.h"

using datatest::DataTest;
using datatest::Json;
using datatest::ParseJson;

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
        int first = -1;
        EXPECT_EQ(MemoryManager::IsTripleCutScene(c.name, first), c.triple) << c.name;
        EXPECT_EQ(first, c.first) << c.name;
    }
}

class NotebookTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        LoadTables();
        DataBridge& b = DataBridge::Get();
        // the local server marks the entry at once
        b.ReqMemoryCutSceneClear = [this](int index) {
            requests.push_back("illust " + std::to_string(index));
            Json reply = ParseJson(R"({"MEMORY_ILLUST": {"INDEX": )" + std::to_string(index) + R"(, "ISCLEAR": true}})");
            dm().ApplyReplySections(reply, true);
        };
        b.ReqMemoryEndingClear = [this](int index) { requests.push_back("ending " + std::to_string(index)); };
        b.PlayEffectSound = [this](const std::string& sfx) { requests.push_back("sfx " + sfx); };
        memory().Initialization();
    }
    MemoryManager& memory() { return *MemoryManager::Instance(); }
    std::vector<std::string> requests;
};

TEST_F(NotebookTest, FirstDisplayOfAnIllustrationIsRecordedOnce)
{
    SignInWith("{}");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "A");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "A");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "minicut_3_9");  // entry diary_minicut_3
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "diary_minicut_4");
    memory().CheckMemory(MemoryManager::MemoryType::Illust, "");
    testsupport::LogCapture log;
    memory().CheckMemory(MemoryManager::MemoryType::Ending, "A");
    EXPECT_TRUE(log.Contains("Wrong MemoryType"));
    EXPECT_EQ(requests, (std::vector<std::string>{"illust 1", "illust 2"}));
}

TEST_F(NotebookTest, EndingReachedIsRecordedWhenNotCollected)
{
    SignInWith(R"({"MEMORY_ENDING": [{"INDEX": 2, "ISCLEAR": true}]})");
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 900);  // row 2: collected
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 901);
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 12);  // no row
    memory().CheckEnding(MemoryManager::MemoryType::Ending, 0);
    memory().CheckEnding(MemoryManager::MemoryType::Illust, 902);
    EXPECT_EQ(requests, (std::vector<std::string>{"ending 3"}));
}

TEST_F(NotebookTest, AchievementSlotStates)
{
    texts = {{2554, "No. {0}"}, {3001, "First steps"}, {3002, "Info"}};
    auto* go = platform::GameObject::Create("slot");
    auto* slot = go->AddComponent<MemoryAchievement>();
    auto* locked = platform::GameObject::Create("locked", go);
    auto* before = platform::GameObject::Create("before", go);
    auto* after = platform::GameObject::Create("after", go);
    slot->m_LockedObj = locked;
    slot->m_BeforeRewardObj = before;
    slot->m_AfterRewardObj = after;
    slot->InitDefault(TableManager::Instance()->GetAchiveData().at(0));
    EXPECT_EQ(slot->m_TitleNumLabel, "No. 1");
    EXPECT_EQ(slot->m_ContentLabel, "First steps");
    EXPECT_EQ(slot->m_TimeInfoLabel, "Info");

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
    std::vector<int> shown;
    DataBridge::Get().ShowAchievementPopup = [&](const MemoryAchivementData& d) { shown.push_back(d.INDEX); };
    slot->UpdateIcon(false, true);
    slot->OnTouchSlot();
    EXPECT_TRUE(requests.empty());
    slot->UpdateIcon(true, false);
    slot->OnTouchSlot();
    EXPECT_EQ(requests, (std::vector<std::string>{"sfx CONFIRM"}));
    EXPECT_EQ(shown, (std::vector<int>{1}));
}

TEST_F(NotebookTest, LockedEndingDoesNotReplay)
{
    auto* slot = platform::GameObject::Create("ending")->AddComponent<MemoryEnding>();
    std::vector<std::string> steps;
    DataBridge& b = DataBridge::Get();
    b.EnterReplay = [&](int direction, std::function<void()> entered) {
        steps.push_back("replay " + std::to_string(direction));
        entered();
    };
    b.HideLayer = [&](const std::string& layer) { steps.push_back("hide " + layer); };
    b.ReqMemoryEndingReward = [&](int index, int code, int qty, std::function<void()> done) {
        steps.push_back("reward " + std::to_string(index) + "/" + std::to_string(code) + "/" + std::to_string(qty));
        done();
    };
    slot->InitDefault(TableManager::Instance()->GetEndingData().at(0));
    slot->TouchReplayEnding();
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(slot->m_PlayBtnEnabled);
    slot->UpdateIcon(true);
    slot->TouchReplayEnding();
    EXPECT_EQ(steps, (std::vector<std::string>{"replay 900", "hide UIMemory", "reward 2/0/0", "hide UINoteBook"}));
}

// ---- analytics ----

class EventTest : public DataTest
{
protected:
    EventManager& ev() { return *EventManager::Instance(); }
};

TEST_F(EventTest, NamedEventsCarryNoParameters)
{
    LoadTables();
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 5}]})");
    ev().PurchaseBullyEvent(1, 6);
    ev().PurchaseBullyEvent(5, 2);
    ev().PurchasePinSelectEvent(7, 3);
    ev().PurchaseAPSelectEvent(7, 3);
    ev().UseHintEvent(4);
    ev().UseGiftEvent(2001);
    ev().PurchaseObjectEvent(102);
    ev().PurchaseCostumeEvent(1001);
    ev().PurchaseShopItemEvent(101);
    ev().PurchaseShopItemEvent(102);
    ev().PurchaseShopItemEvent(105);
    ev().PurchaseShopItemEvent(107);
    ev().PurchaseShopItemEvent(999);
    ev().StartStoryEvent("main_01");
    std::vector<std::string> names;
    for (const auto& e : events)
    {
        names.push_back(e.name);
        EXPECT_TRUE(e.params.empty()) << e.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "PURCHASE_Bully_Unidentified_Unidentified", "PURCHASE_Bully_Ordane_Hands", "PURCHASE_3_7_PIN",
                         "PURCHASE_3_7_AP", "USE_Hint_4", "USE_Gift_2001", "PURCHASE_Object_102",
                         "PURCHASE_Coustume_1001", "PURCHASE_Shop_Package_101", "PURCHASE_Shop_Item_102",
                         "PURCHASE_Shop_Strength_105", "PURCHASE_Shop_Unidentified_107",
                         "PURCHASE_Shop_Unidentified_999", "main_01"}));
}

TEST_F(EventTest, BeforeSignInOnlyTheGivenParameters)
{
    ev().AppEvent(EventManager::kEVENT_NAME::Use_gem, {{"use_gem_type", "choice"}});
    ev().AppEvent(EventManager::kEVENT_NAME::Store_open);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Use_gem");
    EXPECT_EQ(events[0].params, (EventParams{{"use_gem_type", "choice"}}));
    EXPECT_EQ(events[1].name, "Store_open");
    EXPECT_TRUE(events[1].params.empty());
}

TEST_F(EventTest, DefaultParametersInTheirOrder)
{
    LoadTables();
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 42}], "STORY": {"ROUND": 1, "CLEAR": [{"INDEX": 900, "ROUND": 0}]}})");
    dm().SettingData().LOGIN_TYPE = SettingData::kLOGIN_TYPE::Guest;
    DataBridge& b = DataBridge::Get();
    b.GetPurchasedID = [] { return std::vector<std::string>{"unknown.id", "strength.30"}; };
    b.GetNextDirectionData = [] { return TableManager::Instance()->GetDirectionData().at(2); };
    b.GetEndingDirectionData = [](int type) -> std::optional<DirectionData> {
        for (const auto& d : TableManager::Instance()->GetDirectionData())
            if ((type == 1 && d.INDEX == 900) || (type == 11 && d.INDEX == 902)) return d;
        return std::nullopt;
    };
    ev().AppEvent(EventManager::kEVENT_NAME::Use_gem, {{"use_gem_type", "choice"}, {"have_gem", "1"}});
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

    b.GetPurchasedID = [] { return std::vector<std::string>{"unknown.id", ""}; };
    b.GetNextDirectionData = [] { return std::nullopt; };
    EventParams defaults = ev().GetDefaultParams();
    EXPECT_EQ(defaults[0], (std::pair<std::string, std::string>{"payment_user", "no"}));
    EXPECT_EQ(defaults[1], (std::pair<std::string, std::string>{"episode_location", ""}));
}
