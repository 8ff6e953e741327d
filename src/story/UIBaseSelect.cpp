/*
 * Lays out the choices of a choice point with pooled buttons. UpdateUI takes one slot per choice
 * from the pool Initialization created, and keeps it in m_List; Hide and DisposeObject give that
 * list up for disposal, which sends each slot back through its own DisposeObject.
 */
#include "story/UIBaseSelect.h"

#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/ui/UITemplate.h"

void UIBaseSelectSlot::DisposeObject()
{
    m_Data.reset();
    PoolManager::Instance()->Push<UIBaseSelectSlot>(this);
}

void UIBaseSelect::DisposeObject()
{
    DisposeSelectUI();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseSelect::Hide()
{
    DisposeSelectUI();
    UIBaseVNLayer::Hide();
}

void UIBaseSelect::Initialization()
{
    UIBaseVNLayer::Initialization();
    if (m_SelectPrefab.empty())
        if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
            m_SelectPrefab = values->GetString("m_SelectPrefab");
    PoolManager::Instance()->Create<UIBaseSelectSlot>(m_SelectPrefab, 3);
}

void UIBaseSelect::UpdateUI(std::vector<VNSelectData> list, float timeLimit)
{
    // This class does not turn the flag off itself, but IsEnableDirection reads false once the
    // layer's object is inactive.
    SetEnableDirection(true);
    for (size_t i = 0; i < list.size(); ++i)
    {
        auto* slot = PoolManager::Instance()->Pop<UIBaseSelectSlot>(&GetTransform());
        if (!slot) continue;
        slot->Show();
        slot->UpdateUI(list[i]);
        // The third choice, i = 2, lands at x = 230 and y = -260. A failed Pop leaves its step
        // empty, as i still advances.
        float x = kSTART_POSITION_X + kCELL_WIDTH * static_cast<float>(i);
        float y = kSTART_POSITION_Y - kCELL_HEIGHT * static_cast<float>(i);
        slot->GetTransform().SetLocalPosition({x, y, 0});
        m_List.emplace_back(slot);
    }
    ShowTimeLimit(timeLimit);
    Show();
}

void UIBaseSelect::DisposeSelectUI()
{
    GameManager::Instance()->DisposeObjectList(m_List);
}
