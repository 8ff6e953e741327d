/*
 * Declares a popup layer and the button layer it holds. Callers hand the popup its texts as local
 * ids, bundle ids or plain strings, and its buttons through the One, Left, Right and Three
 * setters, each taking a label, a look index and an action. The popup tracks its buttons through
 * handles in m_ButtonList, while a button stores two callbacks, one for the action and one for the
 * popup's exit. Escape, dispose and exit each have a callback slot of their own on the popup, set
 * apart from the button actions.
 */
#pragma once
// The generic modal popup: title, content and tip texts that lay themselves out, up to three
// pooled buttons, an optional item slot above the content and an optional close button. Pooled;
// any button or an allowed back key closes it.
#include <functional>
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace platform::ui
{
// Forward declarations are enough because this header uses these types through pointers at most;
// code that calls into them has to include their own headers.
class UILabel;
class UISprite;
class UIWidget;
}  // namespace platform::ui

class UIPopUp;
class UIRewardSlot;
struct VNSelectPayData;

// One look of a popup button (a template value).
struct UIPopUpSpriteButtonData
{
    bool m_IsSpriteMode = true;
    std::string m_ButtonSpriteName;
    int m_SpriteIndex = 0;
    std::string m_Explain;
    float m_PosX = 0;
    platform::Color m_FontColor = platform::Color::White();
    platform::Color m_FontEffectColor = platform::Color::Black();
    // The offline look draws the button as a tinted panel in place of an atlas sprite.
    platform::Color m_ButtonColor = platform::Color::White();
};

class UIPopUpButton : public SLayer
{
public:
    GAME_NESTED_ENUM(ButtonType, Default = 0, ShowAD = 1, ShowStr = 2, ShowPin = 3)

    void UpdateUI(platform::Vec3 pos, const std::string& label, int spriteIndex, ButtonType type,
                  std::function<void()> action, std::function<void()> popUpExit, int cost);
    // Bound to the button: the action, then the owning popup closes.
    void OnTouchButton();
    void DisposeObject() override;

    // The result is a reference to a string held elsewhere, so copy it if the text has to outlast
    // a change of label or the button itself.
    const std::string& LabelText() const;
    // The look in use (a look past the list reads -1: the plain look).
    int SpriteIndex() const { return m_SpriteIndex; }
    const std::string& SpriteName() const { return m_SpriteName; }
    ButtonType Type() const { return m_ButtonType; }
    // The cost root shown (nullptr-safe: "" when none) and its text.
    std::string CostRoot() const;
    std::string CostText() const;

    std::vector<UIPopUpSpriteButtonData> m_ButtonSpriteList;

protected:
    void Awake() override;

private:
    void SetLook(platform::Color color);

    platform::ui::UILabel* m_ButtonLabelText = nullptr;
    platform::ui::UILabel* m_AdRemainText = nullptr;
    platform::ui::UILabel* m_NeedPinText = nullptr;
    platform::ui::UILabel* m_NeedStrText = nullptr;
    platform::ui::UIWidget* m_ButtonSprite = nullptr;
    platform::GameObject* m_AD_Root = nullptr;
    platform::GameObject* m_PIN_Root = nullptr;
    platform::GameObject* m_STR_Root = nullptr;
    // The exit callback is kept apart from m_Callback, so closing the popup does not depend on
    // what the caller's action does or on whether one was given.
    std::function<void()> m_PopUpExit;
    std::function<void()> m_Callback;
    ButtonType m_ButtonType = ButtonType::Default;
    int m_SpriteIndex = 0;
    std::string m_SpriteName;
    platform::Color m_DefaultFontColor = platform::Color::White();
    platform::Color m_DefaultButtonColor = platform::Color::White();
};

class UIPopUp : public SLayer
{
public:
    using ButtonType = UIPopUpButton::ButtonType;
    GAME_NESTED_ENUM(PLABEL_TYPE, TITLE_LABEL = 0, CONTENT_LABEL = 1, TIP_LABEL = 2)
    GAME_NESTED_ENUM(PLABEL_COLOR, WHITE = 0, RED = 1, YELLOW = 2, GREY = 3, BLUE = 4)

    void DisposeObject() override;
    void Show() override;
    void OnEscapeEvent() override;

