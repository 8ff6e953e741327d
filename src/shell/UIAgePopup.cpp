/*
 * Shows one pooled slot per age and reports the touched one. UpdateUI hands every slot its own
 * copy of the callback; a touch runs it with the slot's age and then closes the picker, whose
 * disposal sends the slots back to the pool.
 */
#include "shell/UIAgePopup.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"

void UIAgeSlot::Awake()
{
    m_LabelOfAge = platform::ui::FindWidget<platform::ui::UILabel>(GetGameObject(), "Label");
    platform::ui::RegisterHandler(this, "OnTouchSlot", [this] { OnTouchSlot(); });
}

void UIAgeSlot::UpdateUI(int age, std::function<void(int)> callback)
{
    m_Age = age;
    m_Callback = std::move(callback);
    if (m_LabelOfAge) m_LabelOfAge->SetText(std::to_string(age));
    Show();
}

void UIAgeSlot::OnTouchSlot()
{
    // The callback may end the picker (and this slot's list); keep what it needs first.
    auto callback = m_Callback;
    const int age = m_Age;
    if (callback) callback(age);
    // The callback may already have closed the picker, so it is popped only if it is still there.
    if (GameManager::Instance()->HasKey<UIAgePopup>()) GameManager::Instance()->Pop<UIAgePopup>();
}

void UIAgeSlot::DisposeObject()
{
    // Dropped before the slot goes back, so a pooled slot does not keep alive whatever the
    // callback captured.
    m_Callback = nullptr;
    m_Age = 0;
    PoolManager::Instance()->Push<UIAgeSlot>(this);
}

void UIAgePopup::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    if (auto* s = FindOptional(go, "Scroll")) m_ScrollViewOfAge = s->GetComponent<UIScrollView>();
    if (auto* g = FindOptional(go, "Scroll/Grid")) m_GridOfAge = g->GetComponent<UIGrid>();
    PoolManager::Instance()->Create<UIAgeSlot>(Constants::kPREFAB_UI_POPUP_AGE_SLOT, 1);
    platform::ui::RegisterHandler(this, "OnEscapeEvent", [this] { OnEscapeEvent(); });
}

void UIAgePopup::UpdateUI(std::function<void(int)> callback, int age)
{
    platform::Transform* parent = m_GridOfAge ? &m_GridOfAge->GetTransform() : &GetTransform();
    for (int a = kMIN_AGE; a <= kMAX_AGE; ++a)
    {
        UIAgeSlot* slot = PoolManager::Instance()->Pop<UIAgeSlot>(parent);
        // If the pool runs out, the picker opens with the ages it has so far.
        if (!slot) break;
        slot->UpdateUI(a, callback);
        m_ListOfAgeSlot.push_back(slot);
    }
    if (m_GridOfAge) m_GridOfAge->Reposition();
    if (m_ScrollViewOfAge)
    {
        m_ScrollViewOfAge->ResetPosition();
        // Must follow the reset, which would otherwise undo it. Age 20 gives 0.19, and 0, meaning
        // no age chosen, gives 0.13.
        m_ScrollViewOfAge->SetDragAmount(0, ScrollAmountFor(age));
    }
}

void UIAgePopup::OnEscapeEvent()
{
    shell::PlayBundleSfx(kSFX::CANCEL);
    // Closes without running the callback, so the caller's age stays as it was.
    GameManager::Instance()->Pop<UIAgePopup>();
}

void UIAgePopup::DisposeObject()
{
    // The list is emptied before the slots are returned, so the picker holds no pointer to a slot
    // that the pool may hand out again.
    auto slots = std::move(m_ListOfAgeSlot);
    m_ListOfAgeSlot.clear();
    for (UIAgeSlot* slot : slots)
        if (slot) slot->DisposeObject();
    SLayer::DisposeObject();
}
