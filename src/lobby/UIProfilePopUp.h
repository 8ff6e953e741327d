#pragma once
// The notebook's dossier of one main character per page (pages 1 to 4 are the character codes 2
// to 5): the text lines of the page, the memo picture in the player's language and the favour gauge.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIProfilePopUp : public SLayer
{
public:
    struct PageTexts
    {
        int name, age, birth, height, organization, characteristic, specialRemarks, majorEvent, crimeRecord;
    };
    // The text ids of a page; none for a page that has no character.
    static std::optional<PageTexts> TextsOf(int page);
    // "Img_Note_Memo0{page}_{country code}".
    static std::string MemoSpriteName(int page, const std::string& countryCode);
    // Favour as a share of the maximum (0 without a maximum) and its whole percent, truncated.
    static float FavorFill(int favor, int maxFavor);
    static int FavorPercent(int favor, int maxFavor);

    void UpdateProfile(int page);
    void ProfileCharacterClick(platform::GameObject* button);

    platform::Handle<platform::ui::UISprite> m_Message_Sprite, m_FavorFill;
    platform::Handle<platform::ui::UILabel> m_Name_Label, m_Age_Label, m_Birth_Label, m_Height_Label, m_Organization_Label,
        m_MajorEvent_Label, m_Characteristic_Label, m_SpecialRemarks_Label, m_CrimeRecord_Label, m_FavorPercent;
    std::vector<platform::Handle<platform::GameObject>> m_ActiveObjs;
    platform::Handle<platform::GameObject> m_MaxFavor;
    int Page() const { return m_Page; }

protected:
    void Awake() override;

private:
    int m_Page = 0;
};
