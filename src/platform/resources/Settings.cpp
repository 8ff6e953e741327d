/*
 * Keeps one JSON tree and answers typed lookups in it by dotted path. Reload rebuilds the tree
 * from the built-in file, while LoadOverride and Set change it in place, so a Reload drops what
 * both have done. The typed getters share Find and return the fallback when the key is absent or
 * holds another type; a string is not converted to a number or the reverse. Folder placeholders
 * are expanded when a string is read, so the tree and Value keep the raw text.
 */
#include "platform/resources/Settings.h"

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace platform
{
namespace
{
// Recurses only where both sides hold an object; other pairs, arrays included, are replaced whole.
// Over {"a":{"x":1,"y":2}}, the source {"a":{"y":3}} keeps x and sets y to 3, while {"a":5} drops
// the object.
void MergeInto(json::Json& target, const json::Json& source)
{
    for (auto it = source.begin(); it != source.end(); ++it)
    {
        auto existing = target.find(it.key());
        if (existing != target.end() && existing->is_object() && it->is_object())
            MergeInto(*existing, *it);
        else
            target[it.key()] = *it;
    }
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// expanded again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

std::string ExpandBuildFolders(std::string text)
{
    ReplaceAll(text, "${GAME_BINARY_DIR}", GAME_BINARY_DIR);
    ReplaceAll(text, "${GAME_SOURCE_DIR}", GAME_SOURCE_DIR);
    return text;
}

Settings& Settings::Get()
{
    static Settings settings;
    return settings;
}

Settings::Settings()
{
    Reload();
}

void Settings::Reload()
{
    m_Values = json::Json::object();
    auto text = Resources::LoadText("settings");
    if (!text)
    {
        Log::Error("Settings: the built-in settings file is missing under " + Resources::Root());
        return;
    }
    json::Json parsed;
    std::string error;
    if (!json::Parse(*text, parsed, &error) || !parsed.is_object())
    {
        Log::Error("Settings: the built-in settings file is broken: " + (error.empty() ? "not an object" : error));
        return;
    }
    m_Values = std::move(parsed);
}

bool Settings::LoadOverride(const std::string& path, std::string* error)
{
    std::string why;
    json::Json parsed;
    auto text = ReadFileText(path);
    if (!text)
        why = "cannot read the file";
    else if (!json::Parse(*text, parsed, &why))
        ;
    else if (!parsed.is_object())
        why = "not a JSON object";
    if (!why.empty())
    {
        Log::Error("Settings: override " + path + " ignored: " + why);
        if (error) *error = why;
        return false;
    }
    MergeInto(m_Values, parsed);
    Log::Info("Settings: override " + path + " applied");
    return true;
}

// Descends one object per part: "A.B" finds "A" in the root, then "B" inside it, so a key that
// itself contains a dot cannot be reached. The result points into m_Values and must not be kept
// across a Reload, LoadOverride or Set.
const json::Json* Settings::Find(std::string_view key) const
{
    const json::Json* node = &m_Values;
    size_t start = 0;
    while (true)
    {
        size_t dot = key.find('.', start);
        std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
}

bool Settings::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

std::string Settings::String(std::string_view key, std::string_view fallback) const
{
    const json::Json* v = Find(key);
    if (!v || !v->is_string()) return std::string(fallback);
    return ExpandBuildFolders(v->get<std::string>());
}

int64_t Settings::Int(std::string_view key, int64_t fallback) const
{
    const json::Json* v = Find(key);
    // Only integer-typed numbers count here; a floating-point one gives the fallback, whereas
    // Number takes both.
    if (!v || !v->is_number_integer()) return fallback;
    return v->get<int64_t>();
}

double Settings::Number(std::string_view key, double fallback) const
{
    const json::Json* v = Find(key);
    if (!v || !v->is_number()) return fallback;
    return v->get<double>();
}

bool Settings::Bool(std::string_view key, bool fallback) const
{
    const json::Json* v = Find(key);
    if (!v || !v->is_boolean()) return fallback;
    return v->get<bool>();
}

json::Json Settings::Value(std::string_view key) const
{
    const json::Json* v = Find(key);
    return v ? *v : json::Json();
}

void Settings::Set(std::string_view key, json::Json value)
{
    json::Json* node = &m_Values;
    size_t start = 0;
    while (true)
    {
        size_t dot = key.find('.', start);
        std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // A plain value in the way is overwritten: with "a" at 5, Set("a.b", 1) turns "a" into
        // {"b":1}.
        if (!node->is_object()) *node = json::Json::object();
        if (dot == std::string_view::npos)
        {
            (*node)[part] = std::move(value);
            return;
        }
        node = &(*node)[part];
        start = dot + 1;
    }
}
}  // namespace platform
