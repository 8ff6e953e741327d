#include "lobby/UILobby.h"

#include "frame/GameManager.h"

void UILobby::Initialization()
{
    SLayer::Initialization();
    platform::Handle<UILobby> self(this);
    m_TopToken = GameManager::OnChangeTopLayer.Subscribe([self](SLayer* top) {
        if (auto* lobby = self.Get()) lobby->m_LastTop = top;
    });
}

void UILobby::DisposeObject()
{
    if (m_TopToken) GameManager::OnChangeTopLayer.Unsubscribe(m_TopToken);
    m_TopToken = 0;
    SLayer::DisposeObject();
}

void UILobby::Notify(Enum code)
{
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    if (static_cast<kNOTIFY>(*value) == kNOTIFY::ShowReviewPopup) m_CheckReview = true;
}
