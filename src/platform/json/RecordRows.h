#pragma once
// A JSON array of records read straight from the parser's events, without building the document
// first: content tables and scripts are loaded often and are mostly text. The rows follow Read()'s
// rules (Record.h), with all or nothing for the whole text:
//
//   std::vector<Row> rows;
//   pj::RowsFault fault;
//   if (!pj::ReadRows(text, rows, fault)) Log::Error(fault.MESSAGE);   // rows is empty then
//
// A syntax error anywhere wins over a bad row before it, as it would in a parsed document. Rows are
// fresh records and any fault drops them all, so fields are filled in place; a repeated key is read
// again and the last one holds, as in a parsed document (a fault in an earlier one still counts).
// Field types: flags, integers, enums, floats, text, records, lists of these and optional records.
// Nesting deeper than the record types is skipped or reported without recursion.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Record.h"

namespace platform::json
{
struct RowsFault
{
    enum class kKIND : int { None = 0, Syntax = 1, NotList = 2, Row = 3 };
    kKIND KIND = kKIND::None;
    size_t ROW = 0;       // the failing row (kKIND::Row)
    std::string MESSAGE;  // the parser's message with line and column, or the row's mismatches
};

namespace detail
{
class RowsReader;

// Where the next value goes: a field and what its type does with each event.
struct SlotOps
{
    // null, a flag or a number, wrapped; false on a mismatch (reported in ctx)
    bool (*Scalar)(void* field, const Json& value, ReadContext& ctx);
    bool (*Text)(void* field, std::string& value, ReadContext& ctx);
    // '{' or '[': opens a frame on the reader and gives true, or gives false with the word for
    // what the field expected (the reader skips the value and reports it).
    bool (*Open)(void* field, bool array, RowsReader& reader, const char*& expected);
};

struct Slot
{
    void* field = nullptr;  // null: an unknown key, its value is ignored
    const SlotOps* ops = nullptr;
};

// A record or list being filled.
struct FrameOps
{
    // Record: the field named `key` (name set to the field's own name for paths), or an empty slot.
    Slot (*Find)(void* record, std::string_view key, const char*& name, bool singles, const RowsReader& reader);
    // List: a new element at the end.
    Slot (*Append)(void* list);
};

class RowsReader
{
public:
    RowsReader(RowsFault& fault, std::initializer_list<std::string_view> singles)
        : m_Fault(fault), m_Singles(singles) {}

    // Reads `text` into the rows list opened by OpenRows(); false with the fault set.
    bool Run(std::string_view text);

    void OpenRows(void* list, const FrameOps* ops) { m_Frames.push_back({Frame::kKIND::List, list, ops}); }
    void OpenRecord(void* record, const FrameOps* ops);
    void OpenList(void* list, const FrameOps* ops);
    bool IsSingle(std::string_view key) const;

    // The parser's events.
    bool null();
    bool boolean(bool value);
    bool number_integer(int64_t value);
    bool number_unsigned(uint64_t value);
    bool number_float(double value, const std::string& text);
    bool string(std::string& value);
    bool binary(Json::binary_t& value);
    bool start_object(size_t elements);
    bool key(std::string& name);
    bool end_object();
    bool start_array(size_t elements);
    bool end_array();
    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& error);

private:
    struct Frame
    {
        enum class kKIND : unsigned char { Record, List };
        kKIND kind;
        void* object;
        const FrameOps* ops;
        bool singles = false;      // Record: a row, whose single-as-list keys apply
        const char* key = nullptr;  // Record: the field being read
        Slot pending;               // Record: where its value goes
        size_t index = 0;           // List: elements so far
    };

    Slot Next();  // the slot of the coming value (appends to a list)
    bool Consumed(bool container, bool array, const Json* scalar, const std::string* text);
    bool Scalar(const Json& value);
    bool Open(bool array);
    bool Close(bool array);
    std::string Path() const;
    void Report(const Slot& slot, const Json* value, std::string* text);
    void RowFault(size_t row, std::string message);
    void NotList();
    void Preview(std::string_view token);

