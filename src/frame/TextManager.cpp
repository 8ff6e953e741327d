/*
 * Loads JSON text tables and serves their strings by id. The file loaders fetch the raw text and
 * pass it to LoadJson, which picks one language column and fills either the local or the bundle
 * map; the getters then only read those maps. The language is read at load time and the other
 * columns are dropped, so a language change shows only after the tables are loaded again with
 * isClear set. TextInitializer reads the maps once, on Awake, so the table it names has to be
 * loaded before that.
 */
#include "frame/TextManager.h"

#include <random>

#include "frame/Bundle.h"
#include "frame/LocalizationSettings.h"
#include "frame/ResourceManager.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UILabel.h"

namespace
{
// The row fields read besides the language column.
struct StringRow
{
    int INDEX = 0;
    GAME_RECORD(INDEX)
};

std::string Lookup(const std::unordered_map<int, std::string>& table, int id)
{
    auto it = table.find(id);
    return it == table.end() ? std::string() : it->second;
}

// Both ends are included and may come in either order, since uniform_int_distribution requires min
// <= max. The engine is seeded once and shared by later calls.
int RandomBetween(int min, int max)
{
    static std::mt19937 engine{std::random_device{}()};
    if (min > max) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(engine);
}
}  // namespace

void TextManager::LoadLocalTextFile(const std::string& path, bool isClear)
{
    auto text = ResourceManager::Instance()->LoadResourceJson(path);
    if (!text)
    {
        platform::Log::Error("TextManager: the local text table " + path + " is missing");
        // A failed load still honours isClear, so texts of the earlier table do not linger under
        // their old ids.
        if (isClear) m_DicLocalText.clear();
        return;
    }
    LoadJson(*text, true, isClear);
}

void TextManager::LoadBundleTextFile(const Enum& bundle, const std::string& path, const std::string& extension,
                                     bool isClear)
{
    LoadBundleTextFile(bundle.Name(), path, extension, isClear);
}

void TextManager::LoadBundleTextFile(const std::string& bundle, const std::string& path, const std::string& extension,
                                     bool isClear)
{
    auto text = ResourceManager::Instance()->LoadBundleText(bundle, path, extension);
    if (!text)
    {
        platform::Log::Error("TextManager: the text table " + path + extension + " is missing from bundle " +
                             ToLowerInvariant(bundle));
        if (isClear) m_DicBundleText.clear();
        return;
    }
    LoadJson(*text, false, isClear);
}

void TextManager::LoadBundleTextFile(const std::string& json) { LoadJson(json, false, true); }

void TextManager::LoadJson(std::string_view json, bool isLocal, bool isClear)
{
    auto& table = isLocal ? m_DicLocalText : m_DicBundleText;
    // Cleared before parsing, so with isClear set a malformed document leaves the table empty
    // rather than keeping the old texts.
    if (isClear) table.clear();
    // Column names are matched in upper case, so a current language of "en" reads the "EN" member
    // of SCRIPT.
    const std::string language = ToUpperInvariant(LocalizationSettings::Instance()->GetCurrentLanguage());

    platform::json::Json rows;
    std::string error;
    if (!platform::json::Parse(json, rows, &error))
    {
        platform::Log::Error("TextManager: text table is not JSON: " + error);
        return;
    }
    if (!rows.is_array())
    {
        platform::Log::Error("TextManager: text table is not an array");
        return;
    }
    int skipped = 0;
    for (const auto& row : rows)
    {
        if (!row.is_object()) { ++skipped; continue; }
        auto script = row.find("SCRIPT");
        if (script == row.end() || !script->is_object()) { ++skipped; continue; }
        StringRow fields;
        // The explicit contains test keeps a row without INDEX from being filed under the field's
        // default of 0.
        if (!row.contains("INDEX") || !platform::json::Read(row, fields)) { ++skipped; continue; }
        std::string text;
        // A missing or null language column is not malformed: the row is stored with an empty text
        // and still claims its id. A value of another type, such as a number, skips the row.
        if (auto it = script->find(language); it != script->end())
        {
            if (it->is_string())
                text = it->get<std::string>();
            else if (!it->is_null()) { ++skipped; continue; }
        }
        // With isClear false this also covers rows of earlier loads: if id 5 is already "A", a
        // later file's "B" for 5 is ignored, so a further file can add ids but not replace them.
        table.emplace(fields.INDEX, std::move(text));  // an id already present keeps its first text
    }
    if (skipped > 0) platform::Log::Warning("TextManager: skipped " + std::to_string(skipped) + " malformed rows");
}

std::string TextManager::GetLocalText(int id) const { return Lookup(m_DicLocalText, id); }
std::string TextManager::GetBundleText(int id) const { return Lookup(m_DicBundleText, id); }
// The draw is over ids, not over existing rows, so a gap in the range can yield an empty text.
std::string TextManager::GetRandomLocalText(int min, int max) const { return GetLocalText(RandomBetween(min, max)); }
std::string TextManager::GetRandomBundleText(int min, int max) const { return GetBundleText(RandomBetween(min, max)); }

std::string TextManager::FormatText(std::string_view text, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == '{')
        {
            size_t close = text.find('}', i + 1);
            // Accepts one to three characters between the braces, which skips "{}" and keeps n at
            // 999 or less.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4)
            {
                size_t n = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k)
                {
                    if (text[k] < '0' || text[k] > '9') { digits = false; break; }
                    n = n * 10 + static_cast<size_t>(text[k] - '0');
                }
                if (digits && n < args.size())
                {
                    // The argument goes straight to the output and i jumps past the brace, so it
                    // is not read again: "{0} x{1}" with "{1}" and "5" gives "{1} x5".
                    out += args[n];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached for ordinary characters and for a brace that names no argument; only one
        // character is copied, so a placeholder nested later, as in "{{0}", is still found.
        out += text[i++];
    }
    return out;
}

void TextManager::DisposeObject()
{
    m_DicLocalText.clear();
    m_DicBundleText.clear();
    SingletonGameObject<TextManager>::DisposeObject();
}

void TextInitializer::Awake()
{
    if (m_Label)
    {
        if (m_Type == kTYPE::Bundle)
            m_Label->SetText(TextManager::Instance()->GetBundleText(m_TextCode));
        else if (m_Type == kTYPE::Local)
            m_Label->SetText(TextManager::Instance()->GetLocalText(m_TextCode));
    }
    // Runs even without a label, so the object goes away after its single use.
    DisposeObject();
}

void TextInitializer::DisposeObject()
{
    // Only the pointer is dropped; the label itself stays alive with the text it was given.
    m_Label = nullptr;
    platform::GameObject::Destroy(this);
}
