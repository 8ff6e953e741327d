/*
 * Builds an enum's table of names and values by parsing the text of its enumerator list, numbering
 * entries as C++ does. Lookups in both directions then scan that table in declaration order.
 */
#include "frame/Enum.h"

#include <cctype>
#include <cstdlib>

#include "platform/runtime/Log.h"

namespace
{
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<int> ParseLiteral(std::string_view s)
{
    std::string text(Trim(s));
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // Base 0 accepts decimal, hex and octal: "0x10" gives 16, "010" gives 8.
    long v = std::strtol(text.c_str(), &end, 0);
    // Leftover characters, as in "1 << 2", reject the whole text.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return static_cast<int>(v);
}
}  // namespace

EnumInfo EnumInfo::FromText(std::string_view typeName, std::string_view enumerators)
{
    EnumInfo info;
    info.m_TypeName = std::string(typeName);
    // The value for an entry without its own: "None, A = 5, B" gives 0, 5 and 6.
    int next = 0;
    size_t pos = 0;
    while (pos <= enumerators.size())
    {
        size_t comma = enumerators.find(',', pos);
        // The last item has no comma; pos then becomes size + 1, which ends the loop.
        if (comma == std::string_view::npos) comma = enumerators.size();
        std::string_view item = Trim(enumerators.substr(pos, comma - pos));
        pos = comma + 1;
        if (item.empty()) continue;  // trailing comma
        std::string_view name = item;
        size_t eq = item.find('=');
        if (eq != std::string_view::npos)
        {
            name = Trim(item.substr(0, eq));
            std::string_view rhs = Trim(item.substr(eq + 1));
            if (auto lit = ParseLiteral(rhs))
                next = *lit;
            else if (auto earlier = info.ValueOf(rhs))
                next = *earlier;
            else
                platform::Log::Error("enum " + info.m_TypeName + ": cannot read the value of " +
                                     std::string(name));
        }
        // An entry whose value could not be read is still added, with the running count.
        info.m_Entries.emplace_back(std::string(name), next);
        ++next;
    }
    return info;
}

const std::string* EnumInfo::NameOf(int value) const
{
    // When several names share a value, the first declared wins.
    for (auto& e : m_Entries)
        if (e.second == value) return &e.first;
    return nullptr;
}

std::optional<int> EnumInfo::ValueOf(std::string_view name) const
{
    for (auto& e : m_Entries)
        if (e.first == name) return e.second;
    return std::nullopt;
}

std::string Enum::Name() const
{
    if (!m_Info) return {};
    const std::string* n = m_Info->NameOf(m_Value);
    // A value without a name is shown as its number, such as "7".
    return n ? *n : std::to_string(m_Value);
}
