#pragma once
// Names of the downloaded resource bundles. A bundle's file name, and its key among the loaded
// bundles, is the value's name in lower case ("Scripts" -> "scripts").
#include <string>
#include <string_view>

#include "frame/Enum.h"

GAME_ENUM(kBUNDLE,
          Atlas = 0,
          Scripts = 1,
          BGM = 2,
          SFX = 3,
          VOICE = 4,
          SPINE = 5,
          BG = 6,
          BG_UI = 7,
          CHARACTER = 8,
          ILLUST = 9,
          SCREENEFFECT = 10,
          SKELETONDATA = 11,
          Ads = 12)

// ASCII lower case: bundle keys never depend on the device's language rules.
inline std::string ToLowerInvariant(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
inline std::string ToUpperInvariant(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}
