/*
 * Shows one text line and fits a touch box to it. UpdateUI sets the text, measures it through
 * ResizeSlot and then turns the slot on; GetHeight reads the box, so a caller that stacks lines
 * must call UpdateUI first.
 */
#include "lobby/UINoteBookCutsceneLogSlot.h"

#include "frame/PoolManager.h"
#include "lobby/LobbyWidgets.h"
#include "platform/ui/UIEventSystem.h"
#include "shell/ShellServices.h"

namespace
{
// Shown for a line without a text id.
constexpr const char* kPLACEHOLDER = "...";
}

void UINoteBookCutsceneLogSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_LogLabel = platform::ui::FindWidget<platform::ui::UILabel>(go, "Label");
    m_Collider = go->GetComponent<platform::ui::BoxCollider>();
}

void UINoteBookCutsceneLogSlot::UpdateUI(int textId)
{
    lobby::SetLabel(m_LogLabel, textId == 0 ? std::string(kPLACEHOLDER) : shell::BundleText(textId));
    ResizeSlot();
    GetGameObject()->SetActive(true);
}

void UINoteBookCutsceneLogSlot::ResizeSlot()
{
    if (!m_LogLabel || !m_Collider) return;
    const platform::Vec2 size = m_LogLabel->PrintedSize();
    const platform::Vec3 at = m_LogLabel->GetTransform().LocalPosition();
    m_Collider->SetSize(platform::Vec2{size.x, size.y});
    // The box hangs down from the label's position: with the label at y -10 and a printed height
    // of 40, the centre is at -30.
    m_Collider->SetCenter(platform::Vec2{at.x, at.y - size.y * 0.5f});
}

// Without a collider the height is 0, so the viewer then steps by its line gap alone.
float UINoteBookCutsceneLogSlot::GetHeight() const { return m_Collider ? m_Collider->GetSize().y : 0; }

void UINoteBookCutsceneLogSlot::DisposeObject()
{
    auto* pools = PoolManager::Instance();
    if (pools->HasKey<UINoteBookCutsceneLogSlot>()) pools->Push<UINoteBookCutsceneLogSlot>(this);
    else GetGameObject()->SetActive(false);
}
