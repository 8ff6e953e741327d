#pragma once
// One episode button of the map: works out from the record whether its episode is ahead, waiting
// for strength, lacking tendency points, playable, cleared or passed over, shows that, and on a tap
// explains it, buys and enters the episode, or enters it.
#include <optional>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
}

class UIStoryModeSlot;

class UIMemberSlot : public SObject
{
public:
    GAME_NESTED_ENUM(MyType, Normal = 0, Lawful = 1, Chaotic = 2)
    GAME_NESTED_ENUM(AccessState, Yet = 0, Lacked = 1, NeedBuy = 2, OnGoing = 3, Cleared = 4, NotSelected = 5,
                     Error = 6)

    MyType m_MyType = MyType::Normal;
    platform::GameObject* m_Price_Root = nullptr;
    platform::ui::UILabel* m_Price_Label = nullptr;
    platform::GameObject* m_Reward_Root = nullptr;
    platform::GameObject* m_Continue_Root = nullptr;
    platform::GameObject* m_Unable_Root = nullptr;
    platform::GameObject* m_Clear_Root = nullptr;
    platform::GameObject* m_NowOn_Root = nullptr;
    platform::ui::UILabel* m_Episode_Label = nullptr;
    platform::GameObject* m_Condition_Root = nullptr;
    platform::ui::UILabel* m_Condition_Label = nullptr;
    platform::GameObject* m_Lack_Root = nullptr;

    UIStoryModeSlot* m_MyParent = nullptr;
    std::optional<DirectionData> m_MyData;
    AccessState m_MyState = AccessState::Yet;

    void SetMySlotData(const DirectionData& data, UIStoryModeSlot* parent);
    void OnTouchMySlot();
    void EnterStory();
    void Hide() override;
    // Buttons live and die with their row.
    void DisposeObject() override;

    void SetMyState();
    void SetMyUI();

protected:
    void Awake() override;

private:
    void Bind();
    void Toast(int textId);
    bool m_Bound = false;
};