    // The three SetTextFrom methods take title, content and tip together, while MainStringText,
    // MainLocalText and MainBundleText take a single text. Ids for Local and Bundle are both plain
    // ints, so the compiler won't notice one passed to the wrong method.
    void SetTextFromLocal(int title, int content, int tip);
    void SetTextFromBundle(int title, int content, int tip);
    void SetTextFromString(const std::string& title, const std::string& content, const std::string& tip);
    void MainStringText(const std::string& text);
    void MainLocalText(int id);
    void MainBundleText(int id);
    void SetTextColor(PLABEL_TYPE type, PLABEL_COLOR color);
    void PrintCloseBtn();
    // Shows the item slot with the price's item; call before the texts, the layout reads it.
    void SetObjectPopup(const VNSelectPayData* a_Pay);

    // With type and cost left out, a button gets ButtonType::Default and cost 0, so a plain button
    // needs just a label, a look and an action.
    void LeftButtonStringSetting(const std::string& label, int spriteIndex, std::function<void()> action,
                                 ButtonType type = ButtonType::Default, int cost = 0);
    void LeftButtonLocalSetting(int label, int spriteIndex, std::function<void()> action,
                                ButtonType type = ButtonType::Default, int cost = 0);
    void LeftButtonBundleSetting(int label, int spriteIndex, std::function<void()> action,
                                 ButtonType type = ButtonType::Default, int cost = 0);
    void RightButtonStringSetting(const std::string& label, int spriteIndex, std::function<void()> action,
                                  ButtonType type = ButtonType::Default, int cost = 0);
    void RightButtonLocalSetting(int label, int spriteIndex, std::function<void()> action,
                                 ButtonType type = ButtonType::Default, int cost = 0);
    void RightButtonBundleSetting(int label, int spriteIndex, std::function<void()> action,
                                  ButtonType type = ButtonType::Default, int cost = 0);
    // The three-button setters accept local ids only and have no type or cost parameter, unlike
    // the Left and Right ones.
    void ThreeLeftButtonLocalSetting(int label, int spriteIndex, std::function<void()> action);
    void ThreeCenterButtonLocalSetting(int label, int spriteIndex, std::function<void()> action);
    void ThreeRightButtonLocalSetting(int label, int spriteIndex, std::function<void()> action);
    void OneButtonStringSetting(const std::string& label, int spriteIndex, std::function<void()> action,
                                ButtonType type = ButtonType::Default, int cost = 0);
    // Takes the position from the caller and has no defaults, so type and cost must be spelled out
    // here.
    void ButtonNewSetting(platform::Vec3 pos, const std::string& label, int spriteIndex, std::function<void()> action,
                          ButtonType type, int cost);

    // One callback is kept: a second call replaces the first, and passing an empty function clears
    // it. The same holds for the dispose callback.
    void EscapeEventSetting(std::function<void()> cb) { m_EscapeCallback = std::move(cb); }
    void DisposeEventSetting(std::function<void()> cb) { m_DisposeCallback = std::move(cb); }
    // Raises m_IsExitEvent even when cb is empty, so the flag alone doesn't prove there is
    // something to call. Invoking an empty std::function throws, so test the callback itself as
    // well.
    void ExitEventSetting(std::function<void()> cb)
    {
        m_ExitCallback = std::move(cb);
        m_IsExitEvent = true;
    }
    // The sense is negative: true turns the back key off, false allows it again. It writes the
    // public m_IsDontEscapeEvent, which can also be set directly.
    void DontEscapeEvent(bool on) { m_IsDontEscapeEvent = on; }
    void RePositionElements();

    // Dormant alternative layouts (account link, link failed, language choice).
    void SetGoogleLinkPopup();
    void OnClickLinkGoogle();
    void SetDownloadLanguage();

