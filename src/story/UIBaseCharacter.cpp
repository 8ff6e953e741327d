/*
 * Shows a row's character through a slot taken from the view pool. Initialization pops the view
 * and keeps it as the slot, UpdateUI hands it the row's entries, and Watch waits for the slot's
 * effect before ending the direction. FinishDirection stops that wait and finishes the slot
 * itself.
 */
#include "story/UIBaseCharacter.h"

#include "data/Constants.h"
#include "frame/FrameBridge.h"
#include "frame/PoolManager.h"
#include "lobby/UICommonCharacter.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIWidget.h"

void UIBaseCharacter::Initialization()
{
    UIBaseVNLayer::Initialization();
    if (!m_PanelOfCharacter) m_PanelOfCharacter = GetGameObject()->GetComponentInChildren<platform::ui::UIPanel>(true);
    PoolManager* pools = PoolManager::Instance();
    // The pool is created only once per view type, so several layers can share it.
    if (!pools->HasKey<UICommonCharacter>()) pools->Create<UICommonCharacter>(Constants::kPREFAB_UI_CHARACTER, 1);
    UICommonCharacter* view = pools->Pop<UICommonCharacter>(&GetTransform());
    // Without a view the slot handle stays empty, and UpdateUI then hides the layer and completes
    // the row.
    if (!view) return;
    // The view is the slot: its fades and zooms act on the view's picture.
    UIBaseCharacterSlot* slot = view;
    slot->BindWidgets();
    m_CharacterSlot = slot;
}

void UIBaseCharacter::Hide()
{
    UIBaseVNLayer::Hide();
    if (UIBaseCharacterSlot* s = m_CharacterSlot.Get()) s->GetGameObject()->SetActive(false);
}

void UIBaseCharacter::DisposeObject()
{
    frame_detail::UnloadUnusedAssets();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseCharacter::DisposeCharacterSlot() { frame_detail::UnloadUnusedAssets(); }

void UIBaseCharacter::UpdateUI(std::vector<VNCharacterData> data, int nameCode, std::function<void()> endCallback)
{
    (void)nameCode;
    UpdateEndCallback(std::move(endCallback));
    UIBaseCharacterSlot* slot = m_CharacterSlot.Get();
    // Only the first entry's CODE is tested; zero there hides the layer whatever follows.
    if (data.empty() || !slot || data.front().CODE == 0)
    {
        Hide();
        ExecuteEndCallback();
        return;
    }
    SetEnableDirection(true);
    frame_detail::UnloadUnusedAssets();
    int base = m_PanelOfCharacter ? m_PanelOfCharacter->GetDepth() : 0;
    int index = 1;
    // The entries share one slot, and its UpdateUI stops the effect before it, so the last entry
    // is the one left showing.
    for (const VNCharacterData& entry : data)
    {
        slot->SetVoiceTime(voiceTime, clipName);
        if (auto* view = slot->GetGameObject()->GetComponent<UICommonCharacter>())
        {
            view->InitMyData(UICommonCharacter::CharacterType::MAIN_EPISODE, entry);
            view->Show();
        }
        else
            slot->Show();
        Show();
        slot->UpdateUI(entry, index + base);
        ++index;
    }
    StartVNCoroutine(Watch());
}

// Polls once per frame. A slot that has gone away, or whose effect finished at once, ends the
// direction without a wait.
platform::Task UIBaseCharacter::Watch()
{
    while (m_CharacterSlot && m_CharacterSlot->IsProgress()) co_await platform::NextFrame{};
    EndDirection();
}

void UIBaseCharacter::FinishDirection()
{
    if (!m_IsEnableDirection) return;
    // Watch is stopped before the slot is finished; otherwise it could see the progress flag drop
    // and end the row as well.
    StopVNCoroutine();
    if (UIBaseCharacterSlot* s = m_CharacterSlot.Get()) s->FinishDirection();
    SetEnableDirection(false);
    ExecuteEndCallback();
}
