#include "lobby/UILobby.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"

void UILobby::Initialization()
{
    SLayer::Initialization();
    GameManager::Instance()->Push<UITopBar>(Constants::kPREFAB_UI_COMMON_TOP_BAR);
    platform::Handle<UILobby> self(this);
    m_TopToken = GameManager::OnChangeTopLayer.Subscribe([self](SLayer* top) {
        if (auto* lobby = self.Get()) lobby->m_LastTop = top;
    });
    Hide();
    // A new player goes straight into the first episode; the story flow shows the lobby later.
    const UserData* user = DataManager::Instance()->UserData();
    if (user && (user->STORY.SCENE_NUMBER != 0 || user->STORY.ROUND != 0))
    {
        Show();
        return;
    }
    StoryManager::Instance()->EnterStory([self] {
        if (auto* lobby = self.Get()) lobby->Hide();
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
