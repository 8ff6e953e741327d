#include "shell/UIFade.h"

#include "frame/GameManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UIWidget.h"

void UIFade::Initialization()
{
    SLayer::Initialization();
    m_Picture = GetGameObject()->GetComponentInChildren<platform::ui::UIWidget>(true);
    m_Alpha = 0;
    if (m_Picture) m_Picture->SetAlpha(0);
}

void UIFade::Update()
{
    if (m_Done) return;
    m_Alpha += static_cast<float>(platform::Clock::Get().DeltaTime()) / kDURATION;
    if (m_Alpha > 1) m_Alpha = 1;
    if (m_Picture) m_Picture->SetAlpha(m_Alpha);
    if (m_Alpha >= 1)
    {
        m_Done = true;
        GameManager::Instance()->Pop<UIFade>();
    }
}

void UIFade::DisposeObject() { SLayer::DisposeObject(); }
