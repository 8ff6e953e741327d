#include "shell/UITutorial.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "lobby/UILobby.h"

void UITutorial::DisposeObject()
{
    SLayer::DisposeObject();
    if (m_Type != TUTORIALTYPE::Lobby) return;
    // The first tutorial hands over to the lobby from its own teardown.
    auto* gm = GameManager::Instance();
    if (!gm->HasKey<UILobby>()) gm->Push<UILobby>(Constants::kPREFAB_UI_LOBBY);
    gm->Show<UILobby>();
}
