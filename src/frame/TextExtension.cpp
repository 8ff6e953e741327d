/*
 * Checks and formats short texts without keeping any state, so each call depends on its arguments
 * alone. The checks work at two levels: one looks at single bytes and accepts ASCII only, the
 * other decodes UTF-8 and asks ICU for the category of each character. Money formatting has one
 * real implementation for int; the text overload parses its input and hands the number over, or
 * returns the input untouched.
 */
#include "frame/TextExtension.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cstdint>

namespace
{
std::string AfterLast(std::string_view text, char sep)
{
    size_t pos = text.rfind(sep);
    if (pos == std::string_view::npos) return std::string(text);
    return std::string(text.substr(pos + 1));
}

// Explicit ranges keep the answer independent of the C locale, unlike isalnum. The wide parameter
// serves both callers, one passing bytes and one passing code points.
bool IsAsciiAlnum(UChar32 c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::string TextExtension::AppendLastSlash(std::string_view text)
{
    if (text.empty()) return {};
    if (text.back() == '/') return std::string(text);
    return std::string(text) + "/";
}

std::string TextExtension::LastOfSlashString(std::string_view text) { return AfterLast(text, '/'); }
std::string TextExtension::LastOfBackSlashString(std::string_view text) { return AfterLast(text, '\\'); }

bool TextExtension::IsEnglishAndNumber(std::string_view text)
{
    if (text.empty()) return false;
    // Each byte of a multi-byte UTF-8 character is 0x80 or higher, so non-ASCII text fails here
    // without being decoded.
    for (unsigned char c : text)
        if (!IsAsciiAlnum(c)) return false;
    return true;
}

bool TextExtension::IsUnicodeCategory(std::string_view text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length)
    {
        UChar32 c = 0;
        // U8_NEXT moves i past the character it reads, so the loop needs no step of its own, and
        // sets c negative on an ill-formed sequence.
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
        if (IsAsciiAlnum(c)) continue;
        // Only category Lo passes: "가" is accepted, while "é" (a lowercase letter), a space or a
        // combining mark is refused.
        if (u_charType(c) != U_OTHER_LETTER) return false;
    }
    return true;
}

std::string TextExtension::ParseToCashFormat(int value)
{
    // Widened first because negating the smallest int would overflow 32 bits.
    int64_t v = value;
    bool negative = v < 0;
    if (negative) v = -v;
    std::string digits = std::to_string(v);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    size_t lead = digits.size() % 3;
    // The first group takes the leftover digits: 1234567 has 7, so lead is 1 and the result is
    // "1,234,567". With 123456 the remainder is 0, and without this line the text would begin with
    // a comma.
    if (lead == 0) lead = 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3)
    {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return negative ? "-" + out : out;
}

std::string TextExtension::ParseToCashFormat(const std::string& text)
{
    // Surrounding blanks and a leading sign are accepted, as integer parsing usually does.
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return text;
    std::string_view core(text.data() + b, e - b + 1);
    // from_chars does not accept a plus sign, so it is dropped here; "+-5" keeps its plus and is
    // therefore refused.
    if (core.size() > 1 && core.front() == '+' && core[1] != '-') core.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(core.data(), core.data() + core.size(), value);
    // The whole core must be consumed: "12abc" stops early and 3000000000 is out of range, so both
    // come back as given, blanks included.
    if (ec != std::errc{} || ptr != core.data() + core.size() || core.empty()) return text;
    return ParseToCashFormat(value);
}
