/*
 * Wraps the JSON library so that bad input comes back as false with a readable message instead of
 * an exception. Parse catches the failure, and ParseErrorText uses PositionOf to turn the
 * library's byte count into a line and column.
 */
#include "platform/json/Json.h"

namespace platform::json
{
TextPosition PositionOf(std::string_view text, size_t offset)
{
    TextPosition pos;
    if (offset > text.size())
        offset = text.size();
    // Columns count bytes, not characters. In "ab\ncd", offset 4 is the "d": one line down, column
    // 2.
    for (size_t i = 0; i < offset; ++i)
    {
        if (text[i] == '\n')
        {
            ++pos.line;
            pos.column = 1;
        }
        else
            ++pos.column;
    }
    return pos;
}

std::string ParseErrorText(std::string_view text, size_t byte, const std::string& what)
{
    // The library counts bytes from 1, so byte 5 is offset 4; a 0 stays at the start.
    TextPosition pos = PositionOf(text, byte > 0 ? byte - 1 : 0);
    // Drop the library's "[json.exception.parse_error.101] parse error at ...: " lead-in.
    std::string words = what;
    if (auto colon = words.find(": "); colon != std::string::npos)
        words = words.substr(colon + 2);
    return "line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column) + ": " + words;
}

bool Parse(std::string_view text, Json& out, std::string* error)
{
    try
    {
        // The assignment happens only after a successful parse, so out keeps its old value on
        // failure.
        out = Json::parse(text.begin(), text.end());
        return true;
    }
    catch (const Json::parse_error& e)
    {
        if (error)
            *error = ParseErrorText(text, e.byte, e.what());
        return false;
    }
    catch (const std::exception& e)
    {
        // Reached for failures other than syntax, such as a number too large to hold ("1e999");
        // these carry no position.
        if (error)
            *error = e.what();
        return false;
    }
}

std::string Dump(const Json& value, int indent)
{
    // Invalid UTF-8 is replaced rather than thrown on; a negative indent gives one line.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const char* TypeName(const Json& value)
{
    switch (value.type())
    {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "object";
        case Json::value_t::array: return "list";
        case Json::value_t::string: return "text";
        case Json::value_t::boolean: return "flag";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "number";
        case Json::value_t::binary: return "binary";
        case Json::value_t::discarded: return "discarded";
    }
    return "unknown";
}
}  // namespace platform::json
