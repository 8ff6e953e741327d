#pragma once
// One character's call list: a button per call showing whether it is locked, new, waiting to be
// bought or playable; one tap checks, buys and enters a call.
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIPhoneCallSlot : public SObject
{
public:
    GAME_NESTED_ENUM(MyCondition, None = 0, Obedience = 1, Tendency = 2, SceneNum = 3, Item = 4, Select = 5)
    GAME_NESTED_ENUM(ButtonState, Playable = 0, NeedBuy = 1, NeedCheck = 2, FreeOfCharge = 3, Locked = 4)

    platform::ui::UILabel* m_NameLabel = nullptr;
    platform::ui::UILabel* m_ContentLabel = nullptr;
    platform::ui::UILabel* m_ConditionLabel = nullptr;
    platform::GameObject* m_InactiveObj = nullptr;
    platform::GameObject* m_NotiObj = nullptr;
    platform::ui::UISprite* m_ButtonSprite = nullptr;
    const std::string m_NewCall = "Icon_Call_Record_First";
    const std::string m_PlayedCall = "Icon_Call_Record_Replay";
    ButtonState m_MyState = ButtonState::Locked;
    MyCondition m_MyCondition = MyCondition::None;
    std::optional<DirectionData> m_MyDirData;
    int a_CharCode = 0;

    void InitMySlot(const DirectionData& data, platform::Vec3 position);
    void CheckMyCondition();
    void CheckMyState();
    void UpdateMyBtn();
    void PrintMyNeedData();
    void OnClickButton();
    void EnterCallStory(int index, std::function<void()> callback);
    // Back to the look of a fresh button before it returns to its pool.
    void ResetSlot();
    void DisposeObject() override {}

protected:
    void Awake() override;

private:
    void Bind();
    void Buy();
    void AfterPurchase();
    bool m_Bound = false;
};

class UIPhoneCallHistory : public SLayer
{
public:
    platform::GameObject* m_GridObj = nullptr;
    std::vector<UIPhoneCallSlot*> m_MySlotList;

    void Initialization() override;
    void Show() override;
    void InitMyRecord(const std::vector<DirectionData>* list);
    void ClearHistory();
    void OnClickBack();
};
