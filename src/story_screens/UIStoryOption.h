#pragma once
// The bar of buttons over a playing story: skip, auto play, backlog and quit, with a shadow
// strip behind it. In a phone call it runs in sub-event mode: no skip, no quit, no shadow, and
// the backlog shows the call.
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UIStoryOption : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, RefreshAuto = 0, HideShadow = 1, ShowShadow = 2, SetSubEventMode = 3, HideSkip = 4,
                     ShowAll = 5, Cheat = 6)

    platform::GameObject* m_RootOfSkip = nullptr;
    platform::GameObject* m_RootOEscape = nullptr;
    platform::GameObject* m_AutoTop = nullptr;
    platform::GameObject* m_AutoBack = nullptr;
    platform::GameObject* m_Shadow = nullptr;
    // The episode's type value: Main_Normal (1), Phone (5) in sub-event mode.
    int m_DirectionType = 1;
    int a_CharIdx = 0;
    bool a_IsCheat = false;
    bool m_IsSkipHidden = false;

    void Initialization() override;
    void Notify(Enum code) override;
    // The quit button and the back key.
    void OnEscapeEvent() override;
    void OnTouchSkip();
    void OnTouchAuto();
    void OnTouchLog();
    bool IsCheatOrNot() const;
    bool IsSubEventMode() const { return m_DirectionType == 5; }
    void RefreshAuto();
    // Content and tip texts of the quit popup: by the episode's type and whether it is a replay.
    static std::pair<int, int> QuitTexts(int directionType, bool isReplay);

private:
    void Bind();
    bool m_Bound = false;
};
