#pragma once
// Story screens that the story engine and the frame reach by type; their own screens fill them in.
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "story_screens/UIEndingMode.h"
#include "story_screens/UIPhoneCallHistory.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStorySpineCharacter.h"

class UIStoryOption : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, RefreshAuto = 0, HideShadow = 1, ShowShadow = 2, SetSubEventMode = 3, HideSkip = 4,
                     ShowAll = 5, Cheat = 6)
    void Notify(Enum code) override;
    int a_CharIdx = 0;
    bool m_IsSubEventMode = false;
    bool m_IsSkipHidden = false;
    bool m_IsCheat = false;
};

