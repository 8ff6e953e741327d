#include "shell/UITopBar.h"

#include "platform/ui/UITemplate.h"

void UITopBar::Notify(Enum code)
{
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    auto* panel = platform::ui::FindOptional(GetGameObject(), "Tendency");
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::HideTendency:
            m_TendencyShown = false;
            if (panel) panel->SetActive(false);
            break;
        case kNOTIFY::ShowTendency:
            m_TendencyShown = true;
            if (panel) panel->SetActive(true);
            break;
        case kNOTIFY::SetTempTendency: m_TempTendency = true; break;
        case kNOTIFY::EndTempTendency:
            m_TempTendency = false;
            ++m_Refreshes;
            break;
        default: ++m_Refreshes; break;
    }
}
