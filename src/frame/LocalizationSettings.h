#pragma once
// The game's current language and the label font for it. The language is the player's saved
// choice, else the device's language when the game supports it, else the default language.
// The settings asset "LocalizationSettings" of the built-in resources lists the supported
// languages and maps the font names to font files.
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/json/Record.h"

namespace platform::ui
{
class UILabel;
}

// Languages the device's language list cannot name; matched against the culture's English name.
GAME_ENUM(kLANGUAGE, Albanian, Amharic, Armenian, Assamese, Azerbaijani, Bangla, Bosnian, Croatian, Filipino,
          Galician, Hausa, Hawaiian, Hindi, Irish, Kalaallisut, Kazakh, Khmer, Kyrgyz, Macedonian, Malay, Mongolian,
          Nepali, Oromo, Pashto, Persian, Romansh, Serbian, Sinhala, Somali, Tibetan, Tigrinya, Turkmen, Urdu, Uzbek,
          Welsh, Yoruba)

struct LocalizationData
{
    std::string m_Language;  // a device language name ("Korean", "English", ...)
    bool m_IsDefault = false;
    GAME_RECORD(m_Language, m_IsDefault)
};

struct UnknownLanguageData
{
    kLANGUAGE m_Language = kLANGUAGE::Albanian;
    GAME_RECORD(m_Language)
};

// A font name of the game and the font file (a face of a collection) behind it.
struct FontFileData
{
    std::string PATH;
    int INDEX = 0;
    GAME_RECORD(PATH, INDEX)
};
struct FontMapData
{
    std::string NAME;
    FontFileData REGULAR;
    FontFileData BOLD;  // empty PATH: the regular face drawn bold
    GAME_RECORD(NAME, REGULAR, BOLD)
};

class LocalizationSettings
{
public:
    static constexpr const char* kASSET_PATH = "Resources";
    static constexpr const char* kASSET_NAME = "LocalizationSettings";
    static constexpr const char* kPREFERENCE_KEY = "Kestrune_Localization";
    static constexpr const char* kJP_FONT = "Font/IBMPlexSansJP";

    std::vector<LocalizationData> m_List;
    std::vector<UnknownLanguageData> m_UnknownLanguageList;
    std::string m_Language;
    std::vector<FontMapData> m_FontTable;
    GAME_RECORD(m_List, m_UnknownLanguageList, m_Language, m_FontTable)

    std::string m_jpFont;  // loaded once
    std::string m_Font;    // the last font loaded for another language

    // Loaded on first use and kept. A missing or broken asset is logged and replaced by English
    // alone as the default, so the game still has a language.
    static LocalizationSettings* Instance();
    // Tests: read the asset again on the next Instance.
    static void Unload();

    std::string GetCurrentLanguage() const;
    std::string CheckLanguage(const std::string& language) const;
    // The first entry marked default; the first entry when none is marked; "English" without any.
    std::string GetDefaultLanguage() const;
    void SetLanguage(const std::string& language);
    bool IsCurrentLanguage(const std::string& language) const { return language == GetCurrentLanguage(); }
    std::string GetSaveData() const;
    void SaveData(const std::string& language) const;
    const std::vector<LocalizationData>& GetLanguageDataList() const { return m_List; }
    const std::vector<UnknownLanguageData>& GetUnknownLanguageDataList() const { return m_UnknownLanguageList; }

    // The label font name for the current language and bold level 1 to 6.
    std::string GetFont(int a_BoldLevel);
    static std::string FontOfBoldLevel(int boldLevel);

    // The device's language and culture (the device layer; tests may override both).
    static std::string DeviceLanguage();
    static std::string CultureEnglishName();
    static void OverrideDevice(std::string language, std::string cultureEnglishName);
    static void ClearDeviceOverride();

private:
    void ApplyFontTable() const;
};

// Gives a label the font of the current language when its object is created, then goes away.
class FontLocalizer : public SObject
{
public:
    FontLocalizer() = default;
    FontLocalizer(platform::ui::UILabel* label, int boldType) : m_Label(label), m_BoldType(boldType) {}
    void DisposeObject() override;

    platform::ui::UILabel* m_Label = nullptr;
    int m_BoldType = 0;

protected:
    void Awake() override;
};
