#pragma once
// The short message strip over every screen: good or bad style, optional reward icon, optional
// delay before it becomes visible, newer toasts drawn above older ones. Pooled.
#include <functional>
#include <string>

#include "frame/Enum.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UIPanel;
class UIAnimation;
class UIWidget;
}  // namespace platform::ui

class UIToast : public SLayer
{
public:
    GAME_NESTED_ENUM(MoveType, None = 0, SingleItem = 1, StrengthItem = 2, PackageItem = 3)
    GAME_NESTED_ENUM(ToastType, None = 0, Positive = 1, Negative = 2)

    void DisposeObject() override;
    void Show() override;
    void Notify(Enum code) override;

    void SetToast(const std::string& text, bool isPositive, bool isReward, std::function<void()> callback,
                  float delay);
    void SetToast(int textCode, bool isPositive, bool isReward, std::function<void()> callback, float delay,
                  bool useLocalData);
    void SetLackToast(const std::string& text, MoveType type, float delay);
    // Bound to the end of the toast's animation: closes the toast.
    void EndCallback();

    void MoveToShopItem();
    void MoveToShopStrength();
    void MoveToShopPackage();

    // Shared by all toasts for the life of the process.
    static inline int m_Depth = 0;
    static inline int m_Count = 0;
    static inline int m_DisposeCount = 0;

    ToastType m_MyType = ToastType::Negative;
    bool m_IsPositive = false;

    const std::string& Text() const;
    bool IsStripVisible() const;
    int StripDepth() const;
    const std::string& BackgroundSprite() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Stack();
    void SetLabel(const std::string& text);
    platform::Task ShowStripLater(float delay, MoveType move);
    void RunMove(MoveType move);
    void SetBackground(bool good);

    platform::ui::UIWidget* m_RewardSprite = nullptr;
    platform::GameObject* m_LeftArrow = nullptr;
    platform::GameObject* m_RightArrow = nullptr;
    platform::ui::UILabel* m_LabelText = nullptr;
    // The background; its sprite name picks the style, drawn as a tint of the template colours.
    platform::ui::UIWidget* m_SpriteBG = nullptr;
    std::string m_SpriteBGName;
    platform::ui::UIPanel* m_RootOfPanel = nullptr;
    platform::ui::UIAnimation* m_Animation = nullptr;
    std::function<void()> m_EndCallback;
    float m_Lifetime = 2.0f;  // used when the template has no animation to end the toast
    float m_Shown = -1;
    bool m_Open = false;
};
