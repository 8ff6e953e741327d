/*
 * Encodes a string byte by byte into a new one.
 */
#include "platform/runtime/PercentEncode.h"

#include <cctype>

namespace platform
{
std::string PercentEncode(std::string_view text, std::string_view keep)
{
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative value would be invalid for isalnum and as a kHex index. A '/'
    // is 0x2F, so its halves 2 and 15 give "%2F".
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || keep.find(static_cast<char>(c)) != std::string_view::npos)
            out.push_back(static_cast<char>(c));
        else
        {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}
}  // namespace platform
