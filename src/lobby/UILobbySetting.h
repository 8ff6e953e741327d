#pragma once
// The lobby character chooser: one slot per CHARACTER_SETTING row, locked until the episode
// with its unlock scene number was read or bought; opening it marks every new character seen.
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/SLayer.h"

class UIToast;
class UILobbySetting;
namespace platform::ui
{
class UILabel;
}

class UILobbySettingSlot : public SObject
{
public:
    void InitMyData(const std::optional<CharacterSettingData>& row, UILobbySetting* parent);
    void OnTouchMySlot();
    void SetSelectObj(bool on);
    void DisposeObject() override {}

    // Whether a row is locked for this record: scene numbers of read or bought episodes.
    static bool IsLocked(const CharacterSettingData& row);

    platform::Handle<platform::ui::UILabel> m_CharNameLabel;
    platform::Handle<platform::GameObject> m_LockedObj, m_SelectObj, m_NewObj, m_NowOnObj;
    platform::Handle<UILobbySetting> m_ParentUI;
    std::optional<CharacterSettingData> m_MyData;
    bool m_IsOn = false;

    bool IsLockedShown() const;
    bool IsNewShown() const;
    bool IsSelectShown() const;
    bool IsNowOnShown() const;

protected:
    void Awake() override;
};

class UILobbySetting : public SLayer
{
public:
    void Show() override;
    void SetSelectCharData(const CharacterSettingData& data);
    void ClickConfirm();
    void OnTouchClose();
    void PrintToast(const std::string& message, bool positive);

    std::vector<platform::Handle<UILobbySettingSlot>> m_CharacterBtns;
    std::optional<CharacterSettingData> m_SelectCharacter;
    platform::Handle<UIToast> a_Toast;
    std::vector<int> m_NewList;

protected:
    void Awake() override;

private:
    void Init();
    void RemoveNotifications();
};
