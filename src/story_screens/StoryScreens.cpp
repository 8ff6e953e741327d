#include "story_screens/StoryScreens.h"

#include "frame/GameManager.h"
#include "platform/ui/UITemplate.h"

void UIStoryOption::Notify(Enum code)
{
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    auto shadow = [this](bool on) {
        if (auto* s = platform::ui::FindOptional(GetGameObject(), "Shadow")) s->SetActive(on);
    };
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::HideShadow: shadow(false); break;
        case kNOTIFY::ShowShadow: shadow(true); break;
        case kNOTIFY::SetSubEventMode:
            m_IsSubEventMode = true;
            shadow(false);
            break;
        case kNOTIFY::HideSkip: m_IsSkipHidden = true; break;
        case kNOTIFY::ShowAll:
            m_IsSkipHidden = false;
            m_IsSubEventMode = false;
            break;
        case kNOTIFY::Cheat: m_IsCheat = true; break;
        default: break;
    }
}
