#pragma once
// The player-name rule of the name prompt.
#include <string>
#include <string_view>

namespace NameRules
{
// The text without white space at either end.
std::string Trim(std::string_view text);
// Not empty after trimming, and every character an ASCII letter or digit, or an upper-case,
// lower-case or other letter, or a decimal digit. Broken UTF-8 is refused.
bool IsValidName(std::string_view text);
}  // namespace NameRules
