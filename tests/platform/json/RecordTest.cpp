/*
 * Turns plain structs into JSON text and back and compares the outcome field by field through
 * their defaulted operator==. A struct names its fields once in GAME_RECORD; pj::Write and
 * pj::WriteText go out from that list, pj::ReadText reads text onto an object that already exists,
 * and the returned ReadResult carries the errors by path. Because a read lands on existing values,
 * several tests fill a Player from Sample(), copy it as the expectation, and then change in the
 * copy only what the text should change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace pj = platform::json;
using pj::Json;

namespace
{
struct ItemQty
{
    int ITEM_CODE = 0;
    int QTY = 0;
    int64_t DT = 0;
    int UID = 0;
    GAME_RECORD(ITEM_CODE, QTY, DT, UID)
    bool operator==(const ItemQty&) const = default;
};

struct SelectReward : ItemQty
{
    enum class kTYPE
    {
        Favor = 1,
        Item = 2,
        Clear = 3,
    };
    // The default is a named enumerator, so a fresh record writes 1 here and not 0.
    kTYPE TYPE = kTYPE::Favor;
    GAME_RECORD_DERIVED(ItemQty, TYPE)
    bool operator==(const SelectReward&) const = default;
};

struct Attendance
{
    int INDEX = 0;
    int COUNT = 0;
    int64_t DT = 0;
    GAME_RECORD(INDEX, COUNT, DT)
    bool operator==(const Attendance&) const = default;
};

struct Story
{
    std::vector<int> PROGRESS_REWARD;
    int SCENE_NUMBER = 0;
    bool needSubEvent = false;
    GAME_RECORD(PROGRESS_REWARD, SCENE_NUMBER, needSubEvent)
    bool operator==(const Story&) const = default;
};

struct Player
{
    int64_t ACTIVE_DT = 0;
    std::string NAME;
    Attendance ATTENDANCE;
    std::vector<ItemQty> ITEM;
    std::vector<SelectReward> REWARD;
    Story STORY;
    // VOLUME and VIB default to something other than zero, so the defaults test can tell these
    // initialisers from a merely zeroed record.
    float VOLUME = 1.0f;
    double EDDT = 0;
    bool VIB = true;
    std::vector<std::string> RECEIPT;
    // An empty optional is written as a full ItemQty of zeros, so the written text alone does not
    // show that it was absent.
    std::optional<ItemQty> PAYMENT;
    std::map<std::string, int> COUNTS;
    GAME_RECORD(ACTIVE_DT, NAME, ATTENDANCE, ITEM, REWARD, STORY, VOLUME, EDDT, VIB, RECEIPT, PAYMENT, COUNTS)
    bool operator==(const Player&) const = default;
};

// Collects the keys in the order the object iterates them. The expected lists are not alphabetical
// (NAME stands before ATTENDANCE), so a Json type that sorted its keys would fail the tests that
// use this.
std::vector<std::string> Keys(const Json& j)
{
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Gives each Player field a value other than its default, so that a field which is lost, reset or
// wrongly kept shows up in a comparison. A new Player field needs a value here too, or the round
// trip would pass without proving anything about it.
Player Sample()
{
    Player p;
    // Above 2^53, so a detour through a double would change the last digits.
    p.ACTIVE_DT = 1234567890123456789LL;
    p.NAME = "Ada";
    p.ATTENDANCE = {3, 4, 638000000000000000LL};
    // Braces follow declaration order: {201, -2, 0, 7} is ITEM_CODE 201, QTY -2, DT 0, UID 7.
    // Reordering the fields of ItemQty would silently change these rows.
    p.ITEM = {{200, 5, 1, 0}, {201, -2, 0, 7}};
    SelectReward r;
    r.ITEM_CODE = 2;
    r.QTY = 10;
    r.TYPE = SelectReward::kTYPE::Clear;
    p.REWARD = {r};
    p.STORY = {{1, 2}, 24, true};
    p.VOLUME = 0.1f;
    p.EDDT = 638000000000000000.0;
    p.VIB = false;
    p.RECEIPT = {"pack_1"};
    p.PAYMENT = ItemQty{200, 30, 0, 0};
    p.COUNTS = {{"a", 1}};
    return p;
}
}  // namespace

TEST(Record, WritesEveryFieldInDeclarationOrderAndReadsBackEqual)
{
    Player p = Sample();
    Json j = pj::Write(p);
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"ACTIVE_DT", "NAME", "ATTENDANCE", "ITEM", "REWARD", "STORY", "VOLUME",
                                                 "EDDT", "VIB", "RECEIPT", "PAYMENT", "COUNTS"}));
    // A derived record lists its base's fields first; enumerations are integers.
    EXPECT_EQ(Keys(j["REWARD"][0]), (std::vector<std::string>{"ITEM_CODE", "QTY", "DT", "UID", "TYPE"}));
    EXPECT_EQ(j["REWARD"][0]["TYPE"], 3);
    EXPECT_EQ(j["ACTIVE_DT"].get<int64_t>(), 1234567890123456789LL);
    // 0.1f widened to double is 0.10000000149011612. The comma in the searched text makes sure the
    // number ends right after 0.1 and the longer form does not match.
    EXPECT_NE(pj::Dump(j).find("\"VOLUME\":0.1,"), std::string::npos) << pj::Dump(j);

    // Starts from defaults, so equality with p can only come from what the text carried.
    Player back;
    pj::ReadResult r = pj::ReadText(pj::WriteText(p), back);
    EXPECT_TRUE(r) << r.Message();
    EXPECT_EQ(back, p);
}

TEST(Record, NewRecordWritesDefaults)
{
    Json j = pj::Write(Player{});
    // Compares the whole text, which also pins its form: no spaces, floating fields keep a decimal
    // point (1.0, 0.0), an empty list is [] and an empty map is {}.
    EXPECT_EQ(pj::Dump(j),
              R"({"ACTIVE_DT":0,"NAME":"","ATTENDANCE":{"INDEX":0,"COUNT":0,"DT":0},"ITEM":[],"REWARD":[],)"
              R"("STORY":{"PROGRESS_REWARD":[],"SCENE_NUMBER":0,"needSubEvent":false},"VOLUME":1.0,"EDDT":0.0,)"
              R"("VIB":true,"RECEIPT":[],"PAYMENT":{"ITEM_CODE":0,"QTY":0,"DT":0,"UID":0},"COUNTS":{}})");
}

TEST(Record, PartialReadOverwritesOnlyKeysPresent)
{
    Player p = Sample();
    Player expected = p;
    // Covers a nested record with one key, a number given as text, a list that is shorter than the
    // old one, and UNKNOWN, which names no field and causes neither an error nor a change.
    pj::ReadResult r = pj::ReadText(
        R"({"NAME":"Bea","ATTENDANCE":{"COUNT":9},"STORY":{"SCENE_NUMBER":"7"},"ITEM":[{"ITEM_CODE":202}],
            "NEEDSUBEVENT":false,"UNKNOWN":{"x":1}})",
        p);
    EXPECT_TRUE(r) << r.Message();
    expected.NAME = "Bea";
    expected.ATTENDANCE.COUNT = 9;      // INDEX and DT of the nested record stay
    expected.STORY.SCENE_NUMBER = 7;    // the rest of STORY stays; key case matters
    expected.ITEM = {{202, 0, 0, 0}};  // lists are replaced, their elements start from defaults
    EXPECT_EQ(p, expected);
}

TEST(Record, NullEmptiesContainersAndNestedRecords)
{
    Player p = Sample();
    // For these kinds of field null is a valid value meaning empty; for an integer field it is a
    // mismatch, as the RecordNumbers cases show.
    pj::ReadResult r = pj::ReadText(R"({"ITEM":null,"ATTENDANCE":null,"NAME":null,"PAYMENT":null,"COUNTS":null})", p);
    EXPECT_TRUE(r) << r.Message();
    EXPECT_TRUE(p.ITEM.empty());
    EXPECT_EQ(p.ATTENDANCE, Attendance{});
    EXPECT_EQ(p.NAME, "");
    EXPECT_FALSE(p.PAYMENT.has_value());
    EXPECT_TRUE(p.COUNTS.empty());
    // An optional record that is absent is written with its defaults.
    EXPECT_EQ(pj::Write(p)["PAYMENT"]["QTY"], 0);
}

struct NumberCase
{
    // Pasted unquoted behind the key, so a case for JSON text brings its own quotes: "\"3\"" gives
    // {"I32":"3"}, while "3" gives {"I32":3}.
    const char* json;
    bool ok;
    // Looked at only when ok is true; the refused cases just put 0 here.
    int64_t value;
};

class RecordNumbers : public ::testing::TestWithParam<NumberCase>
{
};

struct Numbers
{
    // No accepted case expects -1, so finding -1 afterwards means that the field was not written.
    int I32 = -1;
    int64_t I64 = -1;
    GAME_RECORD(I32, I64)
};

TEST_P(RecordNumbers, IntegerFieldsTakeNumbersAndDecimalText)
{
    const NumberCase& c = GetParam();
    Numbers n;
    pj::ReadResult r = pj::ReadText(std::string(R"({"I32":)") + c.json + "}", n);
    EXPECT_EQ(bool(r), c.ok) << c.json << " " << r.Message();
    EXPECT_EQ(n.I32, c.ok ? c.value : -1) << c.json;  // a mismatch keeps the old value
}

// A number must be whole: 3.0 is taken, 3.5 is refused and not cut to 3. Text must be an integer
// from its first character to its last, so "3x", " 3" and the empty text fail. The last cases
// stand at the edge of a 32-bit int: 2147483647 fits, 2147483648 is refused instead of wrapping to
// a negative number.
INSTANTIATE_TEST_SUITE_P(Cases, RecordNumbers,
                         ::testing::Values(NumberCase{"3", true, 3}, NumberCase{"\"3\"", true, 3},
                                           NumberCase{"\"-42\"", true, -42}, NumberCase{"3.0", true, 3},
                                           NumberCase{"3.5", false, 0}, NumberCase{"\"3.5\"", false, 0},
                                           NumberCase{"\"3x\"", false, 0}, NumberCase{"\"\"", false, 0},
                                           NumberCase{"\" 3\"", false, 0}, NumberCase{"true", false, 0},
                                           NumberCase{"null", false, 0}, NumberCase{"[3]", false, 0},
                                           NumberCase{"2147483647", true, 2147483647},
                                           NumberCase{"2147483648", false, 0},
                                           NumberCase{"\"-2147483649\"", false, 0}));

struct Wide
{
    int64_t BIG = 0;
    double D = 0;
    float F = 0;
    SelectReward::kTYPE E = SelectReward::kTYPE::Favor;
    GAME_RECORD(BIG, D, F, E)
};

TEST(Record, WideAndFloatingFieldsFromText)
{
    Wide w;
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; through a double
    // it would come out as 9007199254740992.
    pj::ReadResult r = pj::ReadText(R"({"BIG":"9007199254740993","D":"638000000000000000","F":"0.25","E":"2"})", w);
    EXPECT_TRUE(r) << r.Message();
    EXPECT_EQ(w.BIG, 9007199254740993LL);  // not rounded through a double
    EXPECT_EQ(w.D, 638000000000000000.0);
    EXPECT_EQ(w.F, 0.25f);
    EXPECT_EQ(w.E, SelectReward::kTYPE::Item);
    EXPECT_FALSE(pj::ReadText(R"({"D":"nan"})", w));
    // One more than the largest int64_t. The read must fail and leave BIG with the value from the
    // first read.
    EXPECT_FALSE(pj::ReadText(R"({"BIG":9223372036854775808})", w));
    EXPECT_EQ(w.BIG, 9007199254740993LL);
}

TEST(Record, WrongTypesAreReportedAndLeaveFieldsAsTheyWere)
{
    Player p = Sample();
    Player expected = p;
    // Six values do not fit: NAME, VIB, ATTENDANCE.INDEX, ITEM, RECEIPT[1] and STORY. ACTIVE_DT
    // stands last to show that reading goes on after the errors.
    pj::ReadResult r = pj::ReadText(
        R"({"NAME":5,"VIB":1,"ATTENDANCE":{"INDEX":"x","COUNT":8},"ITEM":{"ITEM_CODE":1},
            "RECEIPT":["ok",3],"STORY":[],"ACTIVE_DT":7})",
        p);
    EXPECT_FALSE(r);
    ASSERT_EQ(r.Errors().size(), 6u) << r.Message();
    EXPECT_NE(r.Message().find("ATTENDANCE.INDEX: expected integer, got text \"x\""), std::string::npos) << r.Message();
    EXPECT_NE(r.Message().find("RECEIPT[1]: expected text"), std::string::npos) << r.Message();
    expected.ATTENDANCE.COUNT = 8;  // the good fields beside a bad one are still read
    expected.ACTIVE_DT = 7;
    EXPECT_EQ(p, expected);  // NAME, VIB, ITEM, RECEIPT (one bad element) and STORY kept
}

TEST(Record, TopLevelMustBeAnObjectAndParseErrorsGiveTheLine)
{
    Player p = Sample();
    // A top-level null is refused as well, although null inside an object may empty a field.
    for (const char* text : {"[]", "null", "3", "\"user\""})
    {
        pj::ReadResult r = pj::ReadText(text, p);
        EXPECT_FALSE(r) << text;
        EXPECT_EQ(p, Sample()) << text;
    }
    pj::ReadResult r = pj::ReadText("{\n  \"NAME\": \"x\",\n  \"VIB\": tru\n}", p);
    EXPECT_FALSE(r);
    EXPECT_NE(r.Message().find("line 3"), std::string::npos) << r.Message();
    EXPECT_EQ(p, Sample());

    Json j;
    std::string error;
    EXPECT_FALSE(pj::Parse("", j, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Record, ListsOfRecordsAndScalarsAtTopLevel)
{
    std::vector<ItemQty> rows;
    pj::ReadResult r = pj::ReadText(R"([{"ITEM_CODE":"1","QTY":2},{"ITEM_CODE":3,"EXTRA":true}])", rows);
    EXPECT_TRUE(r) << r.Message();
    EXPECT_EQ(rows, (std::vector<ItemQty>{{1, 2, 0, 0}, {3, 0, 0, 0}}));
    // An object where a list is expected fails and leaves the two rows from the read above in
    // place.
    EXPECT_FALSE(pj::ReadText(R"({"a":1})", rows));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(pj::ReadNew<ItemQty>(Json::parse(R"({"QTY":"-3"})")).QTY, -3);
}
