// The game's own records through the direct text writer: the same bytes as through the tree,
// for the saved player record at the demo's size and a hundred times it.
#include <gtest/gtest.h>

#include "../../bench/save/DemoRecord.h"
#include "data/SettingData.h"
#include "data/TableData.h"
#include "data/UserData.h"
#include "platform/json/RecordTextCache.h"
#include "DataTestSupport.h"

namespace pj = platform::json;
using datatest::Fixture;
using datatest::ParseJson;

namespace
{
// The reference path: it builds the whole JSON tree and dumps that. The tests here hold the direct
// writer to its bytes.
std::string ByTree(const auto& value)
{
    return pj::Dump(pj::Write(value));
}

TEST(DirectRecordText, PlayerRecordMatchesTheTreeAtEverySize)
{
    pj::ReadResult r;
    const UserData full = pj::ReadNew<UserData>(ParseJson(Fixture("full_user.json")), &r);
    // A fixture that does not read cleanly would leave defaults in the record and weaken the
    // comparisons below, so the test stops here.
    ASSERT_TRUE(r.Ok()) << r.Message();
    for (int scale : {0, 1, 100})
    {
        SCOPED_TRACE(scale);
        // A new copy per scale keeps the growth of one round out of the next.
        UserData user = full;
        GrowDemoRecord(user, scale);
        // The two names need care when written: multi-byte UTF-8, quotes and a backslash here, a
        // tab below.
        user.NAME = "Ren \xE3\x82\x8C\xE3\x82\x93 \"R\"\\";
        user.PREV_NAME = "tab\there";
        const std::string text = pj::WriteText(user);
        ASSERT_EQ(text.size(), ByTree(user).size());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both texts, which are long
        // at scale 100; the size check above still gives a first hint.
        EXPECT_TRUE(text == ByTree(user));
        // Reading the text back catches a field that both writers leave out or garble in the same
        // way.
        EXPECT_EQ(pj::ReadNew<UserData>(ParseJson(text)), user);
    }
    EXPECT_EQ(pj::WriteText(UserData{}), ByTree(UserData{}));
}

TEST(DirectRecordText, SettingsAndTableRowsMatchTheTree)
{
    SettingData settings;
    settings.BGM_VOLUME = 0.7f;
    settings.SFX_VOLUME = 0.0f;
    // A third and 0.7 have no exact binary form, so both writers must settle on the same digits.
    settings.VOICE_VOLUME = 1.0f / 3.0f;
    EXPECT_EQ(pj::WriteText(settings), ByTree(settings));

    ShopData shop;
    shop.LOG_PRICE = 4.99f;
    shop.PAYMENT = ItemQtyData(200, 30);
    shop.REWARD = {ItemQtyData(1, 2)};
    shop.DEV_NAME = "\xEC\x83\x81\xEC\xA0\x90";
    EXPECT_EQ(pj::WriteText(shop), ByTree(shop));

    DirectionData episode;
    episode.TYPE = DirectionData::kTYPE::Phone;
    // The episode is compared once before PAY is assigned and once after, so both states of that
    // field are covered.
    EXPECT_EQ(pj::WriteText(episode), ByTree(episode));
    episode.PAY = PayData{};
    EXPECT_EQ(pj::WriteText(episode), ByTree(episode));
}

// The text kept between saves: after every kind of change it is the whole record's text.
TEST(DirectRecordText, KeptSaveTextFollowsEveryChange)
{
    UserData user = pj::ReadNew<UserData>(ParseJson(Fixture("full_user.json")));
    GrowDemoRecord(user, 2);
    const int firstQty = user.ITEM.front().QTY;
    struct Step
    {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and can change just the record
        // they are given.
        void (*change)(UserData&);
    } steps[] = {
        {"first text", [](UserData&) {}},
        {"nothing changed", [](UserData&) {}},
        {"same length, mid-record", [](UserData& u) { u.ITEM.front().QTY = u.ITEM.front().QTY % 7 + 1; }},
        {"an early field grows", [](UserData& u) { u.ACTIVE_DT = 638400000000000123; }},
        {"the same field shrinks", [](UserData& u) { u.ACTIVE_DT = 5; }},
        {"a nested list grows", [](UserData& u) { u.STORY.CLEAR.push_back(UserClearData{77, 2, 9, {1, 2}}); }},
        {"a list emptied", [](UserData& u) { u.MEMORY_ILLUST.clear(); }},
        {"a text to escape", [](UserData& u) { u.NAME = "Ren \xE3\x82\x8C \"R\"\\\n"; }},
        {"the last field", [](UserData& u) { u.PLAY_TIME += 1000; }},
        {"a floating field", [](UserData& u) { u.MISSION.push_back(UserMissionData{2, 1.5, 0, {}, true}); }},
        {"two far apart", [](UserData& u) {
             // Both edits happen before the next write, so the kept text has to take in two
             // separate changes at once.
             u.DT += 1;
             u.GRANTED_TRANSACTION.push_back("tx-1");
         }},
    };
    // One cache serves all steps, and the changes pile up in the record, so the order of the steps
    // matters. The shrinking step, for example, replaces the 18 digits of the step before it with
    // a single 5.
    pj::RecordTextCache<UserData> kept;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change(user);
        const std::string expected = pj::WriteText(user);
        const std::string_view text = kept.Write(user);
        ASSERT_EQ(text.size(), expected.size());
        EXPECT_TRUE(text == expected);
    }
    // Going back to a value written earlier is still a change from the last text and must show up.
    user.ITEM.front().QTY = firstQty;
    EXPECT_TRUE(kept.Write(user) == pj::WriteText(user));
}
}  // namespace
