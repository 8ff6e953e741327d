/*
 * Checks, from a table of texts, that percent encoding copies the kept characters and turns each
 * other byte into "%" and two upper-case hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/PercentEncode.h"

namespace
{
struct EncodeCase
{
    std::string text;
    // Characters kept besides letters and digits, which pass without being listed.
    const char* keep;
    std::string encoded;
};

// The bundle cache's folder names keep only [A-Za-z0-9_-]; file addresses also keep "/._~".
TEST(PercentEncodeTest, EscapesEveryByteOutsideTheKeptSet)
{
    const EncodeCase cases[] = {
        {"a/b..c/.x", "_-", "a%2Fb%2E%2Ec%2F%2Ex"},
        {"BG_01-x", "_-", "BG_01-x"},
        {"/data/my games/a~b.bundle", "/-._~", "/data/my%20games/a~b.bundle"},
        {"100%\\?#", "/-._~", "100%25%5C%3F%23"},
        {std::string("\xC3\xA9\0z", 4), "_-", "%C3%A9%00z"},
        {"", "_-", ""},
    };
    for (const EncodeCase& c : cases) EXPECT_EQ(platform::PercentEncode(c.text, c.keep), c.encoded) << c.text;
}
}  // namespace
