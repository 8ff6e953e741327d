// Read-only questions on the record.
#include <gtest/gtest.h>

#include "frame/TimeExtension.h"
#include "story/StoryManager.h"
#include "DataTestSupport.h"

using datatest::DataTest;
using datatest::ParseJson;
using datatest::Json;

// Puts the read-only questions of the data manager, reached through dm(), to records whose answers
// are known beforehand. Except in the mail test, SignInWith first builds the signed-in record from
// JSON, and some tests then alter that record in place through user() or the returned reference.
// Questions that depend on item, gift or episode tables need LoadTables as well. The answers also
// draw on state outside the record: the episode held by StoryManager, the wall clock and the
// chosen language. Mail texts are asked of MailData itself, with no record signed in.
class QueryTest : public DataTest
{
};

TEST_F(QueryTest, ItemAmounts)
{
    // Code 200 stands in both lists with different amounts, so an answer of 7 can only come from
    // ITEM. Code 202 is held at zero while 201 has no row at all, two states the cases below keep
    // apart.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 7}, {"ITEM_CODE": 202, "QTY": 0}],
                   "USED_GIFT": [{"ITEM_CODE": 200, "QTY": 99}]})");
    struct Case
    {
        int code, qty;
        bool has;
    } cases[] = {{201, 0, false}, {202, 0, true}, {202, 1, false}, {200, 7, true}, {200, 8, false}, {200, -5, true}};
    // The row must exist even when nothing is asked for: 0 of 201 fails, but 0 of 202 passes. With
    // a row, the held amount must reach the asked one, so 7 passes for 200, 8 fails, and -5 passes
    // because 7 is above it.
    for (const Case& c : cases) EXPECT_EQ(dm().HasItemQty(c.code, c.qty, true), c.has) << c.code << " >= " << c.qty;
    EXPECT_EQ(dm().GetItemQty(201), 0);
    EXPECT_EQ(dm().GetUsedItemQty(200), 7);  // the held amount, not the used gifts
    EXPECT_TRUE(dm().HasItemQty(PayData{200, 7}));
    // A row with amount zero is still returned. The pointer is followed without a check, so the
    // record above has to keep its row for 202.
    EXPECT_EQ(dm().GetItemData(202)->QTY, 0);
}

TEST_F(QueryTest, ItemsOfAKind)
{
    LoadTables();
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 1001, "QTY": 1}, {"ITEM_CODE": 1002, "QTY": 0}, {"ITEM_CODE": 200, "QTY": 3}, {"ITEM_CODE": 7777, "QTY": 1}]})");
    // The size counts rows, not amounts. Code 200 must not fall under kind 0 together with 7777,
    // or the next count would be 2.
    EXPECT_EQ(dm().GetUserItems(4).size(), 1u);
    EXPECT_EQ(dm().GetUserItems(0).size(), 1u);  // a code without a table row counts as kind 0
}

TEST_F(QueryTest, GiftUse)
{
    LoadTables();
    SignInWith(R"({"STORY": {"GIFT": [{"CHAR_CODE": 2, "ITEM": [2001]}]}})");
    using S = DataManager::kGIFT_STATE;
    EXPECT_EQ(dm().IsUsableGiftItem(9999, 2), S::InvalidItem);
    EXPECT_EQ(dm().IsUsableGiftItem(2001, 2), S::Duplicate);
    // Item 2001 is a duplicate only for character 2, who already has it in the GIFT list. For
    // character 3 the same item is refused because of the target.
    EXPECT_EQ(dm().IsUsableGiftItem(2001, 3), S::InvalidTarget);
    EXPECT_EQ(dm().IsUsableGiftItem(2002, 5), S::Usable);  // character 1: anyone
    EXPECT_EQ(dm().IsUsableGiftItem(2003, 3), S::Usable);
}

