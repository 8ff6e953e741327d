#pragma once
// The call lobby: one entry per main character with its bought-call count and a new-call marker;
// an entry opens that character's call list.
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "frame/SObject.h"

struct UserData;

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

// A call's first condition holds for the player (a call without one always does).
bool IsCallConditionMet(const UserData& user, const DirectionData& call);

class UIPhoneCallCharSlot : public SObject
{
public:
    platform::ui::UISprite* m_CharSD_Sprite = nullptr;
    platform::ui::UILabel* m_CharName_Label = nullptr;
    std::vector<std::string> m_SD_string;
    platform::GameObject* m_NewObj = nullptr;
    platform::ui::UILabel* m_TotalCount_Label = nullptr;
    int m_MyCharIdx = 0;
    std::vector<DirectionData> m_MyCharList;

    void InitCharBtn(int code);
    void UpdateUI();
    bool CheckAvilable() const;
    void ClickChracterBtn();
    // Entries only go back to their pool.
    void DisposeObject() override {}

protected:
    void Awake() override;

private:
    void Bind();
    bool m_Bound = false;
};

class UIPhoneCallLobby : public SLayer
{
public:
    GAME_NESTED_ENUM(NotifyType, InitLobby = 0, UpdateBtns = 1)

    platform::GameObject* m_ButtonParent = nullptr;
    std::vector<UIPhoneCallCharSlot*> m_BtnList;

    void Initialization() override;
    void Notify(Enum code) override;
    void Show() override;
    void InitCharBtns();
    void UpdateBtns();
    void OnClickBack();
};
