#pragma once
// Lenient reads of reply values: numbers come as JSON numbers or as their decimal text, flags
// as true/false or their text; a missing or unreadable value gives the fallback.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace datajson
{
using Json = platform::json::Json;

// A decimal integer text (optional sign, digits only); none otherwise.
std::optional<int64_t> ParseDecimal(const std::string& text);
// A whole number from a JSON number or a decimal text; none otherwise.
std::optional<int64_t> ToInt64(const Json& value);
std::optional<double> ToDouble(const Json& value);
// true/false, or the text "true"/"false" in any case; none otherwise.
std::optional<bool> ToFlag(const Json& value);
// The value as text: strings as they are, other scalars as their JSON text.
std::string ToText(const Json& value);

// obj[key] read as a number / flag; fallback when the key is absent or unreadable.
int64_t Int64At(const Json& obj, const char* key, int64_t fallback = 0);
int IntAt(const Json& obj, const char* key, int fallback = 0);
double DoubleAt(const Json& obj, const char* key, double fallback = 0);
bool FlagAt(const Json& obj, const char* key, bool fallback = false);
bool Has(const Json& obj, const char* key);
// Removes and returns obj[key]; null when absent (or obj is not an object).
Json Take(Json& obj, const char* key);
}  // namespace datajson