TEST_F(QueryTest, StoryProgress)
{
    // The order of the two rows for 12 matters: the round questions below read from opposite ends
    // of the list. With the rows swapped, they would answer 1 and 0 instead of 0 and 1.
    SignInWith(R"({"STORY": {"ROUND": 1, "CLEAR": [{"INDEX": 12, "ROUND": 0}, {"INDEX": 13, "ROUND": 1, "SELECT": [4]},
                                                   {"INDEX": 12, "ROUND": 1}],
                             "PURCHASE_SELECT": [{"INDEX": 8}], "PURCHASE_STORY": [{"INDEX": 40}],
                             "CRITICAL": [{"INDEX": 3, "QTY": 1}, {"INDEX": 4, "QTY": 0}],
                             "FAVOR": [{"INDEX": 2, "QTY": 33}]}})");
    EXPECT_TRUE(dm().IsClearStory(13));
    EXPECT_TRUE(dm().IsClearStory(12));  // the second row of 12 is of this round
    EXPECT_FALSE(dm().IsClearStory(14));
    EXPECT_EQ(dm().GetClearStoryRound(12), 0);  // first row
    EXPECT_EQ(user().STORY.GetClearRound(12), 1);  // last row
    // No row also gives 0, the same answer as a clear in round 0, so this number alone does not
    // show that an episode was cleared.
    EXPECT_EQ(user().STORY.GetClearRound(99), 0);
    EXPECT_TRUE(dm().HasPurchaseSelect(8));
    EXPECT_TRUE(dm().HasPurchaseStory(40));
    EXPECT_TRUE(dm().IsSuccessCritical(3));
    // Index 4 has a row, but its QTY of 0 marks no success; the presence of a row is not enough.
    EXPECT_FALSE(dm().IsSuccessCritical(4));
    EXPECT_EQ(dm().GetFavor(2), 33);
    EXPECT_EQ(dm().GetFavorByCharIdx(5), 0);

    // the choices asked about are those of the episode being played
    StoryManager* story = StoryManager::Instance();
    DirectionData playing;
    // Episode 13 is the one whose CLEAR row lists choice 4, so the same question changes its
    // answer as the current episode changes.
    playing.INDEX = 13;
    story->m_CurrentDirection = playing;
    EXPECT_TRUE(dm().IsSelectedIndex(4));
    EXPECT_FALSE(dm().IsSelectedIndex(5));
    // No CLEAR row exists for 99, so choice 4 no longer counts although it was made in episode 13.
    story->m_CurrentDirection->INDEX = 99;
    EXPECT_FALSE(dm().IsSelectedIndex(4));
    // With no current episode the question has to answer false instead of reading an empty value.
    // This also leaves the shared StoryManager without the episode set here.
    story->m_CurrentDirection.reset();
    EXPECT_FALSE(dm().IsSelectedIndex(4));
}

TEST_F(QueryTest, EarlierPlaythroughClearCountsOnlyForTheAnyRoundTest)
{
    SignInWith(R"({"STORY": {"ROUND": 2, "CLEAR": [{"INDEX": 12, "ROUND": 1}]}})");
    // The row carries round 1 and the record stands at round 2, so the current-round test fails
    // while the any-round test passes.
    EXPECT_FALSE(dm().IsClearStory(12));
    EXPECT_TRUE(dm().IsClearStoryAll(12));
}

TEST_F(QueryTest, EndingConditions)
{
    // The clear of 12 belongs to round 0 while the record is in round 1, yet the condition on 12
    // below is met: an ending accepts a clear from an earlier playthrough.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 205, "QTY": 5}], "STORY": {"ROUND": 1, "FAVOR": [{"INDEX": 3, "QTY": 60}],
                   "CLEAR": [{"INDEX": 12, "ROUND": 0}]}})");
    // Builds the episode through the JSON reader, so the conditions in IF are read from text
    // instead of being filled in by hand.
    auto ending = [](int type, const char* ifs) {
        DirectionData d;
        platform::json::Read(ParseJson(std::string(R"({"TYPE": )") + std::to_string(type) + R"(, "IF": )" + ifs + "}"), d);
        return d;
    };
    struct Case
    {
        int type;
        const char* ifs;
        // Amounts are inclusive: a favour of 60 meets 60 but not 61, and 5 held of item 205 meets
        // 5. NEED_TYPE decides what is looked up, so the same item fails under type 2 even for an
        // amount of 1, and type 5 fails even for 0.
        bool pass;
    } cases[] = {
        {3, "[]", true},
        {1, "[]", false},  // not an ending
        {3, R"([{"NEED_TYPE": 1, "NEED_INDEX": 3, "NEED_QTY": 60}, {"NEED_TYPE": 3, "NEED_INDEX": 12}])", true},
        {3, R"([{"NEED_TYPE": 1, "NEED_INDEX": 3, "NEED_QTY": 61}])", false},
        {3, R"([{"NEED_TYPE": 4, "NEED_INDEX": 205, "NEED_QTY": 5}])", true},
        {3, R"([{"NEED_TYPE": 2, "NEED_INDEX": 205, "NEED_QTY": 1}])", false},
        {3, R"([{"NEED_TYPE": 5, "NEED_INDEX": 1, "NEED_QTY": 0}])", false},
    };
    for (const Case& c : cases)
    {
        DirectionData d = ending(c.type, c.ifs);
        EXPECT_EQ(dm().IsEndingCondition(&d), c.pass) << c.ifs;
    }
    EXPECT_FALSE(dm().IsEndingCondition(nullptr));
}

