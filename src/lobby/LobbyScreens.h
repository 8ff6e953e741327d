#pragma once
// Lobby and meta screens that the story engine and the data store reach by type.
#include <functional>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "lobby/UIFavorEffect.h"
#include "story_screens/UIPhoneCallHistory.h"
#include "story_screens/UIPhoneCallLobby.h"

class UIInterrogateLobby : public SLayer
{
public:
    GAME_NESTED_ENUM(Result, Success = 0, Fail = 1)
    // Written by the choice buttons; not reset between episodes.
    static inline Result m_MyResult = Result::Fail;
    void SetCharacter(int a_CharIdx);
    int CharacterCode() const { return m_CharIdx; }

private:
    int m_CharIdx = 0;
};

class UIInterrogateNav : public SLayer
{
public:
    void InitInterrogateNav(int charIdx);
    int CharacterCode() const { return m_CharIdx; }

private:
    int m_CharIdx = 0;
};

class UIInterrogateResult : public SLayer
{
public:
    GAME_NESTED_ENUM(NotiType, Failed = 0, Suceeded = 1)
    void Notify(Enum code) override;
    std::function<void()> m_EndCallBack;
    bool m_IsSuccess = false;
};

class UINoteBook : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateIllust = 0, UpdateEnding = 1, UpdateAchievement = 2)
    // What the lobby's notebook button sends; a separate enumeration.
    GAME_NESTED_ENUM(NoteNotify, UpdateProfile = 0, UpdateIllust = 1, UpdateEnding = 2, UpdateAchievement = 3)
    void Notify(Enum code) override;
    int LastPage() const { return m_Page; }

private:
    int m_Page = -1;
};

class UIMemory : public SLayer
{
};

// Screens the lobby's navigation opens; least forms until their own screens land (without a
// template the navigation keeps the player in the lobby).
class UIDutyMission : public SLayer
{
};

class UICloset : public SLayer
{
};

class UIInterrogateSetting : public SLayer
{
};

