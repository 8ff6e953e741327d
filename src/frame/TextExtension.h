#pragma once
// Small text checks and formats shared across the game.
#include <string>
#include <string_view>

class TextExtension
{
public:
    // "" stays ""; a text already ending in "/" is unchanged; otherwise "/" is appended.
    static std::string AppendLastSlash(std::string_view text);
    // The part after the last "/" (the whole text without one; "" when it ends with one).
    static std::string LastOfSlashString(std::string_view text);
    static std::string LastOfBackSlashString(std::string_view text);
    // One or more ASCII letters or digits, nothing else.
    static bool IsEnglishAndNumber(std::string_view text);
    // Every character an ASCII digit or letter, or a letter without case (Hangul, CJK, kana, ...).
    // Invalid UTF-8 gives false; "" gives true.
    static bool IsUnicodeCategory(std::string_view text);
    // Digits grouped by thousands ("1,234,567").
    static std::string ParseToCashFormat(int value);
    // A text that reads as a 32-bit integer is formatted as above; anything else comes back as is.
    static std::string ParseToCashFormat(const std::string& text);
    static void Clear(std::string& sb) { sb.clear(); }
};