TEST_F(QueryTest, ProgressRates)
{
    // 30 story episodes (types 0 to 3 in turn) and 10 interrogations, as the episode table
    Json episodes = Json::array();
    for (int i = 1; i <= 40; ++i)
        episodes.push_back(Json{{"INDEX", i}, {"DIRECTION_FILE", "ep_" + std::to_string(i)},
                                {"TYPE", i <= 30 ? (i % 4) : 4}});
    // The table text has to be in place before LoadTables, which builds the episode table from it.
    scripts.Set("Scripts/DIRECTION_SEQ", platform::json::Dump(episodes));
    LoadTables();
    // Each call signs in a fresh record, so the rows of an earlier list do not add to the next
    // one.
    auto checked = [&](std::vector<int> indexes) {
        UserData& u = SignInWith("{}");
        for (int i : indexes) u.STORY.CHECKED_LIST.push_back(RewardGetData{i, false});
    };
    std::vector<int> many;
    for (int i = 1; i <= 30; ++i) many.push_back(i);
    for (int i = 1; i <= 5; ++i) many.push_back(i);  // 35 rows of types 0 to 3
    many.push_back(35);  // an interrogation
    many.push_back(77);  // no such episode
    checked(many);
    // Episodes 1 to 5 are listed twice, which makes 35 rows for 30 story episodes. The rate must
    // stop at 1 and not reach 35 / 30, about 1.17.
    EXPECT_FLOAT_EQ(dm().GetProgressRate(), 1.0f);

    std::vector<int> twelve;  // 12 rows, all of types 0 to 2
    for (int i = 1; i <= 16; ++i)
        if (i % 4 != 3) twelve.push_back(i);
    checked(twelve);
    // The half does not follow from the table above: 12 of its 30 story episodes would be 0.4, and
    // 12 of its 23 episodes of types 0 to 2 about 0.52.
    EXPECT_FLOAT_EQ(dm().GetCheckedRate(), 0.5f);
    // Here the table does set the divisor: the ten interrogations are left out, so 12 rows give 12
    // / 30 = 0.4.
    EXPECT_FLOAT_EQ(dm().GetProgressRate(), 12.0f / 30.0f);

    checked(many);
    EXPECT_FLOAT_EQ(dm().GetCheckedRate(), 1.0f);

    // a table of interrogations only: no story episodes, no progress
    Json interrogations = Json::array();
    for (int i = 31; i <= 40; ++i) interrogations.push_back(Json{{"INDEX", i}, {"TYPE", 4}});
    scripts.Set("Scripts/DIRECTION_SEQ", platform::json::Dump(interrogations));
    LoadTables();
    checked(many);
    // The count of story episodes is the divisor, and here it is zero; the answer must be 0 and
    // not the result of a division by zero.
    EXPECT_FLOAT_EQ(dm().GetProgressRate(), 0.0f);
}

TEST_F(QueryTest, MissionQueries)
{
    LoadTables();
    const DateTime now(2024, 3, 1, 12, 0, 0, 900, DateTimeKind::Local);
    // The fake clock takes universal time while missions are measured in local ticks. The
    // assertion below checks that the conversion comes back to the same tick before anything is
    // computed from it.
    ScopedFakeWallClock clock(now.ToUniversalTime());
    const int64_t nowTicks = TimeExtension::GetLocalTicks();
    ASSERT_EQ(nowTicks, now.Ticks);
    // the end lies 90.6 s after now, 0.5 s past a whole second: each time is cut before the subtraction
    const double end = static_cast<double>(now.Ticks + 906 * DateTime::kTicksPerSecond / 10);

    UserData& u = SignInWith("{}");
    EXPECT_EQ(dm().GetCurrentUserMissionData(), nullptr);
    EXPECT_EQ(dm().GetRemainMissionSeconds(), 0);
    // The first row has an end time of 0 and must not be taken as the current mission, although it
    // comes first. Ticks of this size lie 128 apart as doubles, 12.8 microseconds, far too little
    // to move the end over a whole second.
    u.MISSION = {UserMissionData{1, 0, 0, {}, true}, UserMissionData{3, end, 0, {}, true}};
    // The clock reads 12:00:00.9 and the end is 12:01:31.5. Cut to whole seconds they lie 91 s
    // apart; cutting the difference of 90.6 s instead would give 90.
    EXPECT_EQ(dm().GetRemainMissionSeconds(), 91);
    ASSERT_NE(dm().GetCurrentUserMissionData(), nullptr);
    EXPECT_EQ(dm().GetCurrentUserMissionData()->INDEX, 3);
    // The end now lies five seconds in the past, and the remaining time stops at 0 instead of
    // turning to -5.
    u.MISSION[1].EDDT = static_cast<double>(now.Ticks - DateTime::kTicksPerSecond * 5);
    EXPECT_EQ(dm().GetRemainMissionSeconds(), 0);
}

