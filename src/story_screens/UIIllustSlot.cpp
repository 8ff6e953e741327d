/*
 * Fits a touch area to the story picture and turns each tap into at most one step of the story,
 * with StoryManager holding all the progress.
 */
#include "story_screens/UIIllustSlot.h"

#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "story/StoryManager.h"

void UIIllustSlot::Awake()
{
    UIBaseIllustSlot::Awake();
    m_BoxCollider = GetGameObject()->GetComponent<platform::ui::BoxCollider>();
    platform::ui::RegisterHandler(this, "OnTouch", [this] { OnTouch(); });
}

void UIIllustSlot::UpdateUI(VNIllustData data)
{
    UIBaseIllustSlot::UpdateUI(std::move(data));
    // The touch area covers the picture.
    if (!m_BoxCollider) return;
    // Read after the base update, so the area follows the new picture's place and size. With no
    // picture the area keeps its former shape.
    if (platform::ui::UITexture* picture = m_Texture.Get())
    {
        const platform::Vec3 at = picture->GetGameObject()->GetTransform().LocalPosition();
        m_BoxCollider->SetCenter({at.x, at.y});
        m_BoxCollider->SetSize({static_cast<float>(picture->Width()), static_cast<float>(picture->Height())});
    }
}

void UIIllustSlot::OnTouch()
{
    if (!StoryManager::HasInstance()) return;
    StoryManager* story = StoryManager::Instance();
    if (story->GetAuto() != StoryManager::kAUTO::None) return;
    // Running directions use up the tap: the first tap completes them and the next one moves on.
    if (story->IsEnableDirection())
    {
        story->StoryFinishDirection();
        return;
    }
    // A false result is taken as no further row, which ends the episode.
    if (!story->MoveToNext(story->GetCurrentIndex() + 1, false, false))
        story->FinishEpisode(StoryManager::kESCAPE::None, false);
}
