// Static tables read from the fixture "Scripts" folder, loaded as the scripts bundle.
#include <gtest/gtest.h>

#include "DataTestSupport.h"

using datatest::DataTest;

// Adds no state to the base fixture and does not load the tables itself. Each test decides when to
// call LoadTables, so one can look at the tables before loading and another can change the scripts
// first.
class TableManagerTest : public DataTest
{
protected:
    TableManager& tables() { return *TableManager::Instance(); }
};

TEST_F(TableManagerTest, LookupsTakeTheFirstRowInFileOrder)
{
    LoadTables();
    // ASSERT rather than EXPECT, because the next line dereferences the row and a null must end
    // the test here.
    ASSERT_NE(tables().GetItemData(3001), nullptr);
    EXPECT_EQ(tables().GetItemData(3001)->PAY_QTY, 50);
    EXPECT_EQ(tables().GetValue(30036), 30);
    EXPECT_EQ(tables().GetValue(30037), 2);  // a number written as text
    EXPECT_EQ(tables().GetItemType(1001), static_cast<int>(ItemData::kTYPE::Clothes));
    EXPECT_EQ(tables().GetMaxFavor(5), 120);
    EXPECT_EQ(tables().GetIllustFileName(901), "ending_2_b");
    EXPECT_EQ(tables().GetMissionData(2)->NEED_INDEX, 205);
    EXPECT_EQ(tables().GetCostumePrice(1001)->PAY.QTY, 40);
    EXPECT_EQ(tables().GetInventoryData(2)->COUNT, 20);
    EXPECT_EQ(tables().GetMaxInventoryData()->LEVEL, 2);
    EXPECT_EQ(tables().GetCharacterLineData(2, 1).size(), 1u);
    EXPECT_EQ(tables().GetChapterList(1).size(), 2u);
    EXPECT_EQ(tables().GetTutorialLobbyDatas().at(0).MOUSE.DIRECTION, MouseData::kDIRECTION::RightUp);
    EXPECT_EQ(tables().GetProgressRewardList().at(0).REWARD_ITEM.QTY, 20);
}

// Lookups that return a row answer null for an unknown key, numeric ones answer 0 and the file
// name lookup answers empty text. A caller of GetValue therefore cannot tell a missing row from
// one that stores 0.
TEST_F(TableManagerTest, MissingRowsGiveNoneOrZero)
{
    LoadTables();
    EXPECT_EQ(tables().GetItemData(9999), nullptr);
    EXPECT_EQ(tables().GetItemType(9999), 0);
    EXPECT_EQ(tables().GetValue(31999), 0);
    EXPECT_EQ(tables().GetMaxFavor(42), 0);
    EXPECT_EQ(tables().GetShopData(999), nullptr);
    // The std::string argument selects the overload that searches by product id; the call above,
    // with a plain number, searches by index.
    EXPECT_EQ(tables().GetShopData(std::string()), nullptr);
    EXPECT_EQ(tables().GetShopData(std::string("PKG.STARTER")), nullptr);  // ids are case-sensitive
    EXPECT_NE(tables().GetShopData(std::string("pkg.starter")), nullptr);
    EXPECT_EQ(tables().GetIllustFileName(12345), "");
    EXPECT_FALSE(tables().IsRandomItem(1));
    EXPECT_EQ(tables().GetRandomItemRewards(1), nullptr);
    EXPECT_EQ(tables().GetCurrencySaleData(), nullptr);
    EXPECT_EQ(tables().GetArcherDataByLevel(1), nullptr);
}

TEST_F(TableManagerTest, BeforeLoadingValueReadsZeroAndLogs)
{
    // The capture has to exist before the lookup, since the message is logged during GetValue.
    testsupport::LogCapture log;
    EXPECT_EQ(tables().GetValue(30036), 0);
    EXPECT_TRUE(log.Contains("벨류 테이블 값 없음"));
    EXPECT_EQ(tables().GetItemData(200), nullptr);
    EXPECT_TRUE(tables().GetDirectionData().empty());
}

