/*
 * Forwards a character update to the base layer, then notifies UIScript if character 6 was in it.
 */
#include "story_screens/UICharacter.h"

#include "frame/GameManager.h"
#include "story_screens/UIScript.h"

void UICharacter::UpdateUI(std::vector<VNCharacterData> data, int nameCode, std::function<void()> endCallback)
{
    // Checked first, because the call below moves data away.
    bool char6 = false;
    for (const VNCharacterData& c : data) char6 = char6 || c.CODE == 6;
    UIBaseCharacter::UpdateUI(std::move(data), nameCode, std::move(endCallback));
    if (char6) GameManager::Instance()->Notify<UIScript>(UIScript::kNOTIFY::UpdateChar6Position);
}
