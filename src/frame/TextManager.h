#pragma once
// Player-facing texts by integer id, in the current language: the local table shipped in the
// built-in resources ("Scripts/STRING_LOCAL", loaded at start-up) and the downloaded table
// ("Scripts/STRING_SERVER" in the Scripts bundle, loaded after the download).
//
// Texts are data, never format strings: fill their "{0}", "{1}" placeholders with FormatText.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/Enum.h"
#include "frame/SObject.h"
#include "frame/Singleton.h"

namespace platform::ui
{
class UILabel;
}

class TextManager : public SingletonGameObject<TextManager>
{
public:
    std::unordered_map<int, std::string> m_DicLocalText;
    std::unordered_map<int, std::string> m_DicBundleText;

    void LoadLocalTextFile(const std::string& path, bool isClear);
    void LoadBundleTextFile(const Enum& bundle, const std::string& path, const std::string& extension, bool isClear);
    void LoadBundleTextFile(const std::string& bundle, const std::string& path, const std::string& extension,
                            bool isClear);
    // Empties the downloaded table and fills it from `json`.
    void LoadBundleTextFile(const std::string& json);
    // Rows of `json` in the current language into the local or the downloaded table; the first
    // row of an id wins.
    void LoadJson(std::string_view json, bool isLocal, bool isClear);

    // "" for an id not in the table.
    std::string GetLocalText(int id) const;
    std::string GetBundleText(int id) const;
    std::string GetRandomLocalText(int min, int max) const;
    std::string GetRandomBundleText(int min, int max) const;

    // Replaces "{0}", "{1}", ... by the arguments, literally: an argument is never scanned for
    // placeholders, and braces that name no argument stay as they are.
    static std::string FormatText(std::string_view text, const std::vector<std::string>& args);

    void DisposeObject() override;
};

// Fills a label from a text table when its object is created, then goes away.
class TextInitializer : public SObject
{
public:
    GAME_NESTED_ENUM(kTYPE, Local = 0, Bundle = 1)

    TextInitializer() = default;
    TextInitializer(platform::ui::UILabel* label, int textCode, kTYPE type)
        : m_Label(label), m_TextCode(textCode), m_Type(type)
    {
    }
    void DisposeObject() override;

    platform::ui::UILabel* m_Label = nullptr;
    int m_TextCode = 0;
    kTYPE m_Type = kTYPE::Bundle;

protected:
    void Awake() override;
};
