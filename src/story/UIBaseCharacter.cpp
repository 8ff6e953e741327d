#include "story/UIBaseCharacter.h"

void UIBaseCharacter::UpdateUI(std::vector<VNCharacterData> data, int nameCode, std::function<void()> endCallback)
{
    (void)nameCode;
    UpdateEndCallback(std::move(endCallback));
    if (data.empty() || data.front().CODE == 0) return PlayNothing(true);
    const VNCharacterData& c = data.front();
    PlayShown("char_" + std::to_string(c.CODE), c.EFFECT != VNCharacterData::kEFFECT::None, c.DURATION, false);
}
