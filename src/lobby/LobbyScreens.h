#pragma once
// Lobby and meta screens that the story engine and the data store reach by type.
#include <functional>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "lobby/UICloset.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UIInterrogateLobby.h"
#include "lobby/UIInterrogateSetting.h"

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
