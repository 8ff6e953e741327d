#include "shell/UIShop.h"

#include "frame/GameManager.h"

void UIShop::Notify(Enum code)
{
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::ShowPackage:
        case kNOTIFY::ShowSingleItem:
        case kNOTIFY::ShowStrength:
            m_Tab = *value;
            Show();
            break;
        default: break;
    }
}

void UIShop::OnEscapeEvent() { GameManager::Instance()->Pop<UIShop>(); }
