/*
 * Reads and writes the device's preference store by key, with optional Base64 around texts, and
 * keeps no copy of its own. Both forms of Load go through LoadRecordText, which fetches, decodes
 * and decides whether a text is usable. Nothing stored marks the encoding, so a key must be read
 * with the same type it was saved with.
 */
#include "frame/PreferenceManager.h"

#include <limits>

#include "frame/Singleton.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Log.h"

namespace
{
platform::PreferenceStore& Store() { return platform::PreferenceStore::Get(); }
}  // namespace

void PreferenceManager::SaveString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

std::string PreferenceManager::LoadString(std::string_view key, std::string_view defaultValue)
{
    if (!Store().HasKey(key)) return std::string(defaultValue);
    return Store().GetString(key, defaultValue);
}

void PreferenceManager::SaveInt(std::string_view key, int value) { Store().SetInt(key, value); }

int PreferenceManager::LoadInt(std::string_view key, int defaultValue)
{
    // The store hands back 64 bits. A value such as 3000000000 does not fit an int, so the default
    // is returned instead of a wrapped number.
    int64_t v = Store().GetInt(key, defaultValue);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

bool PreferenceManager::HasKey(std::string_view key) { return Store().HasKey(key); }

void PreferenceManager::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void PreferenceManager::Save(std::string_view key, std::string_view json, kTYPE encryptType)
{
    if (encryptType == kTYPE::Base64)
        Store().SetString(key, EncryptManager::Instance()->EncryptBase64(json));
    else
        Store().SetString(key, json);
}

std::string PreferenceManager::Load(std::string_view key, kTYPE encryptType)
{
    std::string text;
    if (!LoadRecordText(std::string(key), encryptType, text)) return "{}";
    return text;
}

bool PreferenceManager::LoadRecordText(const std::string& key, kTYPE encryptType, std::string& text)
{
    // An absent key and a stored empty text look the same here and fail quietly; a text that does
    // not decode is also logged.
    text = Store().GetString(key, "");
    if (text.empty()) return false;
    if (encryptType != kTYPE::Base64) return true;
    auto decoded = EncryptManager::Instance()->TryDecryptBase64(text);
    if (!decoded)
    {
        ReportCorrupt(key, "not Base64");
        return false;
    }
    text = std::move(*decoded);
    return true;
}

void PreferenceManager::ReportCorrupt(const std::string& key, const std::string& why)
{
    platform::Log::Error("Preference \"" + key + "\" cannot be read (" + why + "); using a fresh record");
}

void PreferenceManager::ReportFieldErrors(const std::string& key, const std::string& why)
{
    platform::Log::Warning("Preference \"" + key + "\": " + why);
}

std::string PreferenceManager::StripNamespace(const std::type_info& type)
{
    // "a::SettingData" gives "SettingData", and "a::Box<b::Item>" gives "Box<b::Item>". The result
    // is a storage key: renaming a record type orphans its saved text, and equal names in two
    // namespaces share one entry.
    std::string name = frame_detail::TypeName(type);
    // Template arguments may hold "::" themselves; only the part before them counts.
    size_t cut = name.find('<');
    size_t pos = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
    return pos == std::string::npos ? name : name.substr(pos + 2);
}
