#pragma once
// The one 2D character view of the lobby, the closet, the interrogation room and the story.
// Pooled; its skeleton comes from the character controller once the story's slot base is in.
#include "frame/Enum.h"
#include "frame/SObject.h"

class UICommonCharacter : public SObject
{
public:
    GAME_NESTED_ENUM(CharacterType, LOBBY = 0, MAIN_EPISODE = 1, INTERROGATE = 2, CLOSET = 3)

    void InitMyData(CharacterType type, int characterCode);
    void Show() override;
    void DisposeObject() override;

    CharacterType m_Type = CharacterType::LOBBY;
    int m_CharacterCode = 0;
    float voiceTime = 0;
};
