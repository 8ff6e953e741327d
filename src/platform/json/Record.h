#pragma once
// Records: plain structs whose fields are listed once, in declaration order. The list serves
// writing (every field, in that order, under its member name), reading (overwrites only the
// keys present) and defaults (the members' own initialisers).
//
//   struct ItemQtyData
//   {
//       int ITEM_CODE = 0;
//       int QTY = 0;
//       int64_t DT = 0;
//       int UID = 0;
//       GAME_RECORD(ITEM_CODE, QTY, DT, UID)
//   };
//   struct SelectRewardData : ItemQtyData
//   {
//       enum class kTYPE { Favor = 1, Item = 2, Clear = 3 };
//       kTYPE TYPE = kTYPE::Favor;
//       GAME_RECORD_DERIVED(ItemQtyData, TYPE)   // the base's fields come first
//   };
//   struct BagData
//   {
//       std::string NAME;
//       std::vector<SelectRewardData> ITEM;
//       GAME_RECORD(NAME, ITEM)
//   };
//
//   namespace pj = platform::json;
//   BagData bag;
//   pj::ReadResult r = pj::ReadText(R"({"NAME":"a","ITEM":[{"ITEM_CODE":200,"QTY":"3"}]})", bag);
//   if (!r) platform::Log::Error(r.Message());   // "ITEM[0].QTY: ..." style paths
//   pj::Json j = pj::Write(bag);                 // {"NAME":"a","ITEM":[{"ITEM_CODE":200,"QTY":3,"DT":0,"UID":0,"TYPE":1}]}
//   std::string text = pj::WriteText(bag);
//
// Reading rules:
// - keys match member names exactly; unknown keys are ignored; absent keys leave the field;
// - nested records are overwritten field by field; lists and maps are replaced as a whole;
// - integers, enumerations (as their integer value) and floating fields take JSON numbers or
//   decimal text ("QTY":"3"); an integer field takes a whole float (3.0) but not 3.5;
// - flags take true/false, texts take strings;
// - null empties a nested record, list, map, optional or text; null for a number or flag is
//   a mismatch;
// - a mismatch is reported in the result and leaves that field as it was; other fields are
//   still read. A list with a malformed element keeps its old contents.
// A record without fields of its own inherits its base's list unchanged.
//
// Supported field types: bool, integers of any width, enums, float, double, std::string,
// records, std::optional<T>, std::vector<T>, std::map<std::string, T>, and Json (kept raw).
// Nothing here throws.
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/RecordMacros.h"

#define GAME_RECORD_FIELD_(member) visit_(#member, self_.member);

// Lists the fields of a record, in declaration order.
#define GAME_RECORD(...)                                                          \
    template <class GameRecordSelf_, class GameRecordVisit_>                      \
    static void VisitRecordFields(GameRecordSelf_& self_, GameRecordVisit_&& visit_) \
    {                                                                             \
        GAME_RECORD_EACH_(GAME_RECORD_FIELD_, __VA_ARGS__)                        \
    }

// Lists the fields a derived record adds after those of `Base`.
#define GAME_RECORD_DERIVED(Base, ...)                                            \
    template <class GameRecordSelf_, class GameRecordVisit_>                      \
    static void VisitRecordFields(GameRecordSelf_& self_, GameRecordVisit_&& visit_) \
    {                                                                             \
        Base::VisitRecordFields(self_, visit_);                                   \
        GAME_RECORD_EACH_(GAME_RECORD_FIELD_, __VA_ARGS__)                        \
    }

namespace platform::json
{
// Outcome of a read: every mismatch with the path of the field ("STORY.CLEAR[2].ROUND").
class ReadResult
{
public:
    bool Ok() const { return m_Errors.empty(); }
    explicit operator bool() const { return Ok(); }
    const std::vector<std::string>& Errors() const { return m_Errors; }
    // All errors joined by "; ", or "" when there were none.
    std::string Message() const;

