/*
 * Fills a caller's vector of records from parser events while the text is read. Open records and
 * lists form a stack of frames with the rows list at the bottom; key() leaves the slot for the
 * coming value in the top frame, and the value event takes it through Next(). Mismatches gather in
 * m_Row and fail the row when its object closes. After such a fault the callbacks still return
 * true, so the parser reaches the end of the text and can find a syntax error.
 */
#include "platform/json/RecordRows.h"

namespace platform::json::detail
{
namespace
{
// The compact text of a mismatched value is shown up to this length (ReadContext cuts it).
constexpr size_t kSHOWN = 40;
}  // namespace

// False from sax_parse means a syntax error, since parse_error() is the one callback that returns
// false; the other faults are found in m_Fault afterwards.
bool RowsReader::Run(std::string_view text)
{
    m_Text = text;
    if (!Json::sax_parse(text.begin(), text.end(), this))
        return false;
    return m_Fault.KIND == RowsFault::kKIND::None;
}

void RowsReader::OpenRecord(void* record, const FrameOps* ops)
{
    Frame frame{Frame::kKIND::Record, record, ops};
    frame.singles = m_Frames.size() == 1;  // straight inside the rows: a row
    m_Frames.push_back(frame);
}

void RowsReader::OpenList(void* list, const FrameOps* ops) { m_Frames.push_back({Frame::kKIND::List, list, ops}); }

bool RowsReader::IsSingle(std::string_view key) const
{
    for (std::string_view single : m_Singles)
        if (single == key)
            return true;
    return false;
}

// A record hands over its pending slot and keeps an empty one; a list grows by one element. The
// list is the top frame here, so no open frame points into its older elements, which the growing
// vector may move.
Slot RowsReader::Next()
{
    Frame& top = m_Frames.back();
    if (top.kind == Frame::kKIND::Record)
        return std::exchange(top.pending, Slot{});
    ++top.index;
    return top.ops->Append(top.object);
}

// Frame 0 is left out, as the row number is reported by itself. A record at key items, a list with
// index 3 and a record at key id give items[2].id.
std::string RowsReader::Path() const
{
    std::string path;
    for (size_t i = 1; i < m_Frames.size(); ++i)
    {
        const Frame& f = m_Frames[i];
        if (f.kind == Frame::kKIND::List)
        {
            path += '[';
            path += std::to_string(f.index - 1);
            path += ']';
        }
        else if (f.key)
        {
            if (!path.empty())
                path += '.';
            path += f.key;
        }
    }
    return path;
}

void RowsReader::Report(const Slot& slot, const Json* value, std::string* text)
{
    // Read again with the path: a mismatch leaves the field as it was, so the message is the same.
    ReadContext ctx(m_Row);
    ctx.Push(Path());
    if (value)
        slot.ops->Scalar(slot.field, *value, ctx);
    else
        slot.ops->Text(slot.field, *text, ctx);
}

void RowsReader::RowFault(size_t row, std::string message)
{
    m_Fault.KIND = RowsFault::kKIND::Row;
    m_Fault.ROW = row;
    m_Fault.MESSAGE = std::move(message);
    m_Done = true;
}

void RowsReader::NotList()
{
    m_Fault.KIND = RowsFault::kKIND::NotList;
    m_Fault.MESSAGE = "not a JSON array";
    m_Done = true;
}

// A comma is due unless the token follows a key or is the first in its container. In [1,2] the 1
// finds true in m_First and sets it to false, so the 2 gets a comma.
void RowsReader::Preview(std::string_view token)
{
    // At exactly 40 characters one more token is still added, so a text that lost its end is
    // longer than the limit.
    if (m_Shown.size() > kSHOWN)
        return;
    if (!m_AfterKey && !m_First.empty() && !m_First.back())
        m_Shown += ',';
    if (!m_First.empty())
        m_First.back() = false;
    m_AfterKey = false;
    m_Shown += token;
}

// Whether the value event is taken up before a slot sees it: ignored, skipped, or the rows'
// own frame.
bool RowsReader::Consumed(bool container, bool array, const Json* preview, const std::string* text)
{
    if (m_Done)
        return true;
    if (m_Skip)
    {
        // Counts the open containers of the skipped value, so that Close() can tell its end from
        // that of an inner one.
        if (container)
            ++m_Skip;
        if (m_Expected)
        {
            // Written before the push below, because the comma in front of a container belongs to
            // its parent.
            Preview(container ? (array ? "[" : "{") : preview ? Dump(*preview) : Dump(Json(*text)));
            if (container)
                m_First.push_back(true);
        }
        return true;
    }
    if (!m_Started)
    {
        if (container && array)
            m_Started = true;
        else
            NotList();
        return true;
    }
    // Next() has not counted this element yet, so index is its own number: in [{},5] the 5 is row
    // 1.
    if (m_Frames.size() == 1 && (!container || array))
    {
        RowFault(m_Frames.front().index, "not an object");
        return true;
    }
    return false;
}

bool RowsReader::Scalar(const Json& value)
{
    if (Consumed(false, false, &value, nullptr))
        return true;
    Slot slot = Next();
    if (!slot.ops)
        return true;
    const size_t before = m_Quiet.Errors().size();
    ReadContext quiet(m_Quiet);
    slot.ops->Scalar(slot.field, value, quiet);
    if (m_Quiet.Errors().size() != before)
        Report(slot, &value, nullptr);
    return true;
}

bool RowsReader::string(std::string& value)
{
    if (Consumed(false, false, nullptr, &value))
        return true;
    Slot slot = Next();
    if (!slot.ops)
        return true;
    const size_t before = m_Quiet.Errors().size();
    ReadContext quiet(m_Quiet);
    slot.ops->Text(slot.field, value, quiet);
    if (m_Quiet.Errors().size() != before)
        Report(slot, nullptr, &value);
    return true;
}

bool RowsReader::Open(bool array)
{
    if (Consumed(true, array, nullptr, nullptr))
        return true;
    // A copy, so it stays valid when opening a frame makes m_Frames grow.
    Slot slot = Next();
    const char* expected = nullptr;
    if (slot.ops && slot.ops->Open(slot.field, array, *this, expected))
        return true;
    // An unknown key's value, or one of the wrong kind: skipped; the wrong kind is shown.
    m_Skip = 1;
    m_Expected = expected;
    if (!expected)
        return true;
    m_GotType = array ? "list" : "object";
    m_Shown = array ? "[" : "{";
    m_First.assign(1, true);
    m_AfterKey = false;
    return true;
}

bool RowsReader::Close(bool array)
{
    if (m_Done)
        return true;
    if (m_Skip)
    {
        --m_Skip;
        if (!m_Expected)
            return true;
        m_First.pop_back();
        m_AfterKey = false;
        if (m_Shown.size() <= kSHOWN)
            m_Shown += array ? ']' : '}';
        // No key or frame changed during the skip, so Path() still names the mismatched field.
        if (m_Skip == 0)
        {
            ReadContext ctx(m_Row);
            ctx.Push(Path());
            ctx.Mismatch(m_Expected, m_GotType, std::move(m_Shown));
            m_Expected = nullptr;
            m_Shown.clear();
        }
        return true;
    }
    if (m_Frames.size() == 1)
    {
        m_Done = true;  // the rows' ']'
        return true;
    }
    const bool row = m_Frames.back().kind == Frame::kKIND::Record && m_Frames.size() == 2;
    m_Frames.pop_back();
    // The whole row has been read, so the message covers mismatches in its nested records too.
    // Next() already counted the row, hence the minus 1. m_Row needs no clearing between rows, as
    // the first row with errors ends the filling.
    if (row && !m_Row.Ok())
        RowFault(m_Frames.front().index - 1, m_Row.Message());
    return true;
}

bool RowsReader::null() { return Scalar(Json(nullptr)); }
bool RowsReader::boolean(bool value) { return Scalar(Json(value)); }
bool RowsReader::number_integer(int64_t value) { return Scalar(Json(value)); }
bool RowsReader::number_unsigned(uint64_t value) { return Scalar(Json(value)); }
bool RowsReader::number_float(double value, const std::string&) { return Scalar(Json(value)); }
bool RowsReader::binary(Json::binary_t&) { return true; }  // JSON text has none
bool RowsReader::start_object(size_t) { return Open(false); }
bool RowsReader::start_array(size_t) { return Open(true); }
bool RowsReader::end_object() { return Close(false); }
bool RowsReader::end_array() { return Close(true); }

bool RowsReader::key(std::string& name)
{
    if (m_Done)
        return true;
    if (m_Skip)
    {
        if (m_Expected)
        {
            Preview(Dump(Json(name)));
            if (m_Shown.size() <= kSHOWN)
                m_Shown += ':';
            m_AfterKey = true;
        }
        return true;
    }
    // Objects outside a skip are always records: the rows' elements and record fields.
    Frame& top = m_Frames.back();
    // An unknown key leaves top.key at the earlier name, but its empty slot means that no path is
    // built for its value.
    top.pending = top.ops->Find(top.object, name, top.key, top.singles, *this);
    return true;
}

bool RowsReader::parse_error(size_t position, const std::string&, const nlohmann::detail::exception& error)
{
    m_Fault.KIND = RowsFault::kKIND::Syntax;
    m_Fault.ROW = 0;
    m_Fault.MESSAGE = ParseErrorText(m_Text, position, error.what());
    m_Done = true;
    return false;
}
}  // namespace platform::json::detail
