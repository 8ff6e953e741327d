#pragma once
// Enumerations that carry their value names. Notifications, tags, sound names and
// enum-keyed preferences travel by name, so every such enumeration is declared with
// GAME_ENUM (namespace scope) or GAME_NESTED_ENUM (inside a class), which defines the
// values and their name table from one list:
//
//   GAME_ENUM(kTAG, UIRoot = 0, MainCamera, AudioSourceForBGM)
//   class UITitle : public SLayer { public: GAME_NESTED_ENUM(kNOTIFY, Initialize, Download) ... };
//
// An enumerator's value may be an integer literal (decimal or hex, optionally signed) or the
// name of an earlier enumerator; anything else is reported once in the log.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class EnumInfo
{
public:
    // Builds the table from the stringized enumerator list.
    static EnumInfo FromText(std::string_view typeName, std::string_view enumerators);

    std::string_view TypeName() const { return m_TypeName; }
    // Declaration order; aliases appear under each of their names.
    const std::vector<std::pair<std::string, int>>& Entries() const { return m_Entries; }
    // The first name declared for `value`, or null.
    const std::string* NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;
    bool IsDefined(int value) const { return NameOf(value) != nullptr; }

private:
    std::string m_TypeName;
    std::vector<std::pair<std::string, int>> m_Entries;
};

// An enumeration declared through GAME_ENUM / GAME_NESTED_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumInfoOf(e) } -> std::same_as<const EnumInfo&>;
};

template <NamedEnum E>
const EnumInfo& EnumInfoFor()
{
    return EnumInfoOf(E{});
}

// The value's name; an undefined value gives its decimal text.
template <NamedEnum E>
std::string EnumName(E value)
{
    const std::string* name = EnumInfoOf(value).NameOf(static_cast<int>(value));
    return name ? *name : std::to_string(static_cast<int>(value));
}

// A value of any named enumeration (the argument of a layer's Notify and similar hooks).
// A default-constructed Enum is "none": no type, value 0, empty name.
class Enum
{
public:
    Enum() = default;
    template <NamedEnum E>
    Enum(E value) : m_Info(&EnumInfoOf(value)), m_Value(static_cast<int>(value))
    {
    }

    bool HasValue() const { return m_Info != nullptr; }
    int Value() const { return m_Value; }
    // The value's name (its decimal text when the type does not define it).
    std::string Name() const;
    std::string_view TypeName() const { return m_Info ? m_Info->TypeName() : std::string_view{}; }
    const EnumInfo* Info() const { return m_Info; }
    template <NamedEnum E>
    bool Is() const
    {
        return m_Info == &EnumInfoFor<E>();
    }
    // Same type and value.
    bool operator==(const Enum& o) const { return m_Info == o.m_Info && m_Value == o.m_Value; }
    template <NamedEnum E>
    bool operator==(E value) const
    {
        return *this == Enum(value);
    }

private:
    const EnumInfo* m_Info = nullptr;
    int m_Value = 0;
};

#define GAME_ENUM(Name, ...)                                                           \
    enum class Name : int { __VA_ARGS__ };                                             \
    inline const ::EnumInfo& EnumInfoOf(Name)                                          \
    {                                                                                  \
        static const ::EnumInfo info = ::EnumInfo::FromText(#Name, #__VA_ARGS__);      \
        return info;                                                                   \
    }

#define GAME_NESTED_ENUM(Name, ...)                                                    \
    enum class Name : int { __VA_ARGS__ };                                             \
    friend const ::EnumInfo& EnumInfoOf(Name)                                          \
    {                                                                                  \
        static const ::EnumInfo info = ::EnumInfo::FromText(#Name, #__VA_ARGS__);      \
        return info;                                                                   \
    }
