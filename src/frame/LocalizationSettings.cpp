/*
 * Works out which language the game runs in and maps label font names to font files to suit it. A
 * stored choice wins, then the device's language if it is listed, then the default entry. One
 * settings object is read from a JSON asset on first use and kept; creating it maps the fonts, and
 * changing the language maps them again because the "Default" font depends on the language.
 * FontLocalizer asks that object for a font name once, when it wakes, and then removes itself.
 */
#include "frame/LocalizationSettings.h"

#include <memory>
#include <optional>

#include "frame/PreferenceManager.h"
#include "platform/device/Device.h"
#include "platform/render/Font.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UILabel.h"

namespace
{
std::unique_ptr<LocalizationSettings>& Slot()
{
    static std::unique_ptr<LocalizationSettings> instance;
    return instance;
}

struct DeviceOverride
{
    std::string language;
    std::string culture;
};
// Empty means the real device is asked. Once set, language and culture both come from here, even
// if one of them is an empty string.
std::optional<DeviceOverride>& Override()
{
    static std::optional<DeviceOverride> value;
    return value;
}

// With English as the only entry and no unknown languages listed, CheckLanguage answers "English"
// for every input. A language already saved is still returned as it is by GetCurrentLanguage.
std::unique_ptr<LocalizationSettings> Fallback()
{
    auto s = std::make_unique<LocalizationSettings>();
    s->m_List.push_back({"English", true});
    return s;
}
}  // namespace

LocalizationSettings* LocalizationSettings::Instance()
{
    auto& slot = Slot();
    if (slot) return slot.get();
    auto text = platform::Resources::LoadText(kASSET_NAME);
    auto settings = std::make_unique<LocalizationSettings>();
    if (!text)
    {
        platform::Log::Error("LocalizationSettings: the settings asset is missing; using English");
        settings = Fallback();
    }
    else
    {
        // A read error is only logged. What was read stays in use as long as at least one language
        // is listed.
        platform::json::ReadResult r = platform::json::ReadText(*text, *settings);
        if (!r) platform::Log::Error("LocalizationSettings: " + r.Message());
        if (settings->m_List.empty())
        {
            platform::Log::Error("LocalizationSettings: no supported language listed; using English");
            // The font table is moved out first because assigning the fallback destroys the object
            // that holds it. This way the asset's fonts survive an empty language list.
            auto fonts = std::move(settings->m_FontTable);
            settings = Fallback();
            settings->m_FontTable = std::move(fonts);
        }
    }
    // Runs on the new object before it is stored, so nothing it calls may go through Instance,
    // which would find the slot still empty and load again.
    settings->ApplyFontTable();
    slot = std::move(settings);
    return slot.get();
}

// Pointers obtained earlier from Instance dangle after this. Font mappings already made stay in
// the font library.
void LocalizationSettings::Unload() { Slot().reset(); }

void LocalizationSettings::ApplyFontTable() const
{
    auto& fonts = platform::render::FontLibrary::Get();
    using platform::render::SystemFonts;
    // Mapped first on every run, so switching back to English or Japanese undoes the mapping made
    // at the end of this method. A table entry named "Default" can still replace it.
    fonts.MapFont("Default", {{SystemFonts::kDejaVuSans, 0}, {SystemFonts::kDejaVuSansBold, 0}});
    for (const auto& f : m_FontTable)
    {
        if (f.NAME.empty() || f.REGULAR.PATH.empty()) continue;
        platform::render::FontFamily family;
        family.regular = {f.REGULAR.PATH, f.REGULAR.INDEX};
        family.bold = {f.BOLD.PATH, f.BOLD.INDEX};
        fonts.MapFont(f.NAME, family);
    }
    // Labels that name no font draw in the current language's font: Korean lines then come from
    // the Korean face whole, punctuation included, instead of Latin glyphs with Hangul filled in.
    std::string language = GetCurrentLanguage();
    if (language != "English" && language != "Japanese")
    {
        // Looked up after the table loop so that it finds the family just mapped for "Font/The
        // Jamsil 3 Regular".
        platform::render::FontFamily own = fonts.Family(FontOfBoldLevel(3));
        fonts.MapFont("Default", own);
    }
}

