#pragma once
// The compact text of a record written again and again with few of its fields changed (the
// player record, saved after every request). Each top-level field keeps its text beside a copy
// of its value and is written again only when the value changed; the whole text stays in room
// kept between calls, where a field whose text and place did not change is not even copied.
// The bytes are those of WriteText (a value equal to the one before keeps its text, so a zero
// that changed only its sign would keep the old sign).
#include <concepts>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/Record.h"

namespace platform::json
{
template <Record T>
class RecordTextCache
{
public:
    // The text of `record`, valid until the next call.
    std::string_view Write(const T& record)
    {
        size_t index = 0;
        size_t total = 1;  // '{'
        T::VisitRecordFields(record, [&](const char* name, const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if (m_Pieces.size() <= index) m_Pieces.push_back(std::make_unique<Piece<Field>>());
            // The fields of a record come in one fixed order, so a place always holds one type.
            auto& piece = static_cast<Piece<Field>&>(*m_Pieces[index]);
            bool same = piece.written;
            if constexpr (std::equality_comparable<Field>)
                same = same && piece.value == field;
            else
                same = false;
            if (!same)
            {
                piece.text.clear();
                detail::TextOut out(piece.text);
                out.Put('"');
                out.Put(name, std::char_traits<char>::length(name));
                out.Put("\":", 2);
                detail::AppendValue(out, field);
                out.Finish();
                if constexpr (std::equality_comparable<Field>) piece.value = field;
                piece.written = true;
                piece.changed = true;
            }
            total += piece.text.size() + 1;  // ',' or '}'
            ++index;
        });
        if (index == 0) return "{}";
        if (m_Text.size() < total) m_Text.resize(std::max(total, m_Text.size() * 2));
        char* const text = m_Text.data();
        text[0] = '{';
        size_t at = 1;
        for (size_t i = 0; i < index; ++i)
        {
            PieceBase& piece = *m_Pieces[i];
            const size_t size = piece.text.size();
            // Unchanged bytes at an unchanged place are already there.
            if (piece.changed || piece.at != at || !m_Placed) std::memcpy(text + at, piece.text.data(), size);
            piece.changed = false;
            piece.at = at;
            at += size;
            text[at++] = i + 1 == index ? '}' : ',';
        }
        m_Placed = true;
        return {text, at};
    }

private:
    struct PieceBase
    {
        virtual ~PieceBase() = default;
        std::string text;  // "NAME":value
        size_t at = 0;     // where it stands in the last whole text
        bool written = false;
        bool changed = false;
    };
    template <class Field>
    struct Piece : PieceBase
    {
        Field value{};
    };

    std::vector<std::unique_ptr<PieceBase>> m_Pieces;
    std::string m_Text;
    bool m_Placed = false;
};
}  // namespace platform::json
