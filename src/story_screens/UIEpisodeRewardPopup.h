#pragma once
// The episode reward popup: a pooled layer listing the rewards of an episode, mission or
// purchase. It enters the back-key queue when shown and leaves it when it closes; it has no
// back-key handler of its own.
#include <functional>
#include <vector>

#include "data/RewardData.h"
#include "frame/SLayer.h"

class UIEpisodeRewardPopup : public SLayer
{
public:
    void InitRewardPopup(const std::vector<ItemQtyData>& list, int type);
    void Show() override;
    // The normal close: the default button's callback, then back to the pool.
    void ExitPopUp();
    void OnEscapeEvent() override {}
    void DisposeObject() override;

    std::function<void()> m_DefaultBtnCallback;
    std::function<void()> m_AfterADCallback;
    const std::vector<ItemQtyData>& Rewards() const { return m_List; }
    int Type() const { return m_Type; }

protected:
    void Awake() override;

private:
    std::vector<ItemQtyData> m_List;
    int m_Type = 0;
    bool m_Open = false;
};
