#pragma once
// Story screens that the story engine and the frame reach by type; their own screens fill them in.
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UIStorySpineCharacter : public SObject
{
public:
    float m_Zoomed_Size = 1;
    void DisposeObject() override {}
};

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

class UIStoryMode : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, CheckPackage = 0, CheckReview = 1, CheckInterrogate = 2)
    void Notify(Enum code) override;
    // Tendency points gained in the closet, shown when the map opens.
    void CheckTendencyOpen(int lawfulQty, int chaoticQty);
    int m_PendingLawful = 0;
    int m_PendingChaotic = 0;
    bool m_CheckPackage = false;
    bool m_CheckReviewPopup = false;
    bool m_CheckInterrogateOpen = false;
};

class UIEndingMode : public SLayer
{
};

class UIPhoneCallHistory : public SLayer
{
};

// The quick-time screen: it pops itself from its own teardown while it is still registered.
class UIQTE : public SLayer
{
public:
    void DisposeObject() override;
};
