/*
 * Declares the chooser layer and the slot it is built from. The popup gives each slot a language
 * and a callback; the slot knows nothing of the popup and passes its language back through that
 * callback. The popup then decides which slot carries the mark, so the selection is held by the
 * popup and only mirrored in the slots.
 */
#pragma once
// The language and voice chooser opened from the settings: one slot per supported language;
// confirming another language stores it and restarts the game in it.
#include <functional>
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Object.h"

namespace platform
{
class GameObject;
}
namespace platform::ui
{
class UILabel;
class UIWidget;
}  // namespace platform::ui
class UIToast;

class UILanguageSlot : public SObject
{
public:
    void UpdateUI(bool isCurrent, const std::string& language, std::function<void(const std::string&)> callback);
    void OnTouchLanguage();
    void DisposeObject() override;
    bool IsSelected() const { return m_IsSelect; }
    // Moves the mark only; it neither calls the callback nor changes m_IsCurrent.
    void SetIsSelected(bool on);
    const std::string& Language() const { return m_Language; }
    // Caption text id of a language name (0 for one outside the list).
    static int CaptionOf(const std::string& language);

    platform::ui::UILabel* m_LabelOfLanguage = nullptr;
    platform::GameObject* m_NowOnObj = nullptr;
    std::string m_Language;
    // Whether this was the language in use when the slot was filled; unlike m_IsSelect, it does
    // not follow later touches.
    bool m_IsCurrent = false;
    bool m_IsSelect = false;
    std::function<void(const std::string&)> m_Callback;

protected:
    void Awake() override;
};

class UILanguagePopup : public SLayer
{
public:
    GAME_NESTED_ENUM(SettingState, None = 0, Language = 1, Voice = 2)

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void UpdateUI(SettingState state);
    void OnSelect(const std::string& language);
    void OnTouchConfirm();
    void PrintLockToast();

    const std::string& Selected() const { return m_SelectSystemLanguage; }
    SettingState State() const { return m_MyState; }

    platform::ui::UILabel* m_TitleLabel = nullptr;
    platform::ui::UILabel* m_TipLabel = nullptr;
    platform::ui::UIWidget* m_BG_Sprite = nullptr;
    platform::GameObject* m_LanguageRoot = nullptr;
    platform::GameObject* m_DivisionLine = nullptr;
    platform::GameObject* m_Popup_Obj = nullptr;
    platform::GameObject* m_Confirm_Btn = nullptr;
    int m_BetweenPadding = 20;
    int m_TopBottomPadding = 40;
    // Pointers to components on the children of m_LanguageRoot, gathered once in Awake.
    std::vector<UILanguageSlot*> m_ListOfBtnLanguageSlot;
    std::string m_CurrentSystemLanguage;
    // The pending choice; it has no effect until OnTouchConfirm.
    std::string m_SelectSystemLanguage;
    SettingState m_MyState = SettingState::None;
    // A handle and not a pointer, because the toast belongs to the pool and may go away first.
    platform::Handle<UIToast> a_Toast;

protected:
    void Awake() override;

private:
    void Resize();
};
