/*
 * Each Update adds the frame time to m_Time and sets the cover's alpha from it, until full opacity
 * pops the layer.
 */
#include "shell/UIFade.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UIWidget.h"

void UIFade::Initialization()
{
    SLayer::Initialization();
    m_SpriteBG = GetGameObject()->GetComponentInChildren<platform::ui::UIWidget>(true);
    m_Time = 0;
    if (m_SpriteBG) m_SpriteBG->SetAlpha(0);
}

// Linear and capped at 1: 0.75 s of the 1.5 s gives 0.5.
float UIFade::Alpha() const { return std::min(1.0f, m_Time / kDURING); }

void UIFade::Update()
{
    if (m_Done) return;
    m_Time += static_cast<float>(platform::Clock::Get().DeltaTime());
    const float alpha = Alpha();
    if (m_SpriteBG) m_SpriteBG->SetAlpha(alpha);
    if (alpha >= 1)
    {
        // Set before the pop, so a further Update cannot pop a second time.
        m_Done = true;
        GameManager::Instance()->Pop<UIFade>();
    }
}

void UIFade::DisposeObject() { SLayer::DisposeObject(); }
