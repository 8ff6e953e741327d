#pragma once
// Lobby and meta screens that the story engine and the data store reach by type.
#include <functional>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "lobby/UIDutyMission.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UIMemory.h"
#include "lobby/UINoteBook.h"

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

// Screens the lobby's navigation opens; least forms until their own screens land (without a
// template the navigation keeps the player in the lobby).
class UICloset : public SLayer
{
};

class UIInterrogateSetting : public SLayer
{
};

class UIPhoneCallLobby : public SLayer
{
public:
    GAME_NESTED_ENUM(NotifyType, InitLobby = 0, UpdateBtns = 1)
};

class UIPhoneCallSlot : public SObject
{
public:
    void DisposeObject() override {}
};

class UIPhoneCallCharSlot : public SObject
{
public:
    void DisposeObject() override {}
};
