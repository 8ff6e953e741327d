#pragma once
// One ending of the notebook: its title, how to reach it, and a replay button once it is reached.
// Pooled by the notebook.
#include "data/TableData.h"
#include "frame/SObject.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UIWidget;
}  // namespace platform::ui

class UINoteBookEndingSlot : public SObject
{
public:
    void InitDefault(const MemoryEndingData& data);
    void UpdateIcon(bool isClear, bool getReward);
    // Bound to the replay button: replays a reached ending and marks its reward taken.
    void TouchReplayEnding();
    void DisposeObject() override;

    platform::ui::UILabel* m_EndingInfo_Label = nullptr;
    platform::ui::UILabel* m_EndingTitle_Label = nullptr;
    platform::ui::UILabel* m_EndingNeed_Label = nullptr;
    platform::ui::UIWidget* m_TitleSprite = nullptr;
    platform::Color m_OpenTitleColor{1, 1, 1, 1};
    platform::Color m_LockedTitleColor{0.4f, 0.4f, 0.45f, 1};
    platform::Color m_OpenTextColor{1, 1, 1, 1};
    platform::Color m_LockedTextColor{0.6f, 0.6f, 0.65f, 1};
    platform::GameObject* m_Locked_Obj = nullptr;
    platform::GameObject* m_OpenedObj = nullptr;
    platform::GameObject* m_NotiObj = nullptr;
    platform::GameObject* m_PlayBtn = nullptr;
    MemoryEndingData m_MyData;
    bool m_IsClear = false;
    bool m_RewardTaken = false;

    bool IsReplayEnabled() const;

protected:
    void Awake() override;

private:
    void SetColors(bool open);
};