TEST_F(QueryTest, NotebookRewardsWaiting)
{
    // A reward waits only when an entry is cleared and its reward not yet taken. The first entry
    // has been paid out and the second is not cleared, so neither counts.
    UserData& u = SignInWith(R"({"MEMORY_ILLUST": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": true}],
                                 "MEMORY_ENDING": [{"INDEX": 1, "ISCLEAR": false, "GETREWARD": false}]})");
    EXPECT_FALSE(dm().CheckMemoryReward());
    u.MEMORY_ACHIEVE.push_back(MemoryData{4, true, false});
    EXPECT_FALSE(dm().CheckIllustReward());
    EXPECT_FALSE(dm().CheckEndingReward());
    EXPECT_TRUE(dm().CheckAchieveReward());
    // One waiting list is enough for the combined question, even though the other two have
    // nothing.
    EXPECT_TRUE(dm().CheckMemoryReward());
}

TEST_F(QueryTest, MailTexts)
{
    SetLanguage("Korean");
    SetTexts({{7000, "Purchase"}, {7001, "You bought {0}."}, {7004, "Puzzle"}, {7005, "Puzzle done"}, {101, "Starter"}});
    MailData iap = platform::json::ReadNew<MailData>(ParseJson(R"({"TYPE": 11, "SHOP_INDEX": "101"})"));
    EXPECT_EQ(iap.GetTitle(), "Purchase");
    // SHOP_INDEX arrives as a string and is used as a text code: "101" finds "Starter", which
    // replaces {0} in text 7001.
    EXPECT_EQ(iap.GetMessage(), "You bought Starter.");
    iap.SHOP_INDEX = "abc";
    // A shop index that is not a number empties the whole message, so the player does not see the
    // pattern with its placeholder.
    EXPECT_EQ(iap.GetMessage(), "");
    MailData puzzle = platform::json::ReadNew<MailData>(
        ParseJson(R"({"TYPE": 10, "LOCALIZATION": [{"LANGUAGE": "Korean", "TITLE": "t", "MESSAGE": "m"}]})"));
    // This mail type takes its words from the text table and passes over the title and message in
    // its own localisation.
    EXPECT_EQ(puzzle.GetTitle(), "Puzzle");
    EXPECT_EQ(puzzle.GetMessage(), "Puzzle done");
    // the localisation of the current language, by the name the language settings give it
    MailData plain = platform::json::ReadNew<MailData>(ParseJson(R"({"TYPE": 1, "LOCALIZATION": [
        {"LANGUAGE": "English", "TITLE": "Hello", "MESSAGE": "en"}, {"LANGUAGE": "Korean", "TITLE": "Annyeong", "MESSAGE": "ko"}]})"));
    EXPECT_EQ(plain.GetTitle(), "Annyeong");
    SetLanguage("English");
    // The same mail object answers in the new language, so the localisation is picked at each call
    // and not fixed when the mail is read.
    EXPECT_EQ(plain.GetMessage(), "en");
    SetLanguage("Korean");
    MailData other = platform::json::ReadNew<MailData>(ParseJson(R"({"TYPE": 1, "LOCALIZATION": [
        {"LANGUAGE": "Japanese", "TITLE": "Konnichiwa", "MESSAGE": "ja"}, {"LANGUAGE": "English", "TITLE": "Hello", "MESSAGE": "en"}]})"));
    EXPECT_EQ(other.GetMessage(), "ja");  // none for the language: the first localisation
    EXPECT_EQ(MailData{}.GetTitle(), "");
}
