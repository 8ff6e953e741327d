// The compact text is written without a tree; it must stay byte for byte what the tree gives,
// since saved records and replies are compared and hashed as text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace pj = platform::json;
using pj::Json;

namespace
{
// The reference for this suite: builds the tree, then dumps it. A direct writer that differs by
// one byte from this is wrong, even if its text is valid JSON.
std::string ByTree(const auto& value)
{
    return pj::Dump(pj::Write(value));
}

struct Inner
{
    int A = 0;
    std::string S;
    GAME_RECORD(A, S)
};

struct Base
{
    int64_t ID = 0;
    GAME_RECORD(ID)
};

// Adds a level of inheritance, so that the fields of a base record have to appear along with the
// record's own.
struct Derived : Base
{
    enum class kKIND : int8_t
    {
        // Negative, so the sign has to survive an underlying type of one byte.
        Low = -3,
        High = 7,
    };
    kKIND KIND = kKIND::High;
    GAME_RECORD_DERIVED(Base, KIND)
};

// Every field type records support, each with a value chosen to reach an edge of the writer.
struct Everything : Derived
{
    bool ON = false;
    int8_t I8 = 0;
    uint8_t U8 = 0;
    char C = 0;
    int I = 0;
    unsigned U = 0;
    int64_t L = 0;
    uint64_t UL = 0;
    float F = 0;
    double D = 0;
    std::string TEXT;
    Inner INNER;
    std::optional<Inner> MAYBE;
    std::optional<int> MAYBE_INT;
    std::vector<int> INTS;
    // A vector of bool hands out proxy objects and not bool references, so the writer needs to
    // cope with elements of another type.
    std::vector<bool> FLAGS;
    std::vector<std::string> TEXTS;
    std::vector<Inner> LIST;
    std::vector<std::vector<double>> GRID;
    std::map<std::string, int> COUNTS;
    std::map<std::string, Inner> BY_NAME;
    std::optional<std::vector<Inner>> MAYBE_LIST;
    Json RAW;
    GAME_RECORD_DERIVED(Derived, ON, I8, U8, C, I, U, L, UL, F, D, TEXT, INNER, MAYBE, MAYBE_INT, INTS, FLAGS, TEXTS,
                        LIST, GRID, COUNTS, BY_NAME, MAYBE_LIST, RAW)
};

TEST(DirectText, RecordsMatchTheTreeByteForByte)
{
    struct Case
    {
        // Lambdas without captures convert to this plain function pointer; a case therefore cannot
        // use anything from the test body but its argument.
        const char* name;
        void (*fill)(Everything&);
    };
    const Case cases[] = {
        {"defaults", [](Everything&) {}},
        {"integer limits",
         [](Everything& e) {
             // The smallest int64_t has no positive counterpart, so a writer cannot simply negate
             // it and print the digits.
             e.ID = std::numeric_limits<int64_t>::min();
             e.I8 = -128;
             e.U8 = 255;
             e.C = 'A';
             e.I = std::numeric_limits<int>::min();
             e.U = std::numeric_limits<unsigned>::max();
             e.L = std::numeric_limits<int64_t>::max();
             // Above the int64_t range; going through a signed type would print -1.
             e.UL = std::numeric_limits<uint64_t>::max();
             e.KIND = Derived::kKIND::Low;
         }},
        {"doubles",
         [](Everything& e) {
             e.D = 0.1;
             // Mixes signed zero, sizes where the notation may switch to an exponent, the smallest
             // and largest doubles, and a value that needs 17 digits. NaN and infinity have no
             // JSON number, so the direct writer has to put whatever the tree puts.
             e.GRID = {{1.0, -0.0, 1e20, 1e21, 1e-5, 123456789012345678.0, 5e-324, 1.7976931348623157e308},
                       {},
                       {-2.5, 3.0e15, 1e16, 0.30000000000000004},
                       {std::nan(""), std::numeric_limits<double>::infinity()}};
         }},
        {"floats",
         [](Everything& e) {
             // 0.1f widened to double is 0.10000000149011612, so float and double can differ in
             // their digits; the direct text must follow the tree's choice.
             e.F = 0.1f;
             e.ON = true;
         }},
        {"float extremes", [](Everything& e) { e.F = std::numeric_limits<float>::max(); }},
        {"float not finite", [](Everything& e) { e.F = -std::numeric_limits<float>::infinity(); }},
        {"escapes",
         [](Everything& e) {
             e.TEXT = std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f", 13) + std::string(1, '\0') + "end";
             // Keys need the same escaping as values, and an empty key is allowed.
             e.COUNTS = {{"k\"ey", 1}, {"", -2}, {"\n", 3}};
         }},
        {"non-ASCII UTF-8",
         [](Everything& e) {
             e.TEXT = "caf\xC3\xA9 \xE3\x81\x82\xE3\x81\x84 \xEA\xB0\x80 \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF";
             // The first and last code points around the changes in encoded length, U+0080,
             // U+07FF, U+0800 and U+10000, and the two neighbours of the surrogate range, U+D7FF
             // and U+E000. An off-by-one in the decoder would take one of them for broken.
             e.TEXTS = {"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80"};
             e.BY_NAME = {{"\xED\x95\x9C", Inner{1, "\xE6\x96\x87"}}};
         }},
        {"broken UTF-8",
         [](Everything& e) {
             // Stray continuation, overlong, surrogate, above U+10FFFF, cut short, bad lead bytes.
             e.TEXTS = {"a\x80z",     "\xC0\xAF",     "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80x", "\xF4\x90\x80\x80",
                        "\xF5\x80",   "abc\xE3\x81",  "\xE3",     "\xC3",         "\xFF\xFE",      "\xF0\x9F\x98",
                        "\xC3\xA9\x80\xC3\xA9", "\xE3\x41\x42", std::string(300, 'x') + "\xC3" + std::string(300, 'y')};
             // Broken bytes in a key, followed by a good character that must not be swallowed.
             e.COUNTS = {{"\xC3(", 1}};
         }},
        {"nested and optional",
         [](Everything& e) {
             e.INNER = {5, "in"};
             e.MAYBE = Inner{-1, "\xC3\xA9"};
             // An optional that holds 0 is not an empty optional; MAYBE_LIST below makes the same
             // point with an empty list.
             e.MAYBE_INT = 0;
             e.LIST = {{1, "a"}, {}, {3, "\"c\""}};
             e.MAYBE_LIST = std::vector<Inner>{};
             e.INTS = {0, -1, 2147483647};
             e.FLAGS = {true, false, true};
         }},
        {"raw JSON",
         [](Everything& e) {
             e.RAW = Json::parse(R"({"z":1,"a":[true,null,2.5,"\u00e9"],"o":{}})");
             e.LIST.resize(2);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new record for each case, so the fields a case does not touch keep their defaults.
        Everything e;
        c.fill(e);
        EXPECT_EQ(pj::WriteText(e), ByTree(e));
    }
}

TEST(DirectText, NonRecordValuesMatchTheTree)
{
    EXPECT_EQ(pj::WriteText(std::map<std::string, Inner>{}), "{}");
    // Compared with a literal, so this also pins the text itself and not just the agreement of two
    // writers.
    EXPECT_EQ(pj::WriteText(std::vector<Base>(2)), "[{\"ID\":0},{\"ID\":0}]");
    EXPECT_EQ(pj::WriteText(std::vector<int>{}), ByTree(std::vector<int>{}));
    // The map sorts its keys, so "a" comes before "b" in the text whatever the order here.
    const std::map<std::string, std::vector<double>> map = {{"b", {0.5}}, {"a", {}}};
    EXPECT_EQ(pj::WriteText(map), ByTree(map));
    EXPECT_EQ(pj::WriteText(std::string("\xE3\x81")), ByTree(std::string("\xE3\x81")));
    EXPECT_EQ(pj::WriteText(Json()), "null");
}

// The text still reads back into the same record, broken bytes replaced by U+FFFD.
TEST(DirectText, BrokenUtf8IsReplacedAndReadsBack)
{
    Inner in{1, "ok\xC3(\xE3\x81"};
    const std::string text = pj::WriteText(in);
    // The lone C3 becomes one U+FFFD and the bracket after it stays. E3 81 is one character cut
    // short, so its two bytes give a single U+FFFD, not two.
    EXPECT_EQ(text, "{\"A\":1,\"S\":\"ok\xEF\xBF\xBD(\xEF\xBF\xBD\"}");
    Inner back;
    ASSERT_TRUE(pj::ReadText(text, back));
    // The broken bytes are gone for good: what reads back is the repaired text, not the original
    // string.
    EXPECT_EQ(back.S, "ok\xEF\xBF\xBD(\xEF\xBF\xBD");
}

// Pretty text still comes from the tree.
TEST(DirectText, PrettyTextIsUnchanged)
{
    Inner in{2, "x"};
    // An indent of 2 asks for the pretty form.
    EXPECT_EQ(pj::WriteText(in, 2), pj::Dump(pj::Write(in), 2));
}
}  // namespace
