#pragma once
// Lobby and meta screens that the story engine and the data store reach by type.
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "lobby/UICloset.h"
#include "lobby/UIDutyMission.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UIInterrogateLobby.h"
#include "lobby/UIInterrogateSetting.h"
#include "lobby/UIMemory.h"
#include "lobby/UINoteBook.h"
#include "story_screens/UIPhoneCallHistory.h"
#include "story_screens/UIPhoneCallLobby.h"
