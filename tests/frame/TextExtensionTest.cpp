/*
 * Runs tables of inputs and expected results through the TextExtension helpers, with the input
 * added to most failure messages. The cases gather at the edges: empty text, text that already has
 * its slash, bytes that are not UTF-8, and both ends of the int range.
 */
#include <gtest/gtest.h>

#include "frame/TextExtension.h"

TEST(TextExtensionTest, SlashHelpers)
{
    const struct
    {
        const char* in;
        const char* appended;
        const char* last;
    } cases[] = {
        {"", "", ""},
        {"https://host/base", "https://host/base/", "base"},
        {"https://host/base/", "https://host/base/", ""},
        {"file.png", "file.png/", "file.png"},
        {"Notice/2024/a.png", "Notice/2024/a.png/", "a.png"},
    };
    for (const auto& c : cases)
    {
        // A slash is added only where the end lacks one, and empty text stays empty instead of
        // becoming "/".
        EXPECT_EQ(TextExtension::AppendLastSlash(c.in), c.appended) << c.in;
        EXPECT_EQ(TextExtension::LastOfSlashString(c.in), c.last) << c.in;
    }
    EXPECT_EQ(TextExtension::LastOfBackSlashString("C:\\dir\\x.txt"), "x.txt");
}

TEST(TextExtensionTest, CharacterClassChecks)
{
    const struct
    {
        const char* text;
        bool englishAndNumber;
        // Empty text passes this check but fails the one above, so the two cannot be swapped as
        // guards for empty input.
        bool unicodeCategory;
    } cases[] = {
        {"", false, true},
        {"abcXYZ019", true, true},
        {"abc def", false, false},
        {"abc!", false, false},
        {"\xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99" "123", false, true},  // Hangul and digits
        {"\xE6\xBC\xA2\xE5\xAD\x97", false, true},                    // CJK ideographs
        {"\xE3\x81\x8B\xE3\x81\xAA", false, true},                    // hiragana
        {"\xC3\xA9", false, false},                                   // e with acute: a lower-case letter
        {"\xEF\xBC\x91", false, false},                               // full-width digit: not ASCII
        {"\xFF\xFE", false, false},                                   // not UTF-8
        {"abc\n", false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TextExtension::IsEnglishAndNumber(c.text), c.englishAndNumber) << c.text;
        EXPECT_EQ(TextExtension::IsUnicodeCategory(c.text), c.unicodeCategory) << c.text;
    }
}

TEST(TextExtensionTest, CashFormat)
{
    const struct
    {
        int value;
        const char* text;
    } numbers[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
                   {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}};
    // The lowest int has no positive counterpart, so grouping must not rely on negating the value.
    for (const auto& c : numbers) EXPECT_EQ(TextExtension::ParseToCashFormat(c.value), c.text);

    const struct
    {
        const char* in;
        const char* out;
    } texts[] = {{"1234567", "1,234,567"}, {"abc", "abc"}, {"12x", "12x"}, {"", ""},
                 {"99999999999", "99999999999"}, {" 5000 ", "5,000"}, {"+-5", "+-5"}};
    // The std::string argument selects the text overload. Text that is not an int comes back
    // unchanged, including 99999999999, which is too large; " 5000 " loses its spaces and becomes
    // "5,000".
    for (const auto& c : texts) EXPECT_EQ(TextExtension::ParseToCashFormat(std::string(c.in)), c.out) << c.in;
}
