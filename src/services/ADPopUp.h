#pragma once
// The pooled two-button ad offer: a title from the downloaded texts and one callback per button.
// The back key does not close it.
#include <functional>
#include <string>

#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
}

class ADPopUp : public SLayer
{
public:
    // Takes one from its pool (made on first use) under the UI root; null when none can be made.
    static ADPopUp* Take();

    void ChangeNameLabel(int bundleTextCode);
    void LeftButtonCallBack(std::function<void()> action) { leftBtnCallback = std::move(action); }
    void RightButtonCallBack(std::function<void()> action) { rightBtnCallback = std::move(action); }
    void SetButtonLabels(const std::string& left, const std::string& right);

    void Show() override;
    void TouchLeftButton();
    void TouchRightButton();
    void ExitPopUp();
    void DisposeObject() override { ExitPopUp(); }

    const std::string& NameText() const { return m_NameText; }

    platform::ui::UILabel* nameLabel = nullptr;
    platform::ui::UILabel* leftBtnLabel = nullptr;
    platform::ui::UILabel* rightBtnLabel = nullptr;
    platform::GameObject* leftBtn = nullptr;
    platform::GameObject* rightBtn = nullptr;
    std::function<void()> leftBtnCallback;
    std::function<void()> rightBtnCallback;

protected:
    void Awake() override;

private:
    std::string m_NameText;
    bool m_Open = false;
};
