#pragma once
// Lobby and meta screens that the story engine and the data store reach by type.
#include <functional>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "lobby/UICloset.h"
#include "lobby/UIDutyMission.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UIInterrogateLobby.h"
#include "lobby/UIInterrogateSetting.h"
#include "lobby/UIMemory.h"
#include "lobby/UINoteBook.h"

// Screens the lobby's navigation opens; least forms until their own screens land (without a
// template the navigation keeps the player in the lobby).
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
