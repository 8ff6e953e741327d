/*
 * Shows which story file is running, the row's choice type and the position within the file as
 * text and a gauge. Each update reads the current episode from StoryManager, refreshes the widgets
 * and completes at once. Template parts that are absent stay null and are skipped.
 */
#include "story_screens/UIDebug.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story/StoryManager.h"

void UIDebug::Initialization()
{
    UIBaseVNDebug::Initialization();
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
    platform::GameObject* root = GetGameObject();
    if (auto* go = platform::ui::FindOptional(root, "m_Label")) m_Label = go->GetComponent<platform::ui::UILabel>();
    m_Root = platform::ui::FindOptional(root, "m_Root");
    if (auto* go = platform::ui::FindOptional(root, "m_SpriteOfGauge"))
        m_SpriteOfGauge = go->GetComponent<platform::ui::UISprite>();
}

void UIDebug::FinishDirection() { SetEnableDirection(false); }

std::string UIDebug::Text(const std::string& file, int selectType, int index, int length)
{
    return "FILE : " + file + "\nSELECT TYPE : " + std::to_string(selectType) + "\n" + std::to_string(index) + "/" +
           std::to_string(length);
}

void UIDebug::UpdateUI(VNStoryData row, int length, std::function<void()> endCallback)
{
    // Without a StoryManager the overlay still draws, with an empty file name and index 0.
    StoryManager* story = StoryManager::HasInstance() ? StoryManager::Instance() : nullptr;
    const DirectionData* episode = story ? story->GetCurrentDirectionData() : nullptr;
    const int index = story ? story->GetCurrentIndex() : 0;
    if (m_Label) m_Label->SetText(Text(episode ? episode->DIRECTION_FILE : "", row.SCRIPT.SELECT_TYPE, index, length));
    // Row 3 of 20 fills 0.15 of the gauge and reads 3/20 in the label.
    if (m_SpriteOfGauge) m_SpriteOfGauge->SetFillAmount(GaugeFill(index, length));
    if (m_Root) m_Root->SetActive(true);
    Show();
    // Nothing here is animated, so the direction ends and the callback runs within the same call.
    FinishDirection();
    if (endCallback) endCallback();
}
