/*
 * Supplies the non-template side of record reading and writing: error messages tagged with a path,
 * number conversions and a compact JSON text writer. While reading, the field templates push a key
 * onto the path, convert the value and cut the path back, so an error names the place where it
 * arose. While writing, they append through a raw cursor into a string kept larger than the text
 * written so far. The result must match the JSON library's own dump, so raw JSON values and broken
 * UTF-8 are handed to its serialiser.
 */
#include "platform/json/Record.h"

#include <algorithm>

namespace platform::json
{
std::string ReadResult::Message() const
{
    std::string text;
    for (const auto& e : m_Errors)
    {
        if (!text.empty())
            text += "; ";
        text += e;
    }
    return text;
}

void ReadResult::Append(const ReadResult& other)
{
    m_Errors.insert(m_Errors.end(), other.m_Errors.begin(), other.m_Errors.end());
}

namespace detail
{
// A dot goes only between parts and an index gets none: "ITEM", index 0 and "QTY" give
// "ITEM[0].QTY". Take Size() before the push and give it to Pop to undo it.
void ReadContext::Push(std::string_view key)
{
    if (!m_Path.empty())
        m_Path += '.';
    m_Path += key;
}

void ReadContext::PushIndex(size_t index)
{
    m_Path += '[';
    m_Path += std::to_string(index);
    m_Path += ']';
}

void ReadContext::Mismatch(const char* expected, const Json& got)
{
    Mismatch(expected, TypeName(got), Dump(got));
}

void ReadContext::Mismatch(const char* expected, const char* got, std::string shown)
{
    // A shown value of 41 bytes or more becomes 37 bytes and three dots, 40 in all.
    if (shown.size() > 40)
        shown = shown.substr(0, 37) + "...";
    Fail(std::string("expected ") + expected + ", got " + got + " " + shown);
}

void ReadContext::Fail(std::string_view message)
{
    // The path is empty when the root value itself was refused.
    std::string line = m_Path.empty() ? std::string("(record)") : m_Path;
    line += ": ";
    line += message;
    m_Result.Add(std::move(line));
}

namespace
{
// from_chars stops at the first character it cannot use, so "3.5" read as an integer ends at the
// dot and is refused. By then `out` already holds 3, so its value means nothing when this returns
// false.
template <class T>
bool ParseWhole(const std::string& text, T& out)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}
}  // namespace

bool ToInt64(const Json& j, int64_t& out)
{
    switch (j.type())
    {
        case Json::value_t::number_integer:
            out = j.get<int64_t>();
            return true;
        // The library's parser stores non-negative whole numbers as unsigned, so a parsed 5
        // arrives here, not in the signed case.
        case Json::value_t::number_unsigned:
        {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return false;
            out = static_cast<int64_t>(u);
            return true;
        }
        case Json::value_t::number_float:
        {
            double d = j.get<double>();
            // The range test is exclusive at the top: 2^63 itself does not fit.
            if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
                return false;
            out = static_cast<int64_t>(d);
            return true;
        }
        case Json::value_t::string:
            return ParseWhole(j.get_ref<const std::string&>(), out);
        default:
            return false;
    }
}

bool ToUInt64(const Json& j, uint64_t& out)
{
    switch (j.type())
    {
        case Json::value_t::number_unsigned:
            out = j.get<uint64_t>();
            return true;
        case Json::value_t::number_integer:
        {
            int64_t v = j.get<int64_t>();
            if (v < 0)
                return false;
            out = static_cast<uint64_t>(v);
            return true;
        }
        case Json::value_t::number_float:
        {
            double d = j.get<double>();
            // The largest uint64_t has no exact double and would round up to 2^64, so the limit is
            // 2^64 itself, excluded. Casting a double outside the range is undefined.
            if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d >= 18446744073709551616.0)
                return false;
            out = static_cast<uint64_t>(d);
            return true;
        }
        case Json::value_t::string:
            // For an unsigned target from_chars accepts no minus sign, so "-1" is refused, not
            // wrapped.
            return ParseWhole(j.get_ref<const std::string&>(), out);
        default:
            return false;
    }
}

bool ToDouble(const Json& j, double& out)
{
    if (j.is_number())
    {
        out = j.get<double>();
        return true;
    }
    if (j.is_string())
    {
        double d = 0;
        // from_chars also accepts "inf" and "nan", hence the finite test. Parsing into a local
        // keeps `out` unchanged on failure.
        if (!ParseWhole(j.get_ref<const std::string&>(), d) || !std::isfinite(d))
            return false;
        out = d;
        return true;
    }
    return false;
}

