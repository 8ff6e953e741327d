#pragma once
// The reward popup: a pooled layer listing the rewards of an episode, mission, illustration,
// purchase or coupon, with the offer to double story, mission and illustration rewards by
// watching a rewarded video. It enters the back-key queue when shown and leaves it when it
// closes; the back key does nothing while it is open. It sends no request: granting is the
// opener's callback.
#include <functional>
#include <vector>

#include "data/RewardData.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Task.h"
#include "services/ServiceManagers.h"

namespace platform::ui
{
class UILabel;
class UIGrid;
class UIScrollView;
}  // namespace platform::ui
class UIRewardSlot;

class UIEpisodeRewardPopup : public SLayer
{
public:
    static constexpr float kSHOW_CONFIRM_BUTTON_DELAY = 2;

    platform::ui::UILabel* m_LabelOfTitle = nullptr;
    platform::ui::UILabel* m_LabelOfAdButton = nullptr;
    platform::ui::UILabel* m_LabelOfNomButton = nullptr;
    platform::ui::UILabel* m_LabelOfAfterButton = nullptr;
    platform::ui::UILabel* m_LabelOfShopOKButton = nullptr;

    platform::GameObject* m_RootOfDelayOKButton = nullptr;
    platform::GameObject* m_RootOfShowADButton = nullptr;
    platform::GameObject* m_RootOfAfterADButton = nullptr;
    platform::GameObject* m_RootOfDefaultOKButton = nullptr;

    platform::GameObject* m_SingleRoot = nullptr;
    platform::ui::UIGrid* m_Grid = nullptr;
    platform::ui::UIScrollView* m_ScrollView = nullptr;
    std::vector<platform::Vec3> m_2_PositionList;
    std::vector<platform::Vec3> m_3_PositionList;
    std::vector<platform::Vec3> m_4_PositionList;

    std::vector<UIRewardSlot*> m_MyRewardSlotList;

    std::function<void()> m_DefaultBtnCallback;
    std::function<void()> m_ADBtnCallback;
    std::function<void()> m_AfterADCallback;

    // Fills, lays out and shows the popup for `type` (a PopupManager::RewardType).
    void InitRewardPopup(const std::vector<ItemQtyData>& list, int type);
    // Already shown by InitRewardPopup; kept so a second show does not queue it twice.
    void Show() override;

    void TouchJustGetBtn();
    void TouchWatchADBtn();
    void TouchAfterADButton();
    // What the rewarded video reported.
    void OnRewardedVideo(AdmobManager::kSTATE state);

    void LinkJustGetCall(std::function<void()> action) { m_DefaultBtnCallback = std::move(action); }
    void LinkAfterADCallBack(std::function<void()> action) { m_AfterADCallback = std::move(action); }

    // The take path's close: the default callback, then back to the pool.
    void ExitPopUp();
    void OnEscapeEvent() override {}
    void DisposeObject() override;

    const std::vector<ItemQtyData>& Rewards() const { return m_List; }
    int Type() const { return m_Type; }
    static platform::Vec3 GetListPosition(const std::vector<platform::Vec3>& two,
                                          const std::vector<platform::Vec3>& three,
                                          const std::vector<platform::Vec3>& four, int count, int i);

protected:
    void Awake() override;

private:
    void SetRewardSlots(const std::vector<ItemQtyData>& list);
    void SetButtons(int type);
    void StopDelay();
    // Clears the callbacks, leaves the back-key queue, returns the popup and its slots to their pools.
    void Close();
    platform::Task ShowConfirmButton();

    std::vector<ItemQtyData> m_List;
    int m_Type = 0;
    bool m_Open = false;
    platform::TaskId m_DelayTask;
};
