// Merging reply sections into the record, each section by its own rule.
#include <gtest/gtest.h>

#include <cctype>

#include "DataTestSupport.h"

namespace pj = platform::json;
using datatest::DataTest;
using datatest::ParseJson;
using datatest::Json;

namespace
{
// Every key of `expected` (recursively through objects and arrays of the same length) equals
// the one in `actual`.
::testing::AssertionResult Contains(const pj::Json& actual, const pj::Json& expected, const std::string& path = "")
{
    // Objects are compared as a subset: keys that the expectation leaves out are ignored, so a
    // case names just the fields it is about. An empty expected object accepts any object.
    if (expected.is_object())
    {
        if (!actual.is_object()) return ::testing::AssertionFailure() << path << " is not an object";
        for (auto it = expected.begin(); it != expected.end(); ++it)
        {
            // Checked before indexing, because the record's JSON is const and the lookup below
            // needs the key to exist. The failure names the full path of the missing key.
            if (!actual.contains(it.key())) return ::testing::AssertionFailure() << path << "." << it.key() << " missing";
            // The path grows with the recursion, so a wrong amount in the first favour entry is
            // reported at ".STORY.FAVOR[0].QTY". The first mismatch ends the comparison.
            auto r = Contains(actual[it.key()], it.value(), path + "." + it.key());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.is_array())
    {
        // Arrays are stricter than objects: length and order must match. An expected [] therefore
        // proves that the list is empty, and a leftover or doubled row fails the case even when
        // the wanted rows are present. The type is tested first, so the size is that of a real
        // array.
        if (!actual.is_array() || actual.size() != expected.size())
            return ::testing::AssertionFailure() << path << ": got " << pj::Dump(actual) << ", want " << pj::Dump(expected);
        for (size_t i = 0; i < expected.size(); ++i)
        {
            auto r = Contains(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Numbers, texts, booleans and null end the recursion and are compared directly.
    if (actual != expected)
        return ::testing::AssertionFailure() << path << ": got " << pj::Dump(actual) << ", want " << pj::Dump(expected);
    return ::testing::AssertionSuccess();
}

// One row of the table below: a complete before-and-after story in JSON text. The members point at
// string literals, so copying a case into the test framework copies pointers that stay valid.
struct MergeCase
{
    // Shown when the case fails and also turned into the test's name, so it has to differ from the
    // other names even after punctuation is replaced.
    const char* name;
    // Fields left out take their defaults, so "{}" stands for a player who holds nothing yet.
    const char* record;  // the player's record before the reply
    // Numbers may arrive as text: "7" added to 5 held gives 12. Several lists come either keyed or
    // as an array, and the form can change the rule: a single lobby character entry clears
    // IS_NOWON on the others, while the array form leaves them as they are.
    const char* reply;
    // Just the fields that matter, but lists in full. Holding 20 of item 200 and 1 of item 201, a
    // change of -20 must leave one row, for 201; a remaining row with quantity 0 would fail.
    const char* expect;  // fields of the record after the reply
};

// Some results depend on order or limits. Favour 95 + 10 = 105 is cut to 100, and a new entry of
// 130 also starts at 100. In the merchant sale 3001 drops from 4 to 3, then 9999 is not held and
// ends the merge, so 3002 keeps its 2; this works because the reply's keys are walked as written,
// not sorted. A null mail removes both rows with id 2. Choices [3, 3, 0, 0] are stored as [3, 0],
// so 0 is a valid choice there, whereas progress rewards drop it.
const MergeCase kCases[] = {
    // ---- items ----
    {"item increment is added to the held amount", R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 120}]})",
     R"({"ITEM": {"200": {"ITEM_CODE": 200, "QTY": -20}}})", R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 100, "DT": 0, "UID": 0}]})"},
    {"item not held starts at the change", R"({})", R"({"ITEM": {"201": {"ITEM_CODE": 201, "QTY": 3}}})",
     R"({"ITEM": [{"ITEM_CODE": 201, "QTY": 3, "DT": 0, "UID": 0}]})"},
    {"item entry without QTY creates one", R"({})", R"({"ITEM": {"201": {"ITEM_CODE": 201}}})",
     R"({"ITEM": [{"ITEM_CODE": 201, "QTY": 1, "DT": 0, "UID": 0}]})"},
    {"item quantity as text", R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 5}]})", R"({"ITEM": {"200": {"QTY": "7"}}})",
     R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 12, "DT": 0, "UID": 0}]})"},
    {"item reaching 0 is gone after the reply", R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 20}, {"ITEM_CODE": 201, "QTY": 1}]})",
     R"({"ITEM": {"200": {"ITEM_CODE": 200, "QTY": -20}}})", R"({"ITEM": [{"ITEM_CODE": 201, "QTY": 1, "DT": 0, "UID": 0}]})"},
    {"item keys that are not codes, or 0, are skipped", R"({})",
     R"({"ITEM": {"abc": {"ITEM_CODE": 7, "QTY": 1}, "0": {"QTY": 1}, "12x": {"QTY": 1}}})", R"({"ITEM": []})"},
    {"used gifts add up; entries of 0 are skipped", R"({"USED_GIFT": [{"ITEM_CODE": 2001, "QTY": 2}]})",
     R"({"USED_GIFT": {"2001": {"ITEM_CODE": 2001, "QTY": 3}, "2003": {"ITEM_CODE": 2003, "QTY": 0}, "x": {"QTY": 1}}})",
     R"({"USED_GIFT": [{"ITEM_CODE": 2001, "QTY": 5, "DT": 0, "UID": 0}]})"},
    {"merchant sale stops at the first item not held",
     R"({"ITEM": [{"ITEM_CODE": 3001, "QTY": 4}, {"ITEM_CODE": 3002, "QTY": 2}]})",
     R"({"SELLMERCHANT": {"3001": {"QTY": -1}, "9999": {"QTY": 1}, "3002": {"QTY": -2}}})",
     R"({"ITEM": [{"ITEM_CODE": 3001, "QTY": 3, "DT": 0, "UID": 0}, {"ITEM_CODE": 3002, "QTY": 2, "DT": 0, "UID": 0}]})"},

    // ---- scalar groups ----
    {"tick replaces both fields", R"({})", R"({"TICK": {"LAST_TICK": "638400000000000000", "REMAIN_SEC": "30"}})",
     R"({"LAST_TICK": 638400000000000000, "REMAIN_SEC": 30})"},
    {"a bad LAST_TICK ends the tick merge", R"({"REMAIN_SEC": 5})", R"({"TICK": {"LAST_TICK": "abc", "REMAIN_SEC": "30"}})",
     R"({"LAST_TICK": 0, "REMAIN_SEC": 5})"},
    {"attendance keys that are missing read 0", R"({"ATTENDANCE": {"INDEX": 3, "COUNT": 4, "DT": 5}})",
     R"({"ATTENDANCE": {"COUNT": 9}})", R"({"ATTENDANCE": {"INDEX": 0, "COUNT": 9, "DT": 0}})"},
    {"daily sets the reset stamp only when present", R"({"ATTENDANCE_DT": 4})", R"({"DAILY": {}})", R"({"ATTENDANCE_DT": 4})"},
    {"daily stamp", R"({})", R"({"DAILY": {"ATTENDANCE_DT": 638400000000000000}})", R"({"ATTENDANCE_DT": 638400000000000000})"},
    {"ad fields present replace theirs", R"({"AD": {"SHOP_AD_COUNT": 3, "HINT_AD_COUNT": 2}})",
     R"({"AD": {"HINT_AD_COUNT": 5, "SHOP_AD_EDDT": 77}})",
     R"({"AD": {"SHOP_AD_EDDT": 77, "PACKAGE_POPUP_COOL_EDDT": 0, "SHOP_AD_COUNT": 3, "HINT_AD_COUNT": 5, "TRAINING_AD_COUNT": 0}})"},

    // ---- story ----
    {"favour is capped at MAX_FAVOR", R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 95}]}})",
     R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 10}, {"INDEX": 3, "QTY": 130}]}})",
     R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 100}, {"INDEX": 3, "QTY": 100}]}})"},
    {"keyed favour entries", R"({"STORY": {"FAVOR": [{"INDEX": 4, "QTY": 10}]}})",
     R"({"STORY": {"FAVOR": {"4": {"QTY": -3, "INDEX": 4}}}})", R"({"STORY": {"FAVOR": [{"INDEX": 4, "QTY": 7}]}})"},
    {"favour null empties the list", R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 5}]}})", R"({"STORY": {"FAVOR": null}})",
     R"({"STORY": {"FAVOR": []}})"},
    {"story without favour keeps it", R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 5}]}})", R"({"STORY": {"SCENE_NUMBER": 3}})",
     R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 5}], "SCENE_NUMBER": 3}})"},
    {"gifts and clears and critical results emptied by null",
     R"({"STORY": {"GIFT": [{"CHAR_CODE": 2, "ITEM": [1]}], "CLEAR": [{"INDEX": 1}], "CRITICAL": [{"INDEX": 1, "QTY": 1}]}})",
     R"({"STORY": {"GIFT": null, "CLEAR": null, "CRITICAL": null}})", R"({"STORY": {"GIFT": [], "CLEAR": [], "CRITICAL": []}})"},
    {"new clear takes ROUND and DT and unique choices", R"({})",
     R"({"STORY": {"CLEAR": {"7": {"INDEX": 7, "ROUND": 2, "DT": 5, "SELECT": [3, 3, 0, 0]}}}})",
     R"({"STORY": {"CLEAR": [{"INDEX": 7, "ROUND": 2, "DT": 5, "SELECT": [3, 0]}]}})"},
    {"a repeated clear counts one more round", R"({"STORY": {"CLEAR": [{"INDEX": 7, "ROUND": 1, "SELECT": [3]}]}})",
     R"({"STORY": {"CLEAR": {"7": {"INDEX": 7, "DT": 9, "SELECT": [4, 3]}}}})",
     R"({"STORY": {"CLEAR": [{"INDEX": 7, "ROUND": 2, "DT": 9, "SELECT": [3, 4]}]}})"},
    {"choices taken sent as an object are recorded", R"({})",
     R"({"STORY": {"CLEAR": {"12": {"INDEX": 12, "ROUND": 0, "DT": 1, "SELECT": {"5": 5, "9": 9}}}}})",
     R"({"STORY": {"CLEAR": [{"INDEX": 12, "ROUND": 0, "DT": 1, "SELECT": [5, 9]}]}})"},
    {"critical results: new ones from true/false text, listed ones unchanged",
     R"({"STORY": {"CRITICAL": [{"INDEX": 1, "QTY": 0}]}})",
     R"({"STORY": {"CRITICAL": {"1": "true", "2": "TRUE", "3": false, "4": "maybe"}}})",
     R"({"STORY": {"CRITICAL": [{"INDEX": 1, "QTY": 0}, {"INDEX": 2, "QTY": 1}, {"INDEX": 3, "QTY": 0}]}})"},
    {"gifts are listed once per character", R"({"STORY": {"GIFT": [{"CHAR_CODE": 2, "ITEM": [2001]}]}})",
     R"({"STORY": {"GIFT": {"2": {"2001": {}, "2003": {}}, "3": {"2002": 1}}}})",
     R"({"STORY": {"GIFT": [{"CHAR_CODE": 2, "ITEM": [2001, 2003]}, {"CHAR_CODE": 3, "ITEM": [2002]}]}})"},
    {"bought choices: the array form carries no DT, the keyed form does", R"({"STORY": {"PURCHASE_SELECT": [{"INDEX": 1, "DT": 1}]}})",
     R"({"STORY": {"PURCHASE_SELECT": [{"INDEX": 2, "DT": 50}, {"INDEX": 1, "DT": 99}]}})",
     R"({"STORY": {"PURCHASE_SELECT": [{"INDEX": 1, "DT": 1}, {"INDEX": 2, "DT": 0}]}})"},
    {"bought choice in keyed form", R"({})", R"({"STORY": {"PURCHASE_SELECT": {"6": {"INDEX": 6, "DT": 44}}}})",
     R"({"STORY": {"PURCHASE_SELECT": [{"INDEX": 6, "DT": 44}]}})"},
    {"side stories and calls: one entry or an array, indexes above 0, no DT", R"({"STORY": {"OPEN_CALL": [{"INDEX": 50}]}})",
     R"({"STORY": {"PURCHASE_STORY": {"INDEX": "40", "DT": 123}, "OPEN_CALL": [{"INDEX": 50}, {"INDEX": 0}, {"INDEX": 51}],
                   "CHECKED_CALL": [{"INDEX": -1}, {"INDEX": 50, "DT": 5}]}})",
     R"({"STORY": {"PURCHASE_STORY": [{"INDEX": 40, "DT": 0}], "OPEN_CALL": [{"INDEX": 50, "DT": 0}, {"INDEX": 51, "DT": 0}],
                   "CHECKED_CALL": [{"INDEX": 50, "DT": 0}]}})"},
    {"checked episodes replace their reward flag", R"({"STORY": {"CHECKED_LIST": [{"INDEX": 10, "TORF": false}]}})",
     R"({"STORY": {"CHECKED_STORY": [{"INDEX": 10, "TORF": true}, {"INDEX": 11, "TORF": false}, {"INDEX": 0, "TORF": true}]}})",
     R"({"STORY": {"CHECKED_LIST": [{"INDEX": 10, "TORF": true}, {"INDEX": 11, "TORF": false}]}})"},
    {"progress rewards: a number, or numbers as text", R"({"STORY": {"PROGRESS_REWARD": [1]}})",
     R"({"STORY": {"PROGRESS_REWARD": ["2", 1, 0, -4, "x", 3]}})", R"({"STORY": {"PROGRESS_REWARD": [1, 2, 3]}})"},
    {"one progress reward", R"({})", R"({"STORY": {"PROGRESS_REWARD": "4"}})", R"({"STORY": {"PROGRESS_REWARD": [4]}})"},
    {"round, scene and what is left of the story", R"({"STORY": {"ROUND": 0}})",
     R"({"STORY": {"ROUND": "2", "SCENE_NUMBER": 5, "needSubEvent": true, "TEMP_FAVOR": {"2": 3}, "TEMP_REWARD": [1]}})",
     R"({"STORY": {"ROUND": 2, "SCENE_NUMBER": 5, "needSubEvent": true}})"},

    // ---- other lists ----
    {"shares per kind and index", R"({"SHARE": [{"TYPE": 1, "INDEX": 3, "INSTAGRAM_DT": 5}]})",
     R"({"SHARE": {"CLOTHES": {"3": {"INDEX": 3, "TWITTER_DT": 7}}, "ILLUST": {"3": {"INDEX": 3, "TWITTER_DT": 8}}}})",
     R"({"SHARE": [{"TYPE": 1, "INDEX": 3, "INSTAGRAM_DT": 5, "TWITTER_DT": 8}, {"TYPE": 0, "INDEX": 3, "INSTAGRAM_DT": 0, "TWITTER_DT": 7}]})"},
    {"mails are replaced, added and removed by id",
     R"({"MAIL": [{"MAIL_ID": 1, "TYPE": 3}, {"MAIL_ID": 2, "TYPE": 3}, {"MAIL_ID": 2, "TYPE": 4}]})",
     R"({"MAIL": {"1": {"OPEN_DT": 9}, "2": null, "9000000001": {"MAIL_ID": 9000000001, "TYPE": 11}, "x": {"MAIL_ID": 5}}})",
     R"({"MAIL": [{"TYPE": 3, "MAIL_ID": 1, "OPEN_DT": 9}, {"TYPE": 11, "MAIL_ID": 9000000001}]})"},
    {"best records keep the larger value", R"({"BEST_RECORD": [{"TYPE": 1, "ITEM_CODE": 2, "QTY": 40}]})",
     R"({"BEST_RECORD": {"a": {"TYPE": 1, "ITEM_CODE": 2, "QTY": 30}, "b": {"TYPE": 2, "ITEM_CODE": 205, "QTY": 4}}})",
     R"({"BEST_RECORD": [{"TYPE": 1, "ITEM_CODE": 2, "QTY": 40}, {"TYPE": 2, "ITEM_CODE": 205, "QTY": 4}]})"},
    {"best records as an array", R"({"BEST_RECORD": [{"TYPE": 1, "ITEM_CODE": 2, "QTY": 40}]})",
     R"({"BEST_RECORD": [{"TYPE": 1, "ITEM_CODE": 2, "QTY": 45}]})", R"({"BEST_RECORD": [{"TYPE": 1, "ITEM_CODE": 2, "QTY": 45}]})"},
    {"worn costume per character", R"({"EQUIP": [{"INDEX": 2, "CLOTHNUMBER": 1001}]})",
     R"({"EQUIP": {"2": {"ITEM_CODE": 0}, "3": {"ITEM_CODE": 1002}}})",
     R"({"EQUIP": [{"INDEX": 2, "CLOTHNUMBER": 0}, {"INDEX": 3, "CLOTHNUMBER": 1002}]})"},
    {"duty mission fields; missing keys reset an existing row",
     R"({"MISSION": [{"INDEX": 1, "EDDT": 5.0, "AD_EDDT": 6.0, "OPEN": true, "REWARD": [{"ITEM_CODE": 200, "QTY": 1}]}]})",
     R"({"DUTYMISSION": {"1": {"INDEX": 1, "EDDT": "9.5"}, "2": {"INDEX": 2, "EDDT": 0, "AD_EDDT": 0, "OPEN": true,
                                                          "REWARD": {"200": {"ITEM_CODE": 200, "QTY": 3}, "201": {"ITEM_CODE": 201, "QTY": 1}}}}})",
     R"({"MISSION": [{"INDEX": 1, "EDDT": 9.5, "AD_EDDT": 0.0, "REWARD": [{"ITEM_CODE": 200, "QTY": 1, "DT": 0, "UID": 0}], "OPEN": false},
                     {"INDEX": 2, "EDDT": 0.0, "AD_EDDT": 0.0, "REWARD": [{"ITEM_CODE": 200, "QTY": 3, "DT": 0, "UID": 0},
                                                                          {"ITEM_CODE": 201, "QTY": 1, "DT": 0, "UID": 0}], "OPEN": true}]})"},
    {"a duty mission reward of \"0\" empties the rewards",
     R"({"MISSION": [{"INDEX": 1, "REWARD": [{"ITEM_CODE": 200, "QTY": 1}]}, {"INDEX": 2, "REWARD": [{"ITEM_CODE": 200, "QTY": 1}]},
                     {"INDEX": 3, "REWARD": [{"ITEM_CODE": 200, "QTY": 1}]}]})",
     R"({"DUTYMISSION": {"1": {"INDEX": 1, "REWARD": ["0"]}, "2": {"INDEX": 2, "REWARD": [0]}, "3": {"INDEX": 3, "REWARD": "0"}}})",
     R"({"MISSION": [{"INDEX": 1, "REWARD": []}, {"INDEX": 2, "REWARD": []}, {"INDEX": 3, "REWARD": []}]})"},
    {"a mission whose INDEX becomes 0 is gone after the reply", R"({"MISSION": [{"INDEX": 1}, {"INDEX": 2}]})",
     R"({"DUTYMISSION": {"2": {"EDDT": 1}}})", R"({"MISSION": [{"INDEX": 1, "EDDT": 0.0, "AD_EDDT": 0.0, "REWARD": [], "OPEN": false}]})"},
    {"illustration memories take both flags", R"({"MEMORY_ILLUST": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": true}]})",
     R"({"MEMORY_ILLUST": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": false}, {"INDEX": 0, "ISCLEAR": true}, {"INDEX": 2, "ISCLEAR": true}]})",
     R"({"MEMORY_ILLUST": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": false}, {"INDEX": 2, "ISCLEAR": true, "GETREWARD": false}]})"},
    {"a taken achievement reward stays taken and later entries still merge",
     R"({"MEMORY_ACHIEVE": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": true}]})",
     R"({"MEMORY_ACHIEVE": [{"INDEX": 1, "ISCLEAR": false, "GETREWARD": false}, {"INDEX": 2, "ISCLEAR": true, "GETREWARD": false}]})",
     R"({"MEMORY_ACHIEVE": [{"INDEX": 1, "ISCLEAR": false, "GETREWARD": true}, {"INDEX": 2, "ISCLEAR": true, "GETREWARD": false}]})"},
    {"one ending memory entry", R"({})", R"({"MEMORY_ENDING": {"INDEX": 4, "ISCLEAR": true, "GETREWARD": false}})",
     R"({"MEMORY_ENDING": [{"INDEX": 4, "ISCLEAR": true, "GETREWARD": false}]})"},
    {"one lobby character entry makes it the only current one",
     R"({"LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "IS_NOWON": true}, {"INDEX": 2, "CHARACTER": 3, "IS_NOWON": false}]})",
     R"({"LOBBYCHARACTER": {"INDEX": 2, "CHARACTER": 3, "IS_NOWON": true, "IS_CHECKED": true}})",
     R"({"LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "OPEN_NUMBER": 0, "IS_NOWON": false, "IS_CHECKED": false},
                            {"INDEX": 2, "CHARACTER": 3, "OPEN_NUMBER": 0, "IS_NOWON": true, "IS_CHECKED": false}]})"},
    {"the array form leaves another current character current",
     R"({"LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "IS_NOWON": true}, {"INDEX": 2, "CHARACTER": 3, "IS_NOWON": false}]})",
     R"({"LOBBYCHARACTER": [{"INDEX": 2, "CHARACTER": 3, "IS_NOWON": true}, {"INDEX": 7, "CHARACTER": 0, "IS_NOWON": true}]})",
     R"({"LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "OPEN_NUMBER": 0, "IS_NOWON": true, "IS_CHECKED": false},
                            {"INDEX": 2, "CHARACTER": 3, "OPEN_NUMBER": 0, "IS_NOWON": true, "IS_CHECKED": false}]})"},
    {"a current character stays current when an entry says false",
     R"({"LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "IS_NOWON": true}]})",
     R"({"LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "IS_NOWON": false}, {"INDEX": 5, "CHARACTER": 4, "IS_NOWON": false, "IS_CHECKED": true}]})",
     R"({"LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "OPEN_NUMBER": 0, "IS_NOWON": true, "IS_CHECKED": false},
                            {"INDEX": 5, "CHARACTER": 4, "OPEN_NUMBER": 0, "IS_NOWON": false, "IS_CHECKED": true}]})"},
    {"voices: numbers added once", R"({"PURCHASE_VOICE": [4]})", R"({"PURCHASE_VOICE": [4, "5", 6]})",
     R"({"PURCHASE_VOICE": [4, 5, 6]})"},
    {"voice as one object", R"({})", R"({"PURCHASE_VOICE": {"INDEX": 8}})", R"({"PURCHASE_VOICE": [8]})"},
    {"interrogation actions added once", R"({"BULLYING_ITEM": [{"CHAR_IDX": 2, "PART_IDX": 1}]})",
     R"({"BULLYING_ITEM": {"2": [{"PART_IDX": 1}, {"PART_IDX": 2}], "3": {"4": {"PART_IDX": 4}}}})",
     R"({"BULLYING_ITEM": [{"CHAR_IDX": 2, "PART_IDX": 1}, {"CHAR_IDX": 2, "PART_IDX": 2}, {"CHAR_IDX": 3, "PART_IDX": 4}]})"},
    {"receipts: texts of an array, once", R"({"RECEIPT": ["a"]})", R"({"RECEIPT": ["a", "b", 3, "b"]})",
     R"({"RECEIPT": ["a", "b"]})"},
    {"receipts given as an object are ignored", R"({"RECEIPT": ["a"]})", R"({"RECEIPT": {"0": "b"}})", R"({"RECEIPT": ["a"]})"},

    // ---- the rest of the reply ----
    {"top-level fields overwrite the record", R"({"NAME": "old", "CREATE_DT": 1})", R"({"NAME": "Mira", "OBTAIN_ITEM": {"200": {}}})",
     R"({"NAME": "Mira", "CREATE_DT": 1})"},
    {"one tutorial stamp keeps the others", R"({"TUTORIAL_CLEAR": {"LOBBY_DT": 5, "STORYMODE_DT": 6}})",
     R"({"TUTORIAL_CLEAR": {"INTERROGATE_LOBBY_DT": 7}})",
     R"({"TUTORIAL_CLEAR": {"LOBBY_DT": 5, "INTERROGATE_LOBBY_DT": 7, "INTERROGATE_SELECT_DT": 0, "STORYMODE_DT": 6}})"},
    {"training and top-level progress rewards leave no trace", R"({"STORY": {"PROGRESS_REWARD": [1]}})",
     R"({"TRAINING": {"COUNT": 3}, "PROGRESS_REWARD": [2], "MISSION": [{"CHAR_INDEX": 1}], "INVENTORY_LEVEL": 3, "PURCHASE": {"101": {"5": 1}}})",
     R"({"STORY": {"PROGRESS_REWARD": [1]}, "MISSION": []})"},
};