TEST_F(TableManagerTest, MissingOrBrokenTableIsAnEmptyListWithAnError)
{
    // Both edits must come before LoadTables, which reads the folder as it stands at that moment.
    scripts.Remove("Scripts/CHARACTER");
    // The array is never closed, so the table is present but is not valid JSON. This separates the
    // parse error from the missing-table error.
    scripts.Set("Scripts/TUTORIAL_STORYMODE", "[{\"STRING_INDEX\": 8101}");
    testsupport::LogCapture log;
    LoadTables();
    // The character set list keeps its two entries without the CHARACTER table, so losing that
    // table does not empty it.
    EXPECT_TRUE(tables().GetCharSetList().size() == 2);
    EXPECT_EQ(tables().GetCharacterData(2), nullptr);
    EXPECT_TRUE(tables().GetTutorialStoryModeDatas().empty());  
    EXPECT_TRUE(log.Contains("[ERROR!] table Scripts/CHARACTER is missing"));
    EXPECT_TRUE(log.Contains("[ERROR!] table Scripts/TUTORIAL_STORYMODE does not parse"));
    EXPECT_FALSE(tables().GetItemDatas(4).empty());  // the other tables still load
}

TEST_F(TableManagerTest, LevelIsTheLastQualifyingRowInFileOrder)
{
    LoadTables();
    // Experience -1 meets no row's requirement and 0 already gives level 1. From 250 up to 5000
    // the answer stays at level 2, so a surplus is no error and the last row that qualifies is
    // kept.
    struct Case
    {
        int exp;
        int level;  // 0: none
    } cases[] = {{-1, 0}, {0, 1}, {99, 1}, {250, 2}, {300, 2}, {5000, 2}};
    for (const Case& c : cases)
    {
        const LevelData* row = tables().GetLevelData(c.exp);
        // A null row is turned into 0 so that "no level" can stand in the same column as real
        // levels.
        EXPECT_EQ(row ? row->LEVEL : 0, c.level) << "exp " << c.exp;
    }
}

TEST_F(TableManagerTest, ItemRewardListFromFavourAndTendency)
{
    LoadTables();
    auto costume = tables().GetItemRewardList(1001);
    ASSERT_TRUE(costume);
    EXPECT_EQ(*costume, (std::vector<SelectRewardData>{{SelectRewardData::kTYPE::Favor, 2, 7},
                                                        {SelectRewardData::kTYPE::Item, 205, 5}}));
    auto chaotic = tables().GetItemRewardList(2003);
    ASSERT_TRUE(chaotic);
    EXPECT_EQ(chaotic->back().ITEM_CODE, 206);
    // There are two kinds of "nothing": a known item without rewards gives a list that is present
    // but empty, while the unknown item 9999 gives no list at all. Callers have to test the result
    // before dereferencing it.
    auto plain = tables().GetItemRewardList(2002);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->empty());
    EXPECT_FALSE(tables().GetItemRewardList(9999));
}

TEST_F(TableManagerTest, ShopTabsSortedAndStoreProducts)
{
    LoadTables();
    std::vector<int> tab;
    for (const ShopData& s : tables().GetShopDatas(ShopData::kTAB::Package)) tab.push_back(s.INDEX);
    // Checking the whole sequence covers the tab filter, the sort and the handling of ties at
    // once.
    EXPECT_EQ(tab, (std::vector<int>{103, 106, 104, 101}));  // equal SORT_ORDER keep file order

    std::vector<std::string> ids;
    for (const ProductData& p : tables().GetShopPID()) ids.push_back(p.AOS_ID);
    EXPECT_EQ(ids, (std::vector<std::string>{"pkg.starter", "pkg.big", "strength.30", "pkg.second"}));
    EXPECT_TRUE(tables().GetShopPID().front().NONCONSUMABLES);
    EXPECT_EQ(tables().GetShopPID().front().IOS_ID, "pkg.starter");

    EXPECT_FALSE(tables().GetShopData(101)->IsCash());  // a row without PAYMENT is a store product
    EXPECT_TRUE(tables().GetShopData(102)->IsCash());
}