    void Add(std::string error) { m_Errors.push_back(std::move(error)); }
    void Append(const ReadResult& other);

private:
    std::vector<std::string> m_Errors;
};

template <class T>
concept Record = requires(T& t) { T::VisitRecordFields(t, [](const char*, auto&) {}); };

namespace detail
{
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Path of the field being read, for messages.
class ReadContext
{
public:
    explicit ReadContext(ReadResult& result) : m_Result(result) {}
    void Push(std::string_view key);
    void PushIndex(size_t index);
    void Pop(size_t size) { m_Path.resize(size); }
    size_t Size() const { return m_Path.size(); }
    void Mismatch(const char* expected, const Json& got);
    // The same message from a value's type name and its compact text.
    void Mismatch(const char* expected, const char* got, std::string shown);
    void Fail(std::string_view message);
    size_t ErrorCount() const { return m_Result.Errors().size(); }

private:
    ReadResult& m_Result;
    std::string m_Path;
};

// Numbers from JSON numbers or decimal text; false on a mismatch or overflow.
bool ToInt64(const Json& j, int64_t& out);
bool ToUInt64(const Json& j, uint64_t& out);
bool ToDouble(const Json& j, double& out);
// A float written through its shortest text, so 0.1f is saved as 0.1.
Json FloatToJson(float value);

template <class T>
bool ReadInteger(const Json& j, T& out)
{
    if constexpr (std::is_signed_v<T>)
    {
        int64_t v = 0;
        if (!ToInt64(j, v) || v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
    }
    else
    {
        uint64_t v = 0;
        if (!ToUInt64(j, v) || v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
    }
    return true;
}

// Reads `j` into `value`; returns false (value unchanged) on a mismatch at this level.
// Mismatches inside a record's fields are reported but do not fail the record itself.
template <class T>
bool ReadValue(const Json& j, T& value, ReadContext& ctx);

template <class T>
Json WriteValue(const T& value);

template <Record T>
void ReadFields(const Json& j, T& record, ReadContext& ctx)
{
    T::VisitRecordFields(record, [&](const char* name, auto& field) {
        auto it = j.find(name);
        if (it == j.end())
            return;
        size_t mark = ctx.Size();
        ctx.Push(name);
        ReadValue(*it, field, ctx);
        ctx.Pop(mark);
    });
}

template <class T>
bool ReadValue(const Json& j, T& value, ReadContext& ctx)
{
    if constexpr (std::is_same_v<T, Json>)
    {
        value = j;
        return true;
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!j.is_boolean())
        {
            ctx.Mismatch("flag", j);
            return false;
        }
        value = j.get<bool>();
        return true;
    }
    else if constexpr (std::is_enum_v<T>)
    {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw))
        {
            ctx.Mismatch("integer", j);
            return false;
        }
        value = static_cast<T>(raw);
        return true;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        if (!ReadInteger(j, value))
        {
            ctx.Mismatch("integer", j);
            return false;
        }
        return true;
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        double v = 0;
        if (!ToDouble(j, v))
        {
            ctx.Mismatch("number", j);
            return false;
        }
        value = static_cast<T>(v);
        return true;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (j.is_null())
            value.clear();
        else if (j.is_string())
            value = j.get<std::string>();
        else
        {
            ctx.Mismatch("text", j);
            return false;
        }
        return true;
    }
    else if constexpr (Record<T>)
    {
        if (j.is_null())
            value = T{};
        else if (j.is_object())
            ReadFields(j, value, ctx);
        else
        {
            ctx.Mismatch("object", j);
            return false;
        }
        return true;
    }
    else if constexpr (IsOptional<T>::value)
    {
        if (j.is_null())
        {
            value.reset();
            return true;
        }
        typename T::value_type inner = value.value_or(typename T::value_type{});
        if (!ReadValue(j, inner, ctx))
            return false;
        value = std::move(inner);
        return true;
    }
    else if constexpr (IsVector<T>::value)
    {
        if (j.is_null())
        {
            value.clear();
            return true;
        }
        if (!j.is_array())
        {
            ctx.Mismatch("list", j);
            return false;
        }
        T list;
        list.reserve(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
        {
            size_t mark = ctx.Size();
            ctx.PushIndex(i);
            typename T::value_type element{};
            ok = ReadValue(j[i], element, ctx) && ok;
            ctx.Pop(mark);
            list.push_back(std::move(element));
        }
        if (!ok)
            return false;
        value = std::move(list);
        return true;
    }
    else if constexpr (IsStringMap<T>::value)
    {
        if (j.is_null())
        {
            value.clear();
            return true;
        }
        if (!j.is_object())
        {
            ctx.Mismatch("object", j);
            return false;
        }
        T map;
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            size_t mark = ctx.Size();
            ctx.Push(it.key());
            typename T::mapped_type element{};
            ok = ReadValue(it.value(), element, ctx) && ok;
            ctx.Pop(mark);
            map[it.key()] = std::move(element);
        }
        if (!ok)
            return false;
        value = std::move(map);
        return true;
    }
    else
    {
        static_assert(sizeof(T) == 0, "field type not supported by records");
    }
}

template <class T>
Json WriteValue(const T& value)
{
    if constexpr (std::is_same_v<T, Json>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return Json(value);
    else if constexpr (std::is_enum_v<T>)
        return Json(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_same_v<T, float>)
        return FloatToJson(value);
    else if constexpr (std::is_arithmetic_v<T>)
        return Json(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return Json(value);
    else if constexpr (Record<T>)
    {
        Json j = Json::object();
        T::VisitRecordFields(value, [&](const char* name, const auto& field) { j[name] = WriteValue(field); });
        return j;
    }
    else if constexpr (IsOptional<T>::value)
        return value ? WriteValue(*value) : WriteValue(typename T::value_type{});
    else if constexpr (IsVector<T>::value)
    {
        Json j = Json::array();
        for (const auto& element : value)
            j.push_back(WriteValue(element));
        return j;
    }
    else if constexpr (IsStringMap<T>::value)
    {
        Json j = Json::object();
        for (const auto& [key, element] : value)
            j[key] = WriteValue(element);
        return j;
    }
    else
    {
        static_assert(sizeof(T) == 0, "field type not supported by records");
    }
}

// Direct compact text: the same bytes as Dump(WriteValue(value)), written without building a
// tree, since the player record is written on every save. The text goes through a raw cursor
// into the string's own storage: std::string's append and push_back are not inlined.
class TextOut
{
public:
    // Appends to `text`; Finish() trims it to what was written.
    explicit TextOut(std::string& text) : m_Text(text) { Open(text.size()); }
    // Writes from byte `at` of `text`, taking the whole string as room: Written() is the text.
    TextOut(std::string& text, size_t at) : m_Text(text) { Open(at); }
    std::string_view Written() const { return {m_Begin, static_cast<size_t>(m_Cursor - m_Begin)}; }
    std::string& Finish()
    {
        m_Text.resize(static_cast<size_t>(m_Cursor - m_Begin));
        return m_Text;
    }
    // After writing into the string returned by Finish().
    void Resume() { Open(m_Text.size()); }

    char* Room(size_t n)
    {
        if (static_cast<size_t>(m_End - m_Cursor) < n)
            Grow(n);
        return m_Cursor;
    }
    void Advance(char* to) { m_Cursor = to; }
    void Put(char c)
    {
        Room(1);
        *m_Cursor++ = c;
    }
    void Put(const char* text, size_t n)
    {
        std::memcpy(Room(n), text, n);
        m_Cursor += n;
    }

private:
    void Open(size_t used);
    void Grow(size_t n);

    std::string& m_Text;
    char* m_Begin = nullptr;
    char* m_Cursor = nullptr;
    char* m_End = nullptr;
};

void AppendText(TextOut& out, std::string_view text);  // quoted and escaped
void AppendDouble(TextOut& out, double value);
void AppendFloat(TextOut& out, float value);
void AppendJson(TextOut& out, const Json& value);

// Decimal digits of `v` at `at` (room for 20); gives the end. The same digits as std::to_chars,
// inlined: integers are most of a saved record.
inline char* PutDecimal(char* at, uint64_t v)
{
    static constexpr char kPairs[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    static constexpr uint64_t kPowers[] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};
    if (v < 10)
    {
        *at = static_cast<char>('0' + v);
        return at + 1;
    }
    // log10 from the bit length (1233 / 4096 ~ log10 2), then one comparison to settle it.
    const int estimate = ((64 - std::countl_zero(v)) * 1233) >> 12;
    char* const end = at + estimate + (v >= kPowers[estimate] ? 1 : 0);
    char* p = end;
    while (v >= 100)
    {
        p -= 2;
        std::memcpy(p, kPairs + (v % 100) * 2, 2);
        v /= 100;
    }
    if (v >= 10)
        std::memcpy(p - 2, kPairs + v * 2, 2);
    else
        p[-1] = static_cast<char>('0' + v);
    return end;
}

template <class T>
void AppendInteger(TextOut& out, T value)
{
    char* at = out.Room(24);
    if constexpr (std::is_signed_v<T>)
    {
        uint64_t magnitude = static_cast<uint64_t>(value);
        if (value < 0)
        {
            *at++ = '-';
            magnitude = 0 - magnitude;
        }
        out.Advance(PutDecimal(at, magnitude));
    }
    else
        out.Advance(PutDecimal(at, value));
}

template <class T>
void AppendValue(TextOut& out, const T& value)
{
    if constexpr (std::is_same_v<T, Json>)
        AppendJson(out, value);
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (value)
            out.Put("true", 4);
        else
            out.Put("false", 5);
    }
    else if constexpr (std::is_enum_v<T>)
        AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_same_v<T, float>)
        AppendFloat(out, value);
    else if constexpr (std::is_floating_point_v<T>)
        AppendDouble(out, static_cast<double>(value));
    else if constexpr (std::is_integral_v<T>)
    {
        // Characters are numbers in the tree too.
        if constexpr (std::is_signed_v<T>)
            AppendInteger(out, static_cast<int64_t>(value));
        else
            AppendInteger(out, static_cast<uint64_t>(value));
    }
    else if constexpr (std::is_same_v<T, std::string>)
        AppendText(out, value);
    else if constexpr (Record<T>)
    {
        out.Put('{');
        bool first = true;
        T::VisitRecordFields(value, [&](const char* name, const auto& field) {
            // Member names are identifiers: nothing to escape.
            const size_t length = std::char_traits<char>::length(name);
            char* at = out.Room(length + 4);
            if (!first)
                *at++ = ',';
            first = false;
            *at++ = '"';
            std::memcpy(at, name, length);
            at += length;
            *at++ = '"';
            *at++ = ':';
            out.Advance(at);
            AppendValue(out, field);
        });
        out.Put('}');
    }
    else if constexpr (IsOptional<T>::value)
    {
        if (value)
            AppendValue(out, *value);
        else
            AppendValue(out, typename T::value_type{});
    }
    else if constexpr (IsVector<T>::value)
    {
        out.Put('[');
        bool first = true;
        for (const auto& element : value)
        {
            if (!first)
                out.Put(',');
            first = false;
            AppendValue<std::decay_t<decltype(element)>>(out, element);
        }
        out.Put(']');
    }
    else if constexpr (IsStringMap<T>::value)
    {
        out.Put('{');
        bool first = true;
        for (const auto& [key, element] : value)
        {
            if (!first)
                out.Put(',');
            first = false;
            AppendText(out, key);
            out.Put(':');
            AppendValue(out, element);
        }
        out.Put('}');
    }
    else
    {
        static_assert(sizeof(T) == 0, "field type not supported by records");
    }
}
}  // namespace detail

