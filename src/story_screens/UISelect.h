#pragma once
// The story's choice layer and its buttons: captions from the script, the replay shortcut to
// the choice taken before, hint and warning marks, and the optional countdown that picks a
// choice when time runs out.
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "story/UIBaseSelect.h"

class UISelectSlot : public UIBaseSelectSlot
{
public:
    GAME_NESTED_ENUM(kSTATE, Unknown = 0, Normal = 1, Purchased = 2, NeedPurchase = 3, NeedAd = 4, NeedObject = 5,
                     NeedTendency = 6, PurcaseObject = 7)

    platform::GameObject* m_RootOfPaid = nullptr;
    platform::GameObject* m_RootOfHint = nullptr;
    platform::GameObject* m_RootOfAd = nullptr;
    kSTATE m_MyState = kSTATE::Normal;
    bool haveHint = false;
    bool useHint = false;

    void Awake() override;
    void DisposeObject() override;
    void UpdateUI(const VNSelectData& data) override;
    kSTATE GetState() const;
    void UpdateState();
    void ShowHintEffect();
    // The tap; the layer's time-out pick calls it too.
    void OnTouch();
    // Records the choice and enters its branch.
    void MoveToSelect();

    const std::string& CaptionText() const { return m_Caption; }

private:
    void Bind();
    bool m_Bound = false;
    std::string m_Caption;
};

class UISelect : public UIBaseSelect
{
public:
    GAME_NESTED_ENUM(kNOTIFY, TimeOut = 0, ShowHint = 1)

    platform::GameObject* m_RootOfHint = nullptr;
    platform::GameObject* m_RootOfWarning = nullptr;
    int m_GroupCode = 0;

    void Initialization() override;
    void Hide() override;
    void Notify(Enum code) override;
    void ShowTimeLimit(float timeLimit) override;
    void UpdateUI(std::vector<VNSelectData> list, float timeLimit) override;

    void OnSelect(UISelectSlot* slot);
    void OnTouchHint();
    std::vector<UISelectSlot*> Slots() const;
    bool IsHintShown() const { return m_RootOfHint && m_RootOfHint->IsActiveSelf(); }
    bool IsWarningShown() const { return m_RootOfWarning && m_RootOfWarning->IsActiveSelf(); }

private:
    void TimeOut();
    void ShowHint();
};

// The countdown of a timed choice point.
class UISelectTimer : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, Pause = 0, Resume = 1)

    float m_Duration = 0;
    float m_RemainTime = 0;
    bool m_IsPause = false;

    void Initialization() override;
    void Notify(Enum code) override;
    void UpdateUI(float time);
    float Fill() const { return m_Duration > 0 ? m_RemainTime / m_Duration : 0; }

protected:
    void Update() override;

private:
    platform::Handle<platform::GameObject> m_Bar;
    bool m_Fired = false;
};
