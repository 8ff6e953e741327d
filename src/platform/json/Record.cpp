#include "platform/json/Record.h"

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
    std::string shown = Dump(got);
    if (shown.size() > 40)
        shown = shown.substr(0, 37) + "...";
    Fail(std::string("expected ") + expected + ", got " + TypeName(got) + " " + shown);
}

void ReadContext::Fail(std::string_view message)
{
    std::string line = m_Path.empty() ? std::string("(record)") : m_Path;
    line += ": ";
    line += message;
    m_Result.Add(std::move(line));
}

namespace
{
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
            if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d >= 18446744073709551616.0)
                return false;
            out = static_cast<uint64_t>(d);
            return true;
        }
        case Json::value_t::string:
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
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = value;
    if (ec == std::errc())
        std::from_chars(buffer, ptr, d);
    return Json(d);
}
}  // namespace detail
}  // namespace platform::json
