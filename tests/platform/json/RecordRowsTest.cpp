/*
 * Compares two ways of reading a JSON list into records: ReadRows, which works from parser events,
 * and ReadThroughDocument, a plain reference that parses the whole text first. Both get the same
 * texts and must agree on the rows, the kind of fault, the row it names and the set of messages. A
 * second test feeds ReadRows cut-off texts and very deep nesting, where the expected results are
 * written out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/RecordRows.h"

namespace pj = platform::json;
using Kind = pj::RowsFault::kKIND;

namespace
{
// The defaulted comparison here and in Row lets a test compare whole lists of rows at once.
struct Part
{
    int CODE = 0;
    std::string NAME;
    float SCALE = 0;
    GAME_RECORD(CODE, NAME, SCALE)
    bool operator==(const Part&) const = default;
};

// Has a field for each shape the reader must handle: plain values, a nested record, lists of
// records and of numbers, an optional record and a list of lists.
struct Row
{
    enum class kKIND : int { A = 0, B = 1 };
    int INDEX = 0;
    int64_t DT = 0;
    bool ON = false;
    kKIND KIND = kKIND::A;
    double RATE = 0;
    std::string TEXT;
    Part PART;
    std::vector<Part> PARTS;
    std::vector<int> CODES;
    std::optional<Part> EXTRA;
    std::vector<std::vector<int>> GRID;
    std::vector<Part> ONE;  // written as a single object in the text
    GAME_RECORD(INDEX, DT, ON, KIND, RATE, TEXT, PART, PARTS, CODES, EXTRA, GRID, ONE)
    bool operator==(const Row&) const = default;
};

// The same text read the long way: the whole document first, then Read() on each row.
bool ReadThroughDocument(const std::string& text, std::vector<Row>& rows, pj::RowsFault& fault)
{
    rows.clear();
    pj::Json doc;
    std::string error;
    // Parsing comes first, so a syntax fault anywhere in the text wins over a bad row before it.
    // ReadRows has to give the same answer although it meets the bad row earlier.
    if (!pj::Parse(text, doc, &error))
    {
        fault = {Kind::Syntax, 0, error};
        return false;
    }
    if (!doc.is_array())
    {
        fault = {Kind::NotList, 0, "not a JSON array"};
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i)
    {
        if (!doc[i].is_object())
        {
            fault = {Kind::Row, i, "not an object"};
            // A fault leaves no rows at all, not even the good ones already read.
            rows.clear();
            return false;
        }
        pj::Json one = nullptr;
        // ONE is a list in the record but a single object in the text, so Read would call it a
        // mismatch. It is taken out of the row first and read on its own below.
        if (auto it = doc[i].find("ONE"); it != doc[i].end())
        {
            one = *it;
            doc[i].erase(it);
        }
        Row row;
        pj::ReadResult r = pj::Read(doc[i], row);
        // A missing ONE and a null ONE both end here as null and leave the list empty; {"CODE": 4}
        // gives a list with one Part whose CODE is 4.
        if (!one.is_null())
        {
            // One object, reported under the field's own name.
            pj::detail::ReadContext ctx(r);
            ctx.Push("ONE");
            Part part;
            // The context was built on r, so a mismatch inside ONE joins those Read has already
            // found, and the check below sees them together.
            pj::detail::ReadValue(one, part, ctx);
            row.ONE = {part};
        }
        if (!r)
        {
            fault = {Kind::Row, i, r.Message()};
            rows.clear();
            return false;
        }
        rows.push_back(row);
    }
    return true;
}

// Splits a message at "; " and sorts the parts, so that two messages with the same mismatches in
// another order compare equal. "b; a" gives {"a", "b"}; an empty message gives one empty part,
// because the loop also runs when at equals the size.
std::vector<std::string> Errors(const std::string& message)
{
    std::vector<std::string> errors;
    for (size_t at = 0; at <= message.size();)
    {
        size_t end = message.find("; ", at);
        if (end == std::string::npos)
            end = message.size();
        errors.push_back(message.substr(at, end - at));
        // Steps over the two characters of the separator. After the last part this goes past the
        // size and ends the loop.
        at = end + 2;
    }
    std::sort(errors.begin(), errors.end());
    return errors;
}
}  // namespace

// Every value kind a field can meet, good and bad, read from the events and from the document:
// the same rows, the same fault, the same mismatches (in any order: the events meet them in the
// text's order, the document in the fields' order).
TEST(RecordRows, ReadLikeTheDocumentReader)
{
    // The first texts cover good values, nulls, unknown keys and repeated keys; then come
    // mismatches, rows that are not objects, texts that are not lists, and syntax faults. No
    // outcome is written beside them: the document reader decides, so a new text can simply be
    // added. 99999999999 is too large for an int, and 18446744073709551615 is too large for an
    // int64_t.
    const char* texts[] = {
        "[]",
        "[{}]",
        R"([{"INDEX": 7, "DT": -9223372036854775808, "ON": true, "KIND": 1, "RATE": 0.25, "TEXT": "a\"b\u00e9\ud83d\ude00",
             "PART": {"CODE": 2, "NAME": "p", "SCALE": 1.5}, "PARTS": [{"CODE": 3}, {"NAME": "q"}], "CODES": [1, 2, 3],
             "EXTRA": {"CODE": 9}, "GRID": [[1, 2], [], [3]], "ONE": {"CODE": 4}},
            {"INDEX": 8, "EXTRA": null, "ONE": null, "PART": null, "PARTS": null, "TEXT": null}])",
        R"([{"INDEX": "3", "DT": 3.0, "RATE": "2.5", "KIND": "1", "CODES": ["4", 5.0]}])",
        R"([{"UNKNOWN": {"a": [1, {"b": [[], {}]}], "c": null}, "ALSO": [true, "x"], "INDEX": 2}])",
        R"([{"INDEX": 1}, {"INDEX": 2}, {"INDEX": 3, "PART": {"CODE": 1, "EXTRA_KEY": {"deep": [1]}}}])",
        R"([{"PART": {"CODE": 1}, "PART": {"NAME": "x"}, "PARTS": [{"CODE": 1}], "PARTS": [{"CODE": 2}],
             "EXTRA": {"CODE": 1}, "EXTRA": {"NAME": "y"}, "ONE": {"CODE": 1}, "ONE": null, "INDEX": 1, "INDEX": 2},
            {"ONE": {"CODE": 1}, "ONE": {"NAME": "z"}}])",
        // Mismatches at every level.
        R"([{"INDEX": "two"}])",
        R"([{"INDEX": 3.5}])",
        R"([{"INDEX": 99999999999}])",
        R"([{"DT": 18446744073709551615}])",
        R"([{"DT": null}])",
        R"([{"ON": 1}])",
        R"([{"TEXT": 5}])",
        R"([{"TEXT": ["a", "b"]}])",
        R"([{"PART": []}])",
        R"([{"PART": 5}])",
        R"([{"PART": {"CODE": "x", "NAME": 3}}])",
        R"([{"PARTS": {}}])",
        R"([{"PARTS": [1]}])",
        R"([{"PARTS": [{"CODE": "x"}, {"CODE": 2}]}])",
        R"([{"CODES": [1, "a", {}, [2]]}])",
        R"([{"GRID": [[1], {"a": [1, 2, 3]}, ["b"]]}])",
        R"([{"EXTRA": [1]}])",
        R"([{"EXTRA": {"SCALE": "big"}}])",
        R"([{"ONE": [{"CODE": 1}]}])",
        R"([{"ONE": "x"}])",
        R"([{"ONE": {"CODE": "x"}}])",
        R"([{"INDEX": {"a key long enough to be cut in the message": [1, 2, 3]}}])",
        R"([{"INDEX": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}])",
        R"([{"INDEX": {"k": [1, {"m": "n"}], "z": true}}])",
        R"([{"INDEX": "a", "PART": {"CODE": "b"}, "CODES": [true], "ONE": 3}])",
        R"([{"INDEX": 1}, {"INDEX": "bad"}, {"INDEX": "worse"}])",
        // Rows that are not objects, texts that are not lists.
        R"([{"INDEX": 1}, 5])",
        "[[1]]",
        "[null]",
        "{}",
        "5",
        R"("rows")",
        "null",
        // Syntax faults, also after a bad row.
        R"([{"INDEX": 1,)",
        "[1,]",
        "[] x",
        R"([{"INDEX": "two"}, )",
        R"({"a": 1)",
        "",
    };
    for (const char* text : texts)
    {
        std::vector<Row> streamed, parsed;
        pj::RowsFault fromEvents, fromDocument;
        // The last argument names the fields that the text writes as a single object though the
        // record holds a list.
        const bool okEvents = pj::ReadRows(text, streamed, fromEvents, {"ONE"});
        const bool okDocument = ReadThroughDocument(text, parsed, fromDocument);
        // Stops at the first disagreement, since rows and faults cannot be compared sensibly once
        // one reader succeeds and the other fails.
        ASSERT_EQ(okEvents, okDocument) << text << "\n" << fromEvents.MESSAGE << "\n" << fromDocument.MESSAGE;
        EXPECT_EQ(streamed, parsed) << text;
        EXPECT_EQ(fromEvents.KIND, fromDocument.KIND) << text;
        EXPECT_EQ(fromEvents.ROW, fromDocument.ROW) << text;
        EXPECT_EQ(Errors(fromEvents.MESSAGE), Errors(fromDocument.MESSAGE)) << text;
        if (!okEvents)
        {
            EXPECT_TRUE(streamed.empty()) << text;
        }
    }
}

// What only the event reader can get wrong: input that stops anywhere, and nesting far deeper than
// the records (kept on no stack of ours, and shown cut short).
TEST(RecordRows, TruncatedTextsAndDeepNestingFailCleanly)
{
    const std::string whole =
        R"([{"INDEX": 1, "TEXT": "line \"one\"", "PART": {"CODE": 2}, "PARTS": [{"CODE": 3}], "GRID": [[1]]},)"
        R"( {"INDEX": 2, "ONE": {"NAME": "x"}, "RATE": -1.5e2, "ON": false, "EXTRA": null}])";
    // The closing bracket is the last character, so every shorter prefix is incomplete, from the
    // empty text up to the one that lacks only that bracket.
    for (size_t n = 0; n < whole.size(); ++n)
    {
        std::vector<Row> rows;
        pj::RowsFault fault;
        // Goes through a string_view, so the input is not zero-terminated where it ends and the
        // reader has to respect its length.
        EXPECT_FALSE(pj::ReadRows(std::string_view(whole).substr(0, n), rows, fault, {"ONE"})) << n;
        EXPECT_EQ(fault.KIND, Kind::Syntax) << n;
        EXPECT_NE(fault.MESSAGE.find("line 1, column"), std::string::npos) << fault.MESSAGE;
        EXPECT_TRUE(rows.empty()) << n;
    }
    std::vector<Row> rows;
    pj::RowsFault fault;
    ASSERT_TRUE(pj::ReadRows(whole, rows, fault, {"ONE"})) << fault.MESSAGE;
    ASSERT_EQ(rows.size(), 2u);
    // Only NAME was given, so the other fields of the Part keep their defaults.
    EXPECT_EQ(rows[1].ONE, (std::vector<Part>{Part{0, "x", 0}}));
    EXPECT_EQ(rows[1].RATE, -150.0);

    // Deep enough that a reader calling itself once per level would be likely to run out of stack.
    const size_t depth = 200000;
    const std::string open(depth, '['), close(depth, ']');
    struct Case
    {
        std::string text;
        Kind kind;
        // A contained text is enough, and the empty one for the good case matches any message.
        const char* message;  // contained in the fault's message
    } cases[] = {
        {open, Kind::Syntax, "line 1, column"},
        {"[{\"UNKNOWN\": " + open + close + ", \"INDEX\": 2}]", Kind::None, ""},
        {"[{\"INDEX\": " + open + close + "}]", Kind::Row, "INDEX: expected integer, got list [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        {"[{\"PARTS\": [{\"NAME\": " + open + close + "}]}]", Kind::Row, "PARTS[0].NAME: expected text, got list"},
        {"[" + open + close + "]", Kind::Row, "not an object"},
        {"[{\"INDEX\": " + open, Kind::Syntax, "unexpected end of input"},
    };
    // The fault object is shared by the cases. The second case succeeds right after a syntax
    // fault, so a successful read has to set KIND back to None.
    for (const Case& c : cases)
    {
        rows.clear();
        // Called without a list of single-object fields, since none of these texts uses ONE. In
        // the last case INDEX already holds a wrong value when the text breaks off, and the syntax
        // fault must still be the one reported.
        const bool ok = pj::ReadRows(c.text, rows, fault);
        EXPECT_EQ(ok, c.kind == Kind::None) << c.message;
        EXPECT_EQ(fault.KIND, c.kind) << c.message;
        EXPECT_NE(fault.MESSAGE.find(c.message), std::string::npos) << fault.MESSAGE;
    }
}
