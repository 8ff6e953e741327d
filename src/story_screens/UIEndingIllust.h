#pragma once
// The illustration shown after an ending; its confirm fades back to the title screen for the
// next playthrough.
#include <string>

#include "data/TableData.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UITexture;
}

class UIEndingIllust : public SLayer
{
public:
    std::string m_StoryName;

    void Initialization() override;
    void UpdateEndingIllust(const CharacterData& data);
    void OnTouchConfirm();

    int CharacterCode() const { return m_CharIdx; }
    const std::string& ImageName() const { return m_ImageName; }

private:
    platform::ui::UITexture* m_Texture = nullptr;
    int m_CharIdx = 0;
    bool m_Confirmed = false;
    std::string m_ImageName;
};