    const std::string& TitleText() const;
    const std::string& ContentText() const;
    const std::string& TipText() const;
    bool HasTitle() const { return m_IsHaveTitle; }
    bool HasTip() const { return m_IsHaveTip; }
    bool IsDontEscapeEvent() const { return m_IsDontEscapeEvent; }
    bool IsItemSlotShown() const;
    bool IsCloseButtonShown() const;
    bool IsSpecialCornerShown() const;
    UIRewardSlot* ItemSlot() const { return m_ItemSlot; }
    // These are handles, not pointers: resolve each with Get() and test the result before use,
    // since a button may be gone by then.
    const std::vector<platform::Handle<UIPopUpButton>>& Buttons() const { return m_ButtonList; }
    int BoxHeight() const { return m_BoxHeight; }
    float RootY() const;
    float TitleY() const;
    float ContentY() const;
    float TipY() const;
    float LineY() const;
    platform::Color TitleColor() const;
    platform::Color ContentColor() const;

    bool m_IsDontEscapeEvent = false;
    // Button centres share y -140. One button sits at x 0, two sit 260 apart (-130 and 130), and
    // three sit 190 apart (-190, 0, 190), so equal buttons wider than 190 would overlap in the
    // three-button row.
    platform::Vec3 m_OneButtonPos{0, -140, 0};
    platform::Vec3 m_TwoButtonPos[2] = {{-130, -140, 0}, {130, -140, 0}};
    platform::Vec3 m_ThreeButtonPos[3] = {{-190, -140, 0}, {0, -140, 0}, {190, -140, 0}};
    platform::Vec3 m_TitleDefaultPos{0, 150, 0};
    // The special title position is 30 units above the default one, 180 against 150.
    platform::Vec3 m_TitleSpecialPos{0, 180, 0};
    // The y of 400 equals the starting value of m_BoxHeight, so change both together.
    platform::Vec3 m_DefaultBoxSize{600, 400, 0};
    float a_Padding = 30;

protected:
    void Awake() override;

private:
    // Takes finished strings, so ids must already have been turned into text by the time this is
    // called.
    void ApplyTexts(const std::string& title, const std::string& content, const std::string& tip);
    void ResetPopup();
    platform::Color ColorOf(PLABEL_COLOR color) const;

    platform::ui::UILabel* m_Content_Label = nullptr;
    platform::ui::UILabel* m_Title_Label = nullptr;
    platform::ui::UILabel* m_Tip_Label = nullptr;
    bool m_IsHaveTip = false;
    bool m_IsHaveTitle = false;
    platform::ui::UIWidget* m_PopBox_Sprite = nullptr;
    platform::ui::UIWidget* m_BottomDecoLine = nullptr;
    platform::GameObject* m_PopupRoot = nullptr;
    UIRewardSlot* m_ItemSlot = nullptr;
    platform::GameObject* m_DefaultCorner = nullptr;
    platform::GameObject* m_SpecialCorner = nullptr;
    platform::GameObject* m_CloseButton = nullptr;
    platform::GameObject* m_ButtonParent = nullptr;
    platform::GameObject* m_Setting_Root = nullptr;
    platform::GameObject* m_GoogleLink_Root = nullptr;
    platform::GameObject* m_LinkFailed_Root = nullptr;
    platform::GameObject* m_GoogleLinkBtn = nullptr;
    platform::GameObject* m_Language_Root = nullptr;
    platform::GameObject* m_Language_Select_Root = nullptr;
    platform::GameObject* m_Downloading_Root = nullptr;
    platform::Color m_Color_White = platform::Color::White();
    // Components run from 0 to 1 with alpha last, so this red is about 227, 89, 89 in 8-bit terms.
    platform::Color m_Color_Red{0.89f, 0.35f, 0.35f, 1};
    platform::Color m_Color_Yellow{1, 0.85f, 0.3f, 1};
    platform::Color m_Color_Grey{0.72f, 0.72f, 0.78f, 1};
    platform::Color m_Color_Blue{0.36f, 0.65f, 0.93f, 1};
    std::vector<platform::Handle<UIPopUpButton>> m_ButtonList;
    // Set together with m_ExitCallback by ExitEventSetting; a reset has to clear both, or a reused
    // popup would carry the earlier user's exit event.
    bool m_IsExitEvent = false;
    // Whatever these three callbacks capture stays alive for as long as they are stored, which
    // matters for a pooled object that outlives one showing.
    std::function<void()> m_ExitCallback;
    std::function<void()> m_DisposeCallback;
    std::function<void()> m_EscapeCallback;
    int m_BoxHeight = 400;
    bool m_Closing = false;
};