TEST_F(TableManagerTest, NotebookEntriesGroupIllustrationsByName)
{
    LoadTables();
    auto entries = tables().GetNoteBookCutSceneData();
    // The size must be certain before entries[0] and entries[1] are read, so a wrong count ends
    // the test.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].INDEX, 1);
    EXPECT_EQ(entries[0].FILE_NAME, "A");
    EXPECT_EQ(entries[0].INFO_INDEX, 11);
    EXPECT_EQ(entries[0].REWARD.size(), 1u);
    // VOICE_DATA is optional: the first entry gathers two voice rows in one list, while the second
    // has no list at all rather than an empty one.
    ASSERT_TRUE(entries[0].VOICE_DATA);
    EXPECT_EQ(*entries[0].VOICE_DATA,
              (std::vector<NoteBookVoiceData>{{101, 201, "a_1"}, {102, 202, "a_2"}}));
    EXPECT_EQ(entries[1].INDEX, 2);
    EXPECT_EQ(entries[1].FILE_NAME, "diary_minicut_3");
    EXPECT_FALSE(entries[1].VOICE_DATA);
}

TEST_F(TableManagerTest, EndingListIsANewListOrderedByEpisode)
{
    LoadTables();
    auto endings = tables().GetEndingData();
    std::vector<int> order;
    for (const auto& e : endings) order.push_back(e.INDEX);
    // The INDEX values come out as 2, 4, 3, 1 because the list is sorted by episode; neither the
    // index nor its direction decides the order.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
    // Emptying the returned list must not reach the tables, so the next call still has to give
    // four endings.
    endings.clear();
    EXPECT_EQ(tables().GetEndingData().size(), 4u);
    EXPECT_EQ(tables().GetCharacterDatas().size(), 5u);  // character 1 is left out
    EXPECT_EQ(tables().GetCharacterDatas().front().INDEX, 2);
}

TEST_F(TableManagerTest, EpisodeConditions)
{
    LoadTables();
    // The player state that the cases are measured against: three of item 205, favour 50 with
    // character 2, and episode 12 cleared in round 0 while the current round is 1.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 205, "QTY": 3}],
                   "STORY": {"ROUND": 1, "FAVOR": [{"INDEX": 2, "QTY": 50}], "CLEAR": [{"INDEX": 12, "ROUND": 0}]}})");
    // Wraps a bare condition list as {"IF": ...} and passes it through the JSON reader, so each
    // case needs to spell out only its conditions and the parsing is exercised along with the
    // check.
    auto episode = [](const char* ifs) {
        DirectionData d;
        platform::json::Read(datatest::ParseJson(std::string(R"({"IF": )") + ifs + "}"), d);
        return d;
    };
    // The favour limit is inclusive: with 50 held, a need of 50 passes and 51 fails. The item case
    // sits on its limit as well, needing 3 with 3 held.
    struct Case
    {
        const char* ifs;
        bool pass;
    } cases[] = {
        {"[]", true},
        {R"([{"NEED_TYPE": 1, "NEED_INDEX": 2, "NEED_QTY": 50}])", true},
        {R"([{"NEED_TYPE": 1, "NEED_INDEX": 2, "NEED_QTY": 51}])", false},
        {R"([{"NEED_TYPE": 3, "NEED_INDEX": 12, "NEED_QTY": 0}])", true},  // cleared in an earlier round
        {R"([{"NEED_TYPE": 4, "NEED_INDEX": 205, "NEED_QTY": 3}])", true},
        {R"([{"NEED_TYPE": 2, "NEED_INDEX": 205, "NEED_QTY": 1}])", false},  // tendency never passes
        // the second entry's amount is never used: the first entry of that kind and index is tested twice
        {R"([{"NEED_TYPE": 1, "NEED_INDEX": 2, "NEED_QTY": 10}, {"NEED_TYPE": 1, "NEED_INDEX": 2, "NEED_QTY": 99}])", true},
    };
    for (const Case& c : cases) EXPECT_EQ(episode(c.ifs).IsCondition(), c.pass) << c.ifs;
    // Called with two arguments, the check gives false for an empty list, the opposite of the
    // no-argument call in the first case.
    EXPECT_FALSE(episode("[]").IsCondition(1, 2));
}
