#pragma once
// The story's choice layer and its buttons: captions from the script, the cost state of each
// choice and what a tap pays, the replay shortcut to the choice taken before, hint and warning
// marks, and the optional countdown that picks a choice when time runs out.
#include <functional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "story/UIBaseSelect.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UISelectSlot : public UIBaseSelectSlot
{
public:
    GAME_NESTED_ENUM(kSTATE, Unknown = 0, Normal = 1, Purchased = 2, NeedPurchase = 3, NeedAd = 4, NeedObject = 5,
                     NeedTendency = 6, PurcaseObject = 7)

    platform::GameObject* m_RootOfPaid = nullptr;
    platform::GameObject* m_RootOfHint = nullptr;
    platform::ui::UISprite* m_TextureOfHint = nullptr;
    platform::GameObject* m_OutlineOfTendency[2] = {nullptr, nullptr};
    platform::GameObject* m_RootOfAd = nullptr;
    platform::GameObject* m_RootOfObject = nullptr;
    platform::ui::UISprite* m_SpriteOfObject = nullptr;
    platform::GameObject* m_SpriteOfObjectState = nullptr;
    platform::ui::UILabel* m_LabelOfObjectState = nullptr;
    platform::GameObject* m_RootOfTendency = nullptr;
    kSTATE m_MyState = kSTATE::Normal;
    bool haveHint = false;
    bool useHint = false;
    // Chance threshold of the chance test (a template value).
    float successValue = 0.5f;
    const char* kPAY_GOOD_SPRITE_NAME = "icon_5";
    const char* kPAY_EVIL_SPRITE_NAME = "icon_4";

    void Awake() override;
    void DisposeObject() override;
    void UpdateUI(const VNSelectData& data) override;
    kSTATE GetState() const;
    void UpdateState();
    void ShowHintEffect();
    // The tap; the layer's time-out pick calls it too.
    void OnTouch();
    // Records the choice and enters its branch; the chance test draws its own number.
    void MoveToSelect();
    // The same with the story's failure row, chance value and drawn number given.
    void MoveToSelect(int failIndex, int chanceValue, float roll);
    static void ShowRewardStatistics(const std::vector<SelectRewardData>& list);
    static void AddOpenCall(int selectIdx);
    // The rewards of a choice-reward reply node, child by child.
    static std::vector<SelectRewardData> ReadRewardNode(const platform::json::Json& node);

    const std::string& CaptionText() const { return m_Caption; }
    std::string HintSpriteName() const;
    std::string ObjectStateText() const;
    // A result that arrives for this button checks it still shows the same choice.
    uint64_t Serial() const { return m_Serial; }
    bool IsWaiting() const { return m_Waiting; }
    // The rewarded video's result (an ad state value) for this button's choice.
    void OnAdResult(int state);

private:
    void Bind();
    // The bought or free path: rewards on the first clear with this choice, then the branch.
    void TakeChoice();
    void BuySelect();
    void BuyObject();
    void WatchAd();
    bool m_Bound = false;
    bool m_Waiting = false;
    uint64_t m_Serial = 0;
    std::string m_Caption;
};

class UISelect : public UIBaseSelect
{
public:
    GAME_NESTED_ENUM(kNOTIFY, TimeOut = 0, ShowHint = 1)

    static constexpr int kHINT_ITEM = 201;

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
    // The choice the countdown takes when time runs out.
    UISelectSlot* TimeOutPick() const;

private:
    void TimeOut();
    void ShowHint();
    void WatchHintAd();
};

// The countdown of a timed choice point. It stands still while anything covers the choices.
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
    // A duration of 0 fills 0.
    float Fill() const { return m_Duration > 0 ? m_RemainTime / m_Duration : 0; }
    // A popup, the backlog, the shop or an ad over the choices.
    static bool IsCovered();
    // One step of the countdown.
    void Step(float dt);

protected:
    void FixedUpdate() override;

private:
    platform::Handle<platform::GameObject> m_Bar;
    bool m_Fired = false;
};
