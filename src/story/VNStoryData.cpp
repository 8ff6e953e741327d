#include "story/VNStoryData.h"

#include "platform/runtime/Log.h"

namespace
{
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
    return line.ENGLISH;
}

bool ParseArrayText(std::string_view text, const std::string& name, platform::json::Json& out)
{
    if (text.empty())
    {
        platform::Log::Error("script " + name + " is missing or empty");
        return false;
    }
    std::string error;
    if (!platform::json::Parse(std::string(text), out, &error))
    {
        platform::Log::Error("script " + name + " does not parse: " + error);
        return false;
    }
    if (!out.is_array())
    {
        platform::Log::Error("script " + name + " is not a JSON array");
        return false;
    }
    return true;
}

void ReportRow(const std::string& name, size_t i, const std::string& message)
{
    platform::Log::Error("script " + name + " row " + std::to_string(i) + ": " + message);
}

// Converts every element whole; the first bad row makes the whole text count as missing.
template <class T>
std::optional<std::vector<T>> ParseRows(std::string_view text, const std::string& name)
{
    platform::json::Json json;
    if (!ParseArrayText(text, name, json)) return std::nullopt;
    std::vector<T> rows;
    rows.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        if (!json[i].is_object())
        {
            ReportRow(name, i, "not an object");
            return std::nullopt;
        }
        T row{};
        platform::json::ReadResult r = platform::json::Read(json[i], row);
        if (!r)
        {
            ReportRow(name, i, r.Message());
            return std::nullopt;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
}  // namespace

std::string& VNScriptData::TextFor(std::string_view language) { return Column(*this, language); }
const std::string& VNScriptData::TextFor(std::string_view language) const { return Column(*this, language); }

std::optional<std::vector<VNStoryData>> ParseStoryText(std::string_view text, const std::string& name)
{
    platform::json::Json json;
    if (!ParseArrayText(text, name, json)) return std::nullopt;
    std::vector<VNStoryData> rows;
    rows.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        platform::json::Json& element = json[i];
        if (!element.is_object())
        {
            ReportRow(name, i, "not an object");
            return std::nullopt;
        }
        // In the file a row carries one character and one illustration as single objects; the
        // record keeps lists. Taken out of the parsed text, not copied: it is dropped afterwards.
        auto take = [&element](const char* key) {
            platform::json::Json value = nullptr;
            auto it = element.find(key);
            if (it == element.end()) return value;
            value = std::move(*it);
            element.erase(it);
            return value;
        };
        platform::json::Json character = take("CHARACTER");
        platform::json::Json illust = take("ILLUST");
        VNStoryData row;
        platform::json::ReadResult r = platform::json::Read(element, row);
        if (!character.is_null())
        {
            VNCharacterData c;
            if (!character.is_object())
                r.Add("CHARACTER: expected an object");
            else
                r.Append(platform::json::Read(character, c));
            row.CHARACTER.push_back(c);
        }
        if (!illust.is_null())
        {
            VNIllustData d;
            if (!illust.is_object())
                r.Add("ILLUST: expected an object");
            else
                r.Append(platform::json::Read(illust, d));
            row.ILLUST.push_back(d);
        }
        if (!r)
        {
            ReportRow(name, i, r.Message());
            return std::nullopt;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::vector<CallStoryData>> ParseCallText(std::string_view text, const std::string& name)
{
    return ParseRows<CallStoryData>(text, name);
}

std::optional<std::vector<VNSelectData>> ParseSelectText(std::string_view text, const std::string& name)
{
    return ParseRows<VNSelectData>(text, name);
}