// Adds the case parameter to the common fixture. The test framework builds a new fixture object
// per case, and its SetUp empties the preferences, tables and server overrides, so cases can run
// alone or in any order.
class MergeTableTest : public DataTest, public ::testing::WithParamInterface<MergeCase>
{
};
}  // namespace

TEST_P(MergeTableTest, SectionMergesByItsRule)
{
    const MergeCase& c = GetParam();
    // The tables come before the reply, because the favour limit is taken from them; without a row
    // for the character the amount is not capped.
    LoadTables();
    SignInWith(c.record);
    // Goes through the same section merge as a server answer, with the direction flag left at its
    // default of true.
    Apply(c.reply);
    // The record is written back to a JSON tree so that it can be compared with a fragment, and
    // this also checks the names under which its fields are saved.
    EXPECT_TRUE(Contains(pj::Write(user()), ParseJson(c.expect))) << c.name;
}

// The names are generated from the case texts, so a failing case can be found and run by name
// instead of by its position in the table.
INSTANTIATE_TEST_SUITE_P(Sections, MergeTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MergeCase>& info) {
                             std::string name;
                             // Test names may hold just letters, digits and underscores, so "daily
                             // stamp" becomes "daily_stamp". The conversion to unsigned char is
                             // needed because std::isalnum is undefined for negative values. Two
                             // names that differ in punctuation alone would collide here.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// For effects that a before-and-after record cannot show, such as the ad flag, bar notifications
// and the game clock. Tables are not loaded unless a test does it.
class MergeTest : public DataTest
{
};

TEST_F(MergeTest, AdRemovalItemSetsTheAdFlagOnlyByItsCode)
{
    SignInWith("{}");
    // The key is enough to add the item, but the entry carries no ITEM_CODE, and the ad flag
    // follows that field.
    Apply(R"({"ITEM": {"203": {"QTY": 1}}})");
    EXPECT_FALSE(AdsIgnored());
    // The same item with its code inside the entry. The player already holds one by now, so the
    // flag does not depend on the item being new.
    Apply(R"({"ITEM": {"203": {"ITEM_CODE": 203, "QTY": 1}}})");
    EXPECT_TRUE(AdsIgnored());
}

TEST_F(MergeTest, ItemMergeRefreshesTheCurrencyBarOnce)
{
    // The bar has to be on screen before the first reply, since it records just the notifications
    // sent while it is there.
    datatest::RecordingTopBar* bar = PushTopBar();
    ASSERT_NE(bar, nullptr);
    SignInWith("{}");
    // Two items in one reply must lead to one refresh. The second argument picks the kind: true
    // gives the refresh with sound, false in the next reply the silent one.
    Apply(R"({"ITEM": {"200": {"QTY": 1}, "201": {"QTY": 1}}})", true);
    Apply(R"({"ITEM": {"200": {"QTY": 1}}})", false);
    // A reply without an item section must not refresh the bar; comparing the whole list below
    // would reveal an extra entry.
    Apply(R"({"NAME": "x"})");
    EXPECT_EQ(bar->m_Received, (std::vector<std::string>{"UpdateAssetsWithSfx", "UpdateAssetsNoSfx"}));
}

TEST_F(MergeTest, FavourOfACharacterWithoutTableRowIsNotCapped)
{
    // Loaded on purpose, so that it is the missing row for character 42, not missing tables, that
    // lifts the limit. Characters 2 and 3 stop at 100 in the table cases above.
    LoadTables();
    SignInWith("{}");
    Apply(R"({"STORY": {"FAVOR": [{"INDEX": 42, "QTY": 500}]}})");
    EXPECT_EQ(dm().GetFavor(42), 500);
}

TEST_F(MergeTest, ServerSectionRestartsTheClockAndServerDtReadsZero)
{
    SignInWith("{}");
    GameManager* gm = GameManager::Instance();
    // Lets the clock move away from 0 first; otherwise the last check would pass even if the reply
    // did not touch it.
    Frames(4);
    ASSERT_GT(gm->GetTick(), 0.0f);
    Apply(R"({"SERVER": {"DT": 1700000000123}})");
    // The stamp is kept exactly as sent, and it is too large for 32 bits. The next check pins down
    // that ServerDT still reads 0 although a stamp is held.
    EXPECT_EQ(dm().ServerData().DT, 1700000000123);
    EXPECT_EQ(dm().ServerDT(), 0);
    // Exact comparison works because no frame runs between the reply and this line.
    EXPECT_EQ(gm->GetTick(), 0.0f);
}

TEST_F(MergeTest, ObtainedItemsInSectionOrder)
{
    // The codes are written in falling order, so a queue sorted by key would fail the checks on
    // front and back. The "x" entry is no item code and is skipped, which leaves two entries.
    auto queue = dm().ParseToObtainItem(ParseJson(R"({"202": {"ITEM_CODE": 202, "QTY": 5}, "x": {}, "200": {"ITEM_CODE": 200, "QTY": 1}})"));
    ASSERT_TRUE(queue);
    ASSERT_EQ(queue->size(), 2u);
    EXPECT_EQ(queue->front().ITEM_CODE, 202);
    EXPECT_EQ(queue->back().ITEM_CODE, 200);
    // A null section gives no queue at all, which callers can tell from an empty one.
    EXPECT_FALSE(dm().ParseToObtainItem(nullptr));
}

// A request sent from inside a merge is answered and applied before the merge goes on, and its
// reply may move the rows of the list being merged.
class NestedRequestTest : public DataTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first: it clears server overrides and installs the observer that
        // calls onRequest, so an override registered earlier would be lost. The lambdas below
        // capture this fixture; the base TearDown clears the override and the observer before the
        // fixture is destroyed.
        DataTest::SetUp();
        // Whether a mission may open depends on its NEED_AP, which comes from the tables.
        LoadTables();
        // The mission opening's answer also moves the rows of the item list the outer merge is
        // walking: one in front, two more by the reply.
        LocalServer::OverrideEndpoint("mission", [this](const LocalRequest& request) -> std::optional<Json> {
            // Just the opening request gets an answer from this override; for other mission
            // requests it returns no reply of its own.
            if (request.ApiType() != Constants::kAPI_TYPE_MISSION_MISSION_OPEN) return std::nullopt;
            const int index = static_cast<int>(request.Int("INDEX"));
            // Inserting in front shifts all rows and may move the vector's storage. A merge that
            // kept a pointer, reference or iterator into ITEM across the request would then write
            // to the wrong row or to freed memory.
            user().ITEM.insert(user().ITEM.begin(), ItemQtyData(299, 1));
            // For index 2 the text becomes a DUTYMISSION entry "2" with OPEN true, plus items 300
            // and 301. Applying it runs a second item merge while the outer one is still in
            // progress.
            return ParseJson(R"({"DUTYMISSION": {")" + std::to_string(index) + R"(": {"INDEX": )" +
                             std::to_string(index) + R"(, "EDDT": 0, "AD_EDDT": 0, "OPEN": true}},
                                 "ITEM": {"300": {"ITEM_CODE": 300, "QTY": 1}, "301": {"ITEM_CODE": 301, "QTY": 1}}})");
        });
        // Runs as a request arrives and notes what the record holds at that moment, so the log
        // shows not just which requests were sent but how far the merge had come.
        onRequest = [this](const datatest::SeenRequest& r) {
            if (r.function == "mission")
                calls.push_back("open " + std::to_string(r.Int("INDEX")) + " with 206=" +
                                std::to_string(dm().GetItemQty(206)));
            else if (r.ApiType() == Constants::kAPI_TYPE_USER_BEST_RECORD)
            {
                // what the record holds when the next request leaves tells whether the last one was applied
                const auto* missions = dm().UserMissionData();
                const bool opened = missions && !missions->empty() && missions->front().OPEN;
                // Gives lines such as "best 2/205=12 after open"; the ending appears when the
                // first mission in the record is already open. Unexpected requests are logged as
                // well, so they break the comparison in the tests.
                calls.push_back("best " + std::to_string(r.Int("TYPE")) + "/" + std::to_string(r.Int("ITEM_CODE")) +
                                "=" + std::to_string(r.Int("QTY")) + (opened ? " after open" : ""));
            }
            else
                calls.push_back(r.function + " " + std::to_string(r.ApiType()));
        };
    }
    std::vector<std::string> calls;
};

