#pragma once
// Conversions of enumeration values by name: how a screen turns the value passed to its
// Notify into its own kNOTIFY, and how stored names become values again.
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "frame/Enum.h"
#include "platform/runtime/Log.h"

class EnumExtension
{
public:
    // A value no enumeration defines: what a failed conversion gives, so no case of a switch runs.
    static constexpr int kUNPARSED = std::numeric_limits<int>::min();

    // The value of T named like `value`, or none.
    template <NamedEnum T>
    static std::optional<T> TryParse(const Enum& value)
    {
        if (!value.HasValue()) return std::nullopt;
        return TryParse<T>(value.Name());
    }
    // By name (case-sensitive) or from decimal text.
    template <NamedEnum T>
    static std::optional<T> TryParse(std::string_view value)
    {
        if (auto v = EnumInfoFor<T>().ValueOf(value)) return static_cast<T>(*v);
        int number = 0;
        const char* first = value.data();
        const char* last = value.data() + value.size();
        if (first != last && *first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, last, number);
        if (first != last && ec == std::errc{} && ptr == last) return static_cast<T>(number);
        return std::nullopt;
    }

    template <NamedEnum T>
    static T Parse(const Enum& value)
    {
        if (auto v = TryParse<T>(value)) return *v;
        Fail(EnumInfoFor<T>().TypeName(), value.Name());
        return static_cast<T>(kUNPARSED);
    }
    // Any integer is accepted, defined in T or not.
    template <NamedEnum T>
    static T Parse(int value)
    {
        return static_cast<T>(value);
    }
    template <NamedEnum T>
    static T Parse(std::string_view value)
    {
        if (auto v = TryParse<T>(value)) return *v;
        Fail(EnumInfoFor<T>().TypeName(), value);
        return static_cast<T>(kUNPARSED);
    }
    template <NamedEnum T>
    static T Parse(const char* value)
    {
        return Parse<T>(std::string_view(value ? value : ""));
    }
    template <NamedEnum T>
    static T Parse(const std::string& value)
    {
        return Parse<T>(std::string_view(value));
    }

    template <NamedEnum T>
    static bool IsDefined(T value)
    {
        return EnumInfoFor<T>().IsDefined(static_cast<int>(value));
    }
    template <NamedEnum T>
    static bool IsDefined(int value)
    {
        return EnumInfoFor<T>().IsDefined(value);
    }

private:
    static void Fail(std::string_view typeName, std::string_view name)
    {
        platform::Log::Error("Requested value '" + std::string(name) + "' was not found in " +
                             std::string(typeName));
    }
};
