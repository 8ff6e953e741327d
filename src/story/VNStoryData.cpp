/*
 * Turns script texts into typed rows and picks the language column of a script line. The three
 * public parsers differ only in row type and in the fields they name as single objects; ParseRows
 * does the reading, the logging and the all-or-nothing result. The text lookup is separate from
 * parsing and works on any VNScriptData, whether it came from a file or not.
 */
#include "story/VNStoryData.h"

#include "platform/json/RecordRows.h"
#include "platform/runtime/Log.h"

namespace
{
// Self deduces to VNScriptData or const VNScriptData, so both TextFor overloads share this one
// table and get a reference of matching constness into the row itself.
template <class Self>
auto& Column(Self& line, std::string_view language)
{
    if (language == "Korean") return line.KOREAN;
    if (language == "Russian") return line.RUSSIAN;
    if (language == "Spanish") return line.SPANISH;
    if (language == "Japanese") return line.JAPANESE;
    if (language == "German") return line.GERMAN;
    if (language == "French") return line.FRENCH;
    if (language == "Indonesian") return line.INDONESIAN;
    if (language == "Italian") return line.ITALIAN;
    if (language == "Portuguese") return line.PORTUGUESE;
    if (language == "ChineseSimplified") return line.CHINESESIMPLIFIED;
    if (language == "ChineseTraditional") return line.CHINESETRADITIONAL;
    if (language == "Malay") return line.MALAY;
    // The match is exact and case-sensitive, so "English", "korean" and an empty name all end
    // here.
    return line.ENGLISH;
}

// Rows straight from the parser's events; the first fault makes the whole text count as missing.
template <class T>
std::optional<std::vector<T>> ParseRows(std::string_view text, const std::string& name,
                                        std::initializer_list<std::string_view> singles = {})
{
    // Checked before the parser runs, so that an absent text is reported as such and not as a
    // syntax error.
    if (text.empty())
    {
        platform::Log::Error("script " + name + " is missing or empty");
        return std::nullopt;
    }
    // Rows collect in a local vector; those read before a fault are dropped with it, and the
    // caller sees nullopt.
    std::vector<T> rows;
    platform::json::RowsFault fault;
    if (platform::json::ReadRows(text, rows, fault, singles))
        return rows;
    switch (fault.KIND)
    {
        case platform::json::RowsFault::kKIND::Syntax:
            platform::Log::Error("script " + name + " does not parse: " + fault.MESSAGE);
            break;
        case platform::json::RowsFault::kKIND::NotList:
            platform::Log::Error("script " + name + " is not a JSON array");
            break;
        // The remaining faults belong to a single row, so the message gives the row number as the
        // reader counted it.
        default:
            platform::Log::Error("script " + name + " row " + std::to_string(fault.ROW) + ": " + fault.MESSAGE);
            break;
    }
    return std::nullopt;
}
}  // namespace

std::string& VNScriptData::TextFor(std::string_view language) { return Column(*this, language); }
const std::string& VNScriptData::TextFor(std::string_view language) const { return Column(*this, language); }

std::optional<std::vector<VNStoryData>> ParseStoryText(std::string_view text, const std::string& name)
{
    // In the file a row carries one character and one illustration as single objects; the record
    // keeps lists.
    return ParseRows<VNStoryData>(text, name, {"CHARACTER", "ILLUST"});
}

std::optional<std::vector<CallStoryData>> ParseCallText(std::string_view text, const std::string& name)
{
    return ParseRows<CallStoryData>(text, name);
}

std::optional<std::vector<VNSelectData>> ParseSelectText(std::string_view text, const std::string& name)
{
    return ParseRows<VNSelectData>(text, name);
}
