/*
 * Trims Unicode white space from both ends of UTF-8 text and accepts as a name only letters and
 * decimal digits, decoding with ICU.
 */
#include "shell/NameRules.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace NameRules
{
std::string Trim(std::string_view text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t begin = 0, end = length;
    // Leading blanks.
    for (int32_t i = 0; i < length;)
    {
        int32_t at = i;
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        // Broken UTF-8 decodes to a negative value. It ends the trimming and stays in the text, so
        // IsValidName can refuse it.
        if (c < 0 || !u_isUWhiteSpace(c))
        {
            begin = at;
            break;
        }
        begin = i;
    }
    // Trailing blanks.
    for (int32_t i = length; i > begin;)
    {
        int32_t at = i;
        UChar32 c = 0;
        U8_PREV(s, begin, i, c);
        if (c < 0 || !u_isUWhiteSpace(c))
        {
            end = at;
            break;
        }
        end = i;
    }
    return std::string(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

bool IsValidName(std::string_view text)
{
    std::string name = Trim(text);
    if (name.empty()) return false;
    const auto* s = reinterpret_cast<const uint8_t*>(name.data());
    int32_t length = static_cast<int32_t>(name.size());
    for (int32_t i = 0; i < length;)
    {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
        // The category test also refuses combining marks and modifier letters.
        int8_t kind = u_charType(c);
        if (kind != U_UPPERCASE_LETTER && kind != U_LOWERCASE_LETTER && kind != U_OTHER_LETTER &&
            kind != U_DECIMAL_DIGIT_NUMBER)
            return false;
    }
    return true;
}
}  // namespace NameRules
