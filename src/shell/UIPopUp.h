#pragma once
// The generic modal popup: title, content and tip texts that lay themselves out, up to three
// pooled buttons, an optional close button. Pooled; any button or an allowed back key closes it.
#include <functional>
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UIWidget;
}  // namespace platform::ui

class UIPopUp;

class UIPopUpButton : public SObject
{
public:
    GAME_NESTED_ENUM(ButtonType, Default = 0, ShowAD = 1, ShowStr = 2, ShowPin = 3)

    void UpdateUI(platform::Vec3 pos, const std::string& label, int spriteIndex, ButtonType type,
                  std::function<void()> action, std::function<void()> popUpExit, int cost);
    // Bound to the button: the action, then the owning popup closes.
    void OnTouchButton();
    void DisposeObject() override;

    const std::string& LabelText() const { return m_LabelText; }
    int SpriteIndex() const { return m_SpriteIndex; }
    ButtonType Type() const { return m_Type; }

protected:
    void Awake() override;

private:
    platform::ui::UILabel* m_Label = nullptr;
    platform::ui::UIWidget* m_Sprite = nullptr;
    std::function<void()> m_Action;
    std::function<void()> m_PopUpExit;
    std::string m_LabelText;
    int m_SpriteIndex = 0;
    ButtonType m_Type = ButtonType::Default;
};

class UIPopUp : public SLayer
{
public:
    using ButtonType = UIPopUpButton::ButtonType;

    void DisposeObject() override;
    void Show() override;
    void OnEscapeEvent() override;

    void SetTextFromLocal(int title, int content, int tip);
    void SetTextFromBundle(int title, int content, int tip);
    void SetTextFromString(const std::string& title, const std::string& content, const std::string& tip);
    void ButtonNewSetting(platform::Vec3 pos, const std::string& label, int spriteIndex, ButtonType type,
                          std::function<void()> action, int cost = 0);
    // Positions of the one-button and two-button rows (template values).
    platform::Vec3 OneButtonPos() const { return m_OneBtnPos; }
    platform::Vec3 LeftButtonPos() const { return m_LeftBtnPos; }
    platform::Vec3 RightButtonPos() const { return m_RightBtnPos; }

    void SetEscapeCallback(std::function<void()> cb) { m_EscapeCallback = std::move(cb); }
    void SetDisposeCallback(std::function<void()> cb) { m_DisposeCallback = std::move(cb); }
    void SetExitCallback(std::function<void()> cb)
    {
        m_ExitCallback = std::move(cb);
        m_IsExitEvent = true;
    }
    void DontEscapeEvent(bool on) { m_IsDontEscapeEvent = on; }
    void SetTitleColor(bool red);
    void ShowCloseButton(bool on);
    void RePositionElements();

    const std::string& TitleText() const;
    const std::string& ContentText() const;
    const std::string& TipText() const;
    bool HasTitle() const { return m_IsHaveTitle; }
    bool HasTip() const { return m_IsHaveTip; }
    bool IsDontEscapeEvent() const { return m_IsDontEscapeEvent; }
    const std::vector<platform::Handle<UIPopUpButton>>& Buttons() const { return m_ButtonList; }
    int BoxHeight() const { return m_BoxHeight; }

    bool m_IsDontEscapeEvent = false;

protected:
    void Awake() override;

private:
    void ApplyTexts(const std::string& title, const std::string& content, const std::string& tip);
    void ResetPopup();

    platform::ui::UILabel* m_Title_Label = nullptr;
    platform::ui::UILabel* m_Content_Label = nullptr;
    platform::ui::UILabel* m_Tip_Label = nullptr;
    platform::GameObject* m_Line = nullptr;
    platform::GameObject* m_PopupRoot = nullptr;
    platform::GameObject* m_ButtonParent = nullptr;
    platform::GameObject* m_CloseButton = nullptr;
    platform::ui::UIWidget* m_Box = nullptr;
    bool m_IsHaveTip = false;
    bool m_IsHaveTitle = false;
    bool m_IsExitEvent = false;
    std::function<void()> m_EscapeCallback;
    std::function<void()> m_DisposeCallback;
    std::function<void()> m_ExitCallback;
    std::vector<platform::Handle<UIPopUpButton>> m_ButtonList;
    platform::Vec3 m_TitleDefaultPos{0, 160, 0};
    platform::Vec3 m_OneBtnPos{0, -140, 0};
    platform::Vec3 m_LeftBtnPos{-130, -140, 0};
    platform::Vec3 m_RightBtnPos{130, -140, 0};
    int m_DefaultBoxHeight = 400;
    int m_BoxHeight = 400;
    float m_TitleRed[4] = {0.89f, 0.35f, 0.35f, 1};
    bool m_Closing = false;
};
