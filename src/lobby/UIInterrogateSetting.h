/*
 * Declares the chooser layer and its button slot, which refer to each other through handles: the
 * layer lists its slots, and each slot finds its layer when it is initialised. The slot only
 * reports a choice; leaving the chooser is the layer's work.
 */
#pragma once
// The interrogation character chooser: four buttons, each with a badge while one of that
// character's interrogation episodes can be bought now.
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UIInterrogateSetting;
class UIToast;
namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIInterrogateSettingSlot : public SObject
{
public:
    GAME_NESTED_ENUM(MyState, Locked = 0, Open_New = 1, Open_Default = 2)

    void InitSlot(const CharacterSettingData* row);
    void OnClickMyButton();
    void SetMyState() {}
    void DisposeObject() override {}
    // True when the story record holds a new episode for this character; decides the badge.
    bool ChechAvailable() const;
    bool IsBadgeShown() const;

    platform::Handle<platform::GameObject> m_NewNotiObject, m_LockedObject;
    platform::Handle<platform::ui::UISprite> m_CharSprite, m_PushPinSprite;
    platform::Handle<platform::ui::UILabel> m_CharNameLabel;
    // Only Locked changes behaviour: it shows the lock and turns a click into a toast.
    MyState m_ButtonState = MyState::Open_Default;
    int m_MyCharIdx = 0;
    // Empty until InitSlot has received a row, and a click without it does nothing.
    platform::Handle<UIInterrogateSetting> m_ParentUI;
    std::optional<CharacterSettingData> m_MyData;
    // {0} takes the computed sprite number, such as 10 for character 2.
    std::string a_TempFormat = "Btn_Lobby_Change_Character0{0}";

protected:
    void Awake() override;

private:
    void SetMyButtonUI();
};

class UIInterrogateSetting : public SLayer
{
public:
    void Show() override;
    void FinishSetting(int code);
    void OnClickBack();
    void PrintToast(const std::string& text, bool isPositive);

    // Position i stands for character i + 2.
    std::vector<platform::Handle<UIInterrogateSettingSlot>> m_ButtonList;
    platform::Handle<platform::ui::UILabel> m_TipLabel;
    platform::Handle<UIToast> a_Toast;
    platform::Handle<platform::GameObject> m_SelkorPanel, m_DovrinPanel, m_CaspelPanel, m_OrdanePanel;

protected:
    void Awake() override;
};
