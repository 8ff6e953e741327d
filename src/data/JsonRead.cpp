/*
 * Converts loosely typed JSON values into C++ numbers, flags and text without raising an error for
 * a wrong type. The To functions judge a single value and return an empty optional when it does
 * not fit. The At functions look up a key, call the matching To function and put the fallback in
 * place of an empty result.
 */
#include "data/JsonRead.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace datajson
{
std::optional<int64_t> ParseDecimal(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not accept a leading plus, so it is skipped here; a minus is left for it to
    // read.
    if (*begin == '+') ++begin;
    if (begin == end) return std::nullopt;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12a" stops at the "a" and is refused, as is a number too
    // large for int64_t.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int64_t> ToInt64(const Json& value)
{
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_unsigned())
    {
        uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_float())
    {
        double d = value.get<double>();
        // 3.0 is accepted and 3.5 refused. The limit lies just under the int64_t maximum, so the
        // cast below stays in range.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.2e18) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (value.is_string()) return ParseDecimal(value.get<std::string>());
    return std::nullopt;
}

std::optional<double> ToDouble(const Json& value)
{
    if (value.is_number()) return value.get<double>();
    if (value.is_string())
    {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        double d = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

// Numbers are not flags: 1 and 0 give no value, so FlagAt returns its fallback for them.
std::optional<bool> ToFlag(const Json& value)
{
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string())
    {
        std::string s = value.get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return std::nullopt;
}

std::string ToText(const Json& value)
{
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return platform::json::Dump(value);
}

bool Has(const Json& obj, const char* key) { return obj.is_object() && obj.contains(key); }

int64_t Int64At(const Json& obj, const char* key, int64_t fallback)
{
    if (!Has(obj, key)) return fallback;
    return ToInt64(obj[key]).value_or(fallback);
}

int IntAt(const Json& obj, const char* key, int fallback)
{
    int64_t v = Int64At(obj, key, fallback);
    // Reading wide first lets a value such as 3000000000 be noticed and replaced by the fallback
    // instead of being cut down to a wrong int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

double DoubleAt(const Json& obj, const char* key, double fallback)
{
    if (!Has(obj, key)) return fallback;
    return ToDouble(obj[key]).value_or(fallback);
}

bool FlagAt(const Json& obj, const char* key, bool fallback)
{
    if (!Has(obj, key)) return fallback;
    return ToFlag(obj[key]).value_or(fallback);
}

Json Take(Json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    // The value is moved out before the erase, which destroys the element and invalidates the
    // iterator.
    Json value = std::move(*it);
    obj.erase(it);
    return value;
}
}  // namespace datajson