Json FloatToJson(float value)
{
    if (!std::isfinite(value))
        return Json(static_cast<double>(value));
    char buffer[32];
    // Widening 0.1f directly gives about 0.10000000149; its shortest text "0.1", read back as a
    // double, gives 0.1.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = value;
    if (ec == std::errc())
        std::from_chars(buffer, ptr, d);
    return Json(d);
}
namespace
{
// Length of the well-formed UTF-8 sequence at `p` (lead byte >= 0x80), or 0 when it is not:
// no overlong forms, no surrogates, nothing above U+10FFFF.
size_t SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = p[0];
    const size_t left = static_cast<size_t>(end - p);
    auto cont = [&](size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return cont(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        if (left < 2)
            return 0;
        // The second byte's range does the strict checks: after E0 it starts at A0 to bar overlong
        // forms, after ED it ends at 9F to bar surrogates. ED A0 80 therefore gives 0.
        const unsigned char lo = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = lead == 0xED ? 0x9F : 0xBF;
        return p[1] >= lo && p[1] <= hi && cont(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        if (left < 2)
            return 0;
        const unsigned char lo = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = lead == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= lo && p[1] <= hi && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

void Serialise(TextOut& out, const Json& value)
{
    // The library appends at the string's end, so the spare bytes must be cut off first. Appending
    // may move the storage, which leaves the cursor stale until Resume.
    std::string& text = out.Finish();
    nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                                              Json::error_handler_t::replace);
    writer.dump(value, false, false, 0);
    out.Resume();
}

// Bytes that a JSON text cannot hold as they are, and the lead bytes of UTF-8 sequences.
constexpr bool NeedsCare(unsigned char c)
{
    return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}
}  // namespace

void TextOut::Open(size_t used)
{
    // Turns capacity already allocated into writable bytes, which delays the first Grow.
    m_Text.resize(m_Text.capacity());
    m_Begin = m_Text.data();
    m_Cursor = m_Begin + used;
    m_End = m_Begin + m_Text.size();
}

void TextOut::Grow(size_t n)
{
    const size_t used = static_cast<size_t>(m_Cursor - m_Begin);
    // With size 64, 60 used and 100 wanted, the candidates are 128, 160 and 64, giving 160.
    // Storage may move, so pointers from earlier Room calls die here.
    m_Text.resize(std::max({m_Text.size() * 2, used + n, size_t{64}}));
    m_Begin = m_Text.data();
    m_Cursor = m_Begin + used;
    m_End = m_Begin + m_Text.size();
}

void AppendText(TextOut& out, std::string_view text)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = begin + text.size();
    const auto* p = begin;
    while (p < end && !NeedsCare(*p)) ++p;
    // Text with nothing to escape is copied in one block; otherwise `p` marks where the careful
    // loop starts.
    if (p == end)
    {
        char* at = out.Room(text.size() + 2);
        *at++ = '"';
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '"';
        out.Advance(at);
        return;
    }
    // At most six bytes out for one in; broken UTF-8 goes through the library below.
    char* const start = out.Room(text.size() * 6 + 2);
    char* at = start;
    *at++ = '"';
    std::memcpy(at, begin, static_cast<size_t>(p - begin));
    at += p - begin;
    while (p < end)
    {
        const unsigned char c = *p;
        if (!NeedsCare(c))
        {
            *at++ = static_cast<char>(c);
            ++p;
            continue;
        }
        if (c >= 0x80)
        {
            const size_t n = SequenceLength(p, end);
            if (n == 0)
            {
                // Broken UTF-8 is rare; the library's own replacement keeps the bytes identical.
                out.Advance(start);
                Serialise(out, Json(std::string(text)));
                return;
            }
            std::memcpy(at, p, n);
            at += n;
            p += n;
            continue;
        }
        *at++ = '\\';
        switch (c)
        {
            case '"': *at++ = '"'; break;
            case '\\': *at++ = '\\'; break;
            case '\b': *at++ = 'b'; break;
            case '\t': *at++ = 't'; break;
            case '\n': *at++ = 'n'; break;
            case '\f': *at++ = 'f'; break;
            case '\r': *at++ = 'r'; break;
            default:
            {
                static constexpr char kHex[] = "0123456789abcdef";
                *at++ = 'u';
                *at++ = '0';
                *at++ = '0';
                *at++ = kHex[c >> 4];
                *at++ = kHex[c & 0xF];
            }
        }
        ++p;
    }
    *at++ = '"';
    out.Advance(at);
}

void AppendDouble(TextOut& out, double value)
{
    // JSON has no infinity or NaN; the library dumps them as null, and its to_chars takes finite
    // values only.
    if (!std::isfinite(value))
    {
        out.Put("null", 4);
        return;
    }
    char* at = out.Room(64);
    out.Advance(nlohmann::detail::to_chars(at, at + 64, value));
}

void AppendFloat(TextOut& out, float value)
{
    AppendDouble(out, FloatToJson(value).get<double>());
}

void AppendJson(TextOut& out, const Json& value)
{
    Serialise(out, value);
}
}  // namespace detail
}  // namespace platform::json