    RowsFault& m_Fault;
    std::string_view m_Text;
    std::initializer_list<std::string_view> m_Singles;
    std::vector<Frame> m_Frames;
    bool m_Started = false;  // the rows' '[' was read
    bool m_Done = false;     // the text's value is over, or failed: later events are ignored
    ReadResult m_Row;        // the current row's mismatches
    ReadResult m_Quiet;      // a first try without a path, which is built only for a mismatch
    // A value skipped (unknown key, or a mismatch being previewed for its message).
    size_t m_Skip = 0;
    const char* m_Expected = nullptr;  // non-null: the skipped value is a mismatch
    const char* m_GotType = nullptr;
    std::string m_Shown;
    std::vector<bool> m_First;  // per open container of the preview: nothing written in it yet
    bool m_AfterKey = false;    // the preview's last token was a key
};

template <class F>
const SlotOps* OpsOf();

template <class F>
constexpr const char* ExpectedWord()
{
    if constexpr (std::is_same_v<F, bool>)
        return "flag";
    else if constexpr (std::is_enum_v<F> || std::is_integral_v<F>)
        return "integer";
    else if constexpr (std::is_floating_point_v<F>)
        return "number";
    else if constexpr (std::is_same_v<F, std::string>)
        return "text";
    else if constexpr (IsVector<F>::value)
        return "list";
    else
        return "object";
}

template <Record T>
Slot FindField(void* record, std::string_view key, const char*& name, bool singles, const RowsReader& reader);

template <class E>
Slot AppendElement(void* list)
{
    auto& elements = *static_cast<std::vector<E>*>(list);
    elements.emplace_back();
    return {&elements.back(), OpsOf<E>()};
}

template <class T>
inline constexpr FrameOps kRecordOps = {&FindField<T>, nullptr};
template <class E>
inline constexpr FrameOps kListOps = {nullptr, &AppendElement<E>};

template <class F>
bool ScalarInto(void* field, const Json& value, ReadContext& ctx)
{
    return ReadValue(value, *static_cast<F*>(field), ctx);
}

template <class F>
bool TextInto(void* field, std::string& value, ReadContext& ctx)
{
    if constexpr (std::is_same_v<F, std::string>)
    {
        *static_cast<F*>(field) = value;
        return true;
    }
    else
        return ReadValue(Json(value), *static_cast<F*>(field), ctx);
}

template <class F>
bool OpenInto(void* field, bool array, RowsReader& reader, const char*& expected)
{
    auto& f = *static_cast<F*>(field);
    if constexpr (Record<F>)
    {
        if (!array)
        {
            f = F{};
            reader.OpenRecord(&f, &kRecordOps<F>);
            return true;
        }
    }
    else if constexpr (IsVector<F>::value)
    {
        static_assert(!std::is_same_v<typename F::value_type, bool>, "lists of flags are not read from rows");
        if (array)
        {
            f.clear();
            reader.OpenList(&f, &kListOps<typename F::value_type>);
            return true;
        }
    }
    else if constexpr (IsOptional<F>::value)
    {
        static_assert(Record<typename F::value_type>, "only optional records are read from rows");
        if (!array)
        {
            f.emplace();
            reader.OpenRecord(&*f, &kRecordOps<typename F::value_type>);
            return true;
        }
    }
    else
        static_assert(std::is_arithmetic_v<F> || std::is_enum_v<F> || std::is_same_v<F, std::string>,
                      "field type not read from rows");
    expected = ExpectedWord<F>();
    return false;
}

template <class F>
inline constexpr SlotOps kSlotOps = {&ScalarInto<F>, &TextInto<F>, &OpenInto<F>};

template <class F>
const SlotOps* OpsOf()
{
    return &kSlotOps<F>;
}

// A list field that the text writes as one object: null leaves it empty, an object is its one
// element.
template <Record E>
bool SingleScalar(void* field, const Json& value, ReadContext& ctx)
{
    auto& list = *static_cast<std::vector<E>*>(field);
    if (value.is_null())
    {
        list.clear();
        return true;
    }
    ctx.Mismatch("object", value);
    return false;
}

template <Record E>
bool SingleText(void* field, std::string& value, ReadContext& ctx)
{
    return SingleScalar<E>(field, Json(value), ctx);
}

template <Record E>
bool SingleOpen(void* field, bool array, RowsReader& reader, const char*& expected)
{
    if (array)
    {
        expected = "object";
        return false;
    }
    auto& list = *static_cast<std::vector<E>*>(field);
    list.clear();
    list.emplace_back();
    reader.OpenRecord(&list.back(), &kRecordOps<E>);
    return true;
}

template <Record E>
inline constexpr SlotOps kSingleOps = {&SingleScalar<E>, &SingleText<E>, &SingleOpen<E>};

template <Record T>
Slot FindField(void* record, std::string_view key, const char*& name, bool singles, const RowsReader& reader)
{
    Slot slot;
    T::VisitRecordFields(*static_cast<T*>(record), [&](const char* field_name, auto& field) {
        if (slot.ops || key != field_name)
            return;
        name = field_name;
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (IsVector<F>::value)
        {
            if constexpr (Record<typename F::value_type>)
            {
                if (singles && reader.IsSingle(key))
                {
                    slot = {&field, &kSingleOps<typename F::value_type>};
                    return;
                }
            }
        }
        slot = {&field, OpsOf<F>()};
    });
    return slot;
}
}  // namespace detail

// Reads the array of rows in `text` into `rows`. On any fault `rows` is left empty and `fault`
// says what and where. `singles` names list fields of a row that the text writes as one object
// (or null for none).
template <Record T>
bool ReadRows(std::string_view text, std::vector<T>& rows, RowsFault& fault,
              std::initializer_list<std::string_view> singles = {})
{
    rows.clear();
    fault = RowsFault{};
    detail::RowsReader reader(fault, singles);
    reader.OpenRows(&rows, &detail::kListOps<T>);
    if (reader.Run(text))
        return true;
    rows.clear();
    return false;
}
}  // namespace platform::json