// The saved value is returned without checking it against the lists, so it has to be checked
// before it is saved, as SetLanguage does.
std::string LocalizationSettings::GetCurrentLanguage() const
{
    std::string saved = GetSaveData();
    if (!saved.empty()) return saved;
    return CheckLanguage(DeviceLanguage());
}

std::string LocalizationSettings::CheckLanguage(const std::string& language) const
{
    if (language == "Unknown")
    {
        // For a culture such as "Hindi (India)" the first space is at index 5, which leaves
        // "Hindi" to compare with the enum names. Without a space, find returns npos and the whole
        // string is compared.
        std::string culture = CultureEnglishName();
        std::string firstWord = culture.substr(0, culture.find(' '));
        for (const auto& u : m_UnknownLanguageList)
            if (EnumName(u.m_Language) == firstWord) return firstWord;
        return GetDefaultLanguage();
    }
    for (const auto& l : m_List)
        if (l.m_Language == language) return l.m_Language;
    for (const auto& u : m_UnknownLanguageList)
        if (EnumName(u.m_Language) == language) return language;
    return GetDefaultLanguage();
}

std::string LocalizationSettings::GetDefaultLanguage() const
{
    for (const auto& l : m_List)
        if (l.m_IsDefault) return l.m_Language;
    if (!m_List.empty()) return m_List.front().m_Language;
    return "English";
}

// Asking for the language already in use saves nothing, so a language that came from the device
// keeps following the device. An unsupported name is saved as the default language. The save must
// come before the font mapping, which reads the current language back from the preference.
void LocalizationSettings::SetLanguage(const std::string& language)
{
    if (language == GetCurrentLanguage()) return;
    SaveData(CheckLanguage(language));
    ApplyFontTable();
}

std::string LocalizationSettings::GetSaveData() const
{
    return PreferenceManager::Instance()->LoadString(kPREFERENCE_KEY, "");
}

void LocalizationSettings::SaveData(const std::string& language) const
{
    PreferenceManager::Instance()->SaveString(kPREFERENCE_KEY, language);
}

// Level 3 and every value outside 1 to 6, such as an unset 0, give the Regular face.
std::string LocalizationSettings::FontOfBoldLevel(int boldLevel)
{
    switch (boldLevel)
    {
    case 1: return "Font/The Jamsil 1 Thin";
    case 2: return "Font/The Jamsil 2 Light";
    case 4: return "Font/The Jamsil 4 Medium";
    case 5: return "Font/The Jamsil 5 Bold";
    case 6: return "Font/The Jamsil 6 ExtraBold";
    default: return "Font/The Jamsil 3 Regular";
    }
}

// Japanese and English share one font name and ignore the bold level.
std::string LocalizationSettings::GetFont(int a_BoldLevel)
{
    std::string language = GetCurrentLanguage();
    if (language == "Japanese" || language == "English")
    {
        if (m_jpFont.empty()) m_jpFont = kJP_FONT;
        return m_jpFont;
    }
    m_Font = FontOfBoldLevel(a_BoldLevel);
    return m_Font;
}

std::string LocalizationSettings::DeviceLanguage()
{
    if (auto& o = Override()) return o->language;
    return platform::device::DeviceLanguage();
}

std::string LocalizationSettings::CultureEnglishName()
{
    if (auto& o = Override()) return o->culture;
    return platform::device::CultureEnglishName();
}

void LocalizationSettings::OverrideDevice(std::string language, std::string cultureEnglishName)
{
    Override() = DeviceOverride{std::move(language), std::move(cultureEnglishName)};
}

void LocalizationSettings::ClearDeviceOverride() { Override().reset(); }

void FontLocalizer::Awake()
{
    // An unset level is only a warning; the label still gets a font.
    if (m_BoldType == 0) platform::Log::Warning("[WARN!] PLEASE SET THE BOLD LEVEL!");
    if (!m_Label) m_Label = GetGameObject()->GetComponent<platform::ui::UILabel>();
    if (m_Label) m_Label->SetFontName(LocalizationSettings::Instance()->GetFont(m_BoldType));
    DisposeObject();
}

void FontLocalizer::DisposeObject()
{
    m_Label = nullptr;
    platform::GameObject::Destroy(this);
}
