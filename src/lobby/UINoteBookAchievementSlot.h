/*
 * Keeps one achievement row by value next to the widgets that show it, the colours for its locked
 * and opened looks, and a three-step status. InitDefault takes the row, and UpdateIcon takes the
 * clear and reward flags apart from it.
 */
#pragma once
// One achievement of the notebook: locked, reached with its reward waiting, or taken.
#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
// Forward declarations are enough while the class holds just pointers to these types; using a
// member of one needs its full header.
class UILabel;
class UIWidget;
}  // namespace platform::ui

class UINoteBookAchievementSlot : public SObject
{
public:
    GAME_NESTED_ENUM(ArchiveStatus, NotCleared = 0, BeforeReward = 1, AfterReward = 2)

    void InitDefault(const MemoryAchivementData& data);
    void UpdateIcon(bool isClear, bool isGetReward);
    void OnTouchSlot();
    void DisposeObject() override;

    platform::ui::UILabel* m_TitleNumLabel = nullptr;
    platform::ui::UILabel* m_ContentLabel = nullptr;
    platform::ui::UILabel* m_TimeInfoLabel = nullptr;
    platform::GameObject* m_LockedObj = nullptr;
    platform::GameObject* m_OpenedObj = nullptr;
    platform::GameObject* m_BeforeRewardObj = nullptr;
    platform::GameObject* m_AfterRewardObj = nullptr;
    platform::ui::UIWidget* m_TitleSprite = nullptr;
    platform::Color m_LockedTitleColor{0.4f, 0.4f, 0.45f, 1};
    platform::Color m_OpenedTitleColor{0.85f, 0.7f, 0.3f, 1};
    platform::Color m_LockedTextColor{0.6f, 0.6f, 0.65f, 1};
    platform::Color m_OpenedTextColor{1, 1, 1, 1};
    // A new slot starts as NotCleared, value 0.
    ArchiveStatus m_ArchiveStatus = ArchiveStatus::NotCleared;
    int m_ArchiveIdx = 0;
    MemoryAchivementData m_MyData;

protected:
    void Awake() override;

private:
    void SetColors(bool open);
};
