#pragma once
// The tutorials; the first kind opens the lobby when it closes.
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UITutorial : public SLayer
{
public:
    GAME_NESTED_ENUM(TUTORIALTYPE, Lobby = 0, Interrogate_Lobby = 1, Interrogate_Select = 2, StoryMode = 3, EndTutorial = 4)

    void DisposeObject() override;
    TUTORIALTYPE m_Type = TUTORIALTYPE::Lobby;
};