TEST_F(NestedRequestTest, MissionOpeningCompletesBeforeTheNextEntry)
{
    // Item 205 will go from 8 to 12, which opens mission 2 and beats its best record of 9. Item
    // 206 will go from 1 to 3, which beats its best record of 1 but is too little to open mission
    // 3.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 205, "QTY": 8}, {"ITEM_CODE": 206, "QTY": 1}],
                   "MISSION": [{"INDEX": 2, "OPEN": false}, {"INDEX": 3, "OPEN": false}],
                   "BEST_RECORD": [{"TYPE": 2, "ITEM_CODE": 205, "QTY": 9}, {"TYPE": 2, "ITEM_CODE": 206, "QTY": 1}]})");
    Apply(R"({"ITEM": {"205": {"ITEM_CODE": 205, "QTY": 4}, "206": {"ITEM_CODE": 206, "QTY": 2}}})");

    // The order is the point. Mission 2 is requested while 206 still holds 1, so the second entry
    // has not been merged. The best record for 205 leaves after the opening has been applied, and
    // the one for 206 comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"open 2 with 206=1", "best 2/205=12 after open", "best 2/206=3 after open"}));
    // 8 + 4, kept although the rows moved during the request; a write to the old position would
    // have landed on another item.
    EXPECT_EQ(dm().GetItemQty(205), 12);
    EXPECT_EQ(dm().GetItemQty(206), 3);
    // The row inserted by the override is still there, so the outer merge did not write an older
    // copy of the list over it.
    EXPECT_EQ(dm().GetItemQty(299), 1);
    EXPECT_EQ(dm().GetItemQty(300), 1);
    // The five are 205, 206, 299, 300 and 301.
    EXPECT_EQ(user().ITEM.size(), 5u);  // no row was written twice or lost
    EXPECT_TRUE(user().MISSION[0].OPEN);
    EXPECT_FALSE(user().MISSION[1].OPEN);  // 3 < NEED_AP 10
    // The answers to the best-record requests have been merged too, replacing 9 with 12 and,
    // below, 1 with 3.
    EXPECT_EQ(user().BEST_RECORD[0].QTY, 12);
    EXPECT_EQ(user().BEST_RECORD[1].QTY, 3);
    // each answered request was saved: the record on disk is the one after the last of them
    EXPECT_EQ(platform::json::ReadNew<UserData>(ParseJson(SavedUser())).BEST_RECORD[1].QTY, 3);
}