// Overwrites `value` from `j` by the reading rules above. For a record, `j` must be an object
// (null included is refused: the record stays as it was).
template <class T>
ReadResult Read(const Json& j, T& value)
{
    ReadResult result;
    detail::ReadContext ctx(result);
    if constexpr (Record<T>)
    {
        if (!j.is_object())
        {
            ctx.Mismatch("object", j);
            return result;
        }
    }
    detail::ReadValue(j, value, ctx);
    return result;
}

// Parses `text` and reads it into `value`; a parse error leaves `value` untouched.
template <class T>
ReadResult ReadText(std::string_view text, T& value)
{
    Json j;
    std::string error;
    if (!Parse(text, j, &error))
    {
        ReadResult result;
        result.Add(error);
        return result;
    }
    return Read(j, value);
}

// A fresh value read from `j` (defaults where keys are absent).
template <class T>
T ReadNew(const Json& j, ReadResult* result = nullptr)
{
    T value{};
    ReadResult r = Read(j, value);
    if (result)
        *result = std::move(r);
    return value;
}

template <class T>
Json Write(const T& value)
{
    return detail::WriteValue(value);
}

// Compact JSON text of `value` (pretty when indent >= 0). The compact text is written
// directly, byte for byte what Dump(Write(value)) gives.
template <class T>
std::string WriteText(const T& value, int indent = -1)
{
    if (indent >= 0)
        return Dump(Write(value), indent);
    // The last size of this type's text, so a growing record is not copied while it is written.
    static size_t s_Hint = 64;
    std::string text;
    text.reserve(s_Hint + s_Hint / 8);
    detail::TextOut out(text);
    detail::AppendValue(out, value);
    out.Finish();
    s_Hint = text.size();
    return text;
}

// Compact JSON text of `value` written into `buffer`, which is kept between calls as room: a
// record saved again and again is neither allocated nor cleared each time. The text is valid
// until the buffer's next use; the buffer's bytes beyond it are left over from earlier texts.
template <class T>
std::string_view WriteTextInto(std::string& buffer, const T& value)
{
    detail::TextOut out(buffer, 0);
    detail::AppendValue(out, value);
    return out.Written();
}
}  // namespace platform::json
