#pragma once
// The game's door to the device's preference store: texts and integers by key (a text, or the
// name of an enumeration value), texts with an optional Base64 encoding, and whole records as
// JSON under their type name.
//
// Keys of the game: "user" (the player's record), "SettingData" (the settings record),
// "Kestrune_Localization" (the chosen language), "StartTime" (first launch, written once).
#include <string>
#include <string_view>
#include <typeinfo>

#include "frame/EncryptManager.h"
#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/json/Record.h"

class PreferenceManager : public SingletonObject<PreferenceManager>
{
public:
    using kTYPE = EncryptManager::kTYPE;

    void SaveString(std::string_view key, std::string_view value);
    void SaveString(const Enum& key, std::string_view value) { SaveString(KeyOf(key), value); }
    std::string LoadString(std::string_view key, std::string_view defaultValue);
    std::string LoadString(const Enum& key, std::string_view defaultValue) { return LoadString(KeyOf(key), defaultValue); }

    void SaveInt(std::string_view key, int value);
    void SaveInt(const Enum& key, int value) { SaveInt(KeyOf(key), value); }
    int LoadInt(std::string_view key, int defaultValue);
    int LoadInt(const Enum& key, int defaultValue) { return LoadInt(KeyOf(key), defaultValue); }

    bool HasKey(std::string_view key);
    bool HasKey(const Enum& key) { return HasKey(KeyOf(key)); }
    template <class T>
    bool HasKey()
    {
        return HasKey(RecordKey<T>());
    }
    void DeleteKey(std::string_view key);
    void DeleteKey(const Enum& key) { DeleteKey(KeyOf(key)); }

    // Stores `json`, Base64-encoded when asked.
    void Save(std::string_view key, std::string_view json, kTYPE encryptType);
    void Save(const Enum& key, std::string_view json, kTYPE encryptType) { Save(KeyOf(key), json, encryptType); }
    // The stored text (decoded when asked), or "{}" when the key is absent or empty. A stored
    // text that is not Base64 when Base64 is asked for is logged and also gives "{}".
    std::string Load(std::string_view key, kTYPE encryptType);
    std::string Load(const Enum& key, kTYPE encryptType) { return Load(KeyOf(key), encryptType); }

    template <platform::json::Record T>
    void Save(const T& record, kTYPE encryptType)
    {
        Save(RecordKey<T>(), platform::json::WriteText(record), encryptType);
    }
    // A fresh T when nothing is stored. A stored text that cannot be read (bad Base64, not a
    // JSON object) is logged and gives a fresh T; the stored text is left as it is.
    template <platform::json::Record T>
    T Load(kTYPE encryptType)
    {
        T record{};
        std::string text;
        if (!LoadRecordText(RecordKey<T>(), encryptType, text)) return record;
        platform::json::Json j;
        std::string error;
        if (!platform::json::Parse(text, j, &error) || !j.is_object())
        {
            ReportCorrupt(RecordKey<T>(), error.empty() ? "not a JSON object" : error);
            return T{};
        }
        platform::json::ReadResult r = platform::json::Read(j, record);
        if (!r) ReportFieldErrors(RecordKey<T>(), r.Message());
        return record;
    }

    // The key of a record type: its name without namespace ("SettingData").
    template <class T>
    static std::string RecordKey()
    {
        return StripNamespace(typeid(T));
    }

private:
    static std::string KeyOf(const Enum& key) { return key.Name(); }
    static std::string StripNamespace(const std::type_info& type);
    // False when nothing usable is stored; otherwise the (decoded) text.
    bool LoadRecordText(const std::string& key, kTYPE encryptType, std::string& text);
    static void ReportCorrupt(const std::string& key, const std::string& why);
    static void ReportFieldErrors(const std::string& key, const std::string& why);
};