TEST_F(NestedRequestTest, NoMissionRequestWhenOpenOrNotOwned)
{
    // Mission 2 is already open, and the record has no row for mission 3, so neither item has
    // anything to open however high its amount is.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 205, "QTY": 20}, {"ITEM_CODE": 206, "QTY": 20}],
                   "MISSION": [{"INDEX": 2, "OPEN": true}]})");
    Apply(R"({"ITEM": {"205": {"QTY": 1}, "206": {"QTY": 1}}})");
    // The log also covers best records, so this shows that none was sent either; the record has no
    // such rows, and the entries carry no ITEM_CODE.
    EXPECT_TRUE(calls.empty());
}

TEST_F(NestedRequestTest, FavourAboveTheBestRecordUpdatesIt)
{
    // The best record for character 2 starts 5 above the current favour, which leaves room for one
    // reply that stays below it.
    SignInWith(R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 40}]}, "BEST_RECORD": [{"TYPE": 1, "ITEM_CODE": 2, "QTY": 45}]})");
    // 40 + 3 = 43 does not reach 45, so no request may go out.
    Apply(R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 3}]}})");
    EXPECT_TRUE(calls.empty());
    // 43 + 10 = 53 passes 45. The request must carry the new total of 53, not the change of 10,
    // and it is sent once.
    Apply(R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 10}]}})");
    EXPECT_EQ(calls, (std::vector<std::string>{"best 1/2=53"}));
    // The request was answered and merged within Apply, so the record already holds the new best
    // value here.
    EXPECT_EQ(user().BEST_RECORD[0].QTY, 53);
}
