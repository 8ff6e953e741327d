#pragma once
// JSON values keep their keys in insertion order, so a record's text lists its fields in
// declaration order. Parsing never throws.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform::json
{
using Json = nlohmann::ordered_json;

// Parses `text`. On failure returns false, leaves `out` untouched and sets `error` to a
// message with the line and column of the first fault.
bool Parse(std::string_view text, Json& out, std::string* error = nullptr);

// Line and column (both from 1) of byte `offset` in `text`.
struct TextPosition
{
    int line = 1;
    int column = 1;
};
TextPosition PositionOf(std::string_view text, size_t offset);

// The message of a parser error: "line L, column C: " and the parser's own words, for the
// error's byte (one past the offending byte, from 1) in `text`.
std::string ParseErrorText(std::string_view text, size_t byte, const std::string& what);

// Compact text (indent < 0) or pretty text; invalid UTF-8 is replaced, never thrown.
std::string Dump(const Json& value, int indent = -1);

// Short name of a value's JSON type for messages ("string", "integer", "object", ...).
const char* TypeName(const Json& value);
}  // namespace platform::json
