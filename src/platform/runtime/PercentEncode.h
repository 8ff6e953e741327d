#pragma once
// Percent-encoding of names and paths: every byte that is not a letter, a digit or one of `keep`
// becomes "%XX" (upper-case hex).
#include <string>
#include <string_view>

namespace platform
{
std::string PercentEncode(std::string_view text, std::string_view keep);
}  // namespace platform
