/*
 * Keeps the illustration layer's pooled slots in step with the story: UpdateUI hands each picture
 * entry to a slot, then the Watch task polls the slots once a frame until none is busy and runs
 * the end callback. FinishDirection is the other way out, for a tap, and stops Watch first. Still
 * pictures stay on screen after their row, while a finished video clears the whole layer through
 * CheckVideo.
 */
#include "story/UIBaseIllust.h"

#include "data/MemoryManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UITemplate.h"
#include "story_screens/StoryScreens.h"


void UIBaseIllust::Initialization()
{
    UIBaseVNLayer::Initialization();
    if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
        m_PathOfIllustPrefab = values->GetString("m_PathOfIllustPrefab", m_PathOfIllustPrefab);
    PoolManager::Instance()->Create<UIBaseIllustSlot>(m_PathOfIllustPrefab, 1);
}

bool UIBaseIllust::AnyVideo() const
{
    for (const auto& s : m_List)
        if (s && s->IsVideo()) return true;
    return false;
}

// The list is swapped out first, so m_List is already empty while the slots go back to the pool.
void UIBaseIllust::DisposeObject()
{
    std::vector<platform::Handle<UIBaseIllustSlot>> list;
    list.swap(m_List);
    for (auto& s : list)
        if (UIBaseIllustSlot* slot = s.Get()) slot->DisposeObject();
}

void UIBaseIllust::CheckVideo()
{
    if (!AnyVideo()) return;
    DisposeObject();
    Hide();
}

// An empty list clears the layer and runs the callback at once, without starting Watch.
void UIBaseIllust::UpdateUI(std::vector<VNIllustData> list, std::function<void()> endCallback, int typeIdx)
{
    UpdateEndCallback(std::move(endCallback));
    if (list.empty())
    {
        Hide();
        DisposeObject();
        ExecuteEndCallback();
        if (typeIdx == 0) GameManager::Instance()->Notify<UIStoryOption>(UIStoryOption::kNOTIFY::ShowShadow);
        return;
    }
    SetEnableDirection(true);
    Show();
    MemoryManager::Instance()->CheckMemory(MemoryManager::MemoryType::Illust, list.front().IMAGE_NAME);
    GameManager::Instance()->Notify<UIStoryOption>(UIStoryOption::kNOTIFY::HideShadow);
    for (const VNIllustData& entry : list)
    {
        UIBaseIllustSlot* slot = nullptr;
        // A picture already on the layer keeps its slot, so two entries with one name share a slot
        // and the later one restarts it.
        for (auto& s : m_List)
            if (s && s->IsSame(entry.IMAGE_NAME)) slot = s.Get();
        if (!slot)
        {
            slot = PoolManager::Instance()->Pop<UIBaseIllustSlot>(&GetTransform());
            if (!slot)
            {
                platform::Log::Error("no illustration slot for " + entry.IMAGE_NAME);
                continue;
            }
            // Older slots are only deactivated, before the new one joins the list; they stay
            // findable by name.
            for (auto& s : m_List)
                if (s) s->GetGameObject()->SetActive(false);
            m_List.emplace_back(slot);
        }
        slot->UpdateUI(entry);
    }
    StartVNCoroutine(Watch());
}

platform::Task UIBaseIllust::Watch()
{
    for (;;)
    {
        int busy = 0;
        for (auto& s : m_List)
            if (s && s->IsProgress()) ++busy;
        if (busy == 0) break;
        co_await platform::NextFrame{};
    }
    // The callback is taken first: hiding the layer for a finished video stops this task.
    SetEnableDirection(false);
    m_Coroutine = {};
    std::function<void()> callback = std::move(m_EndCallback);
    // Cleared explicitly because a moved-from std::function has an unspecified value. It must
    // happen before the call, which may set the next callback.
    m_EndCallback = nullptr;
    CheckVideo();
    if (callback) callback();
}

void UIBaseIllust::FinishDirection()
{
    // A playing video cannot be tapped away; its end releases the layer.
    if (!m_IsEnableDirection || AnyVideo()) return;
    // Watch has to stop before the slots finish, or it could run the end callback as well.
    StopVNCoroutine();
    for (auto& s : m_List)
        if (UIBaseIllustSlot* slot = s.Get()) slot->FinishDirection();
    CheckVideo();
    SetEnableDirection(false);
    ExecuteEndCallback();
}
