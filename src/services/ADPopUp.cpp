/*
 * Runs a pooled two-button popup from Take until it goes back to the pool. The caller takes it,
 * sets title, labels and callbacks, then calls Show, which adds it to GameManager's popups. A
 * button press runs its callback and then ExitPopUp, which removes that entry and returns the
 * object to the pool. m_Open marks the time between Show and ExitPopUp.
 */
#include "services/ADPopUp.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"

ADPopUp* ADPopUp::Take()
{
    auto* pools = PoolManager::Instance();
    if (!pools->HasKey<ADPopUp>()) pools->Create<ADPopUp>(Constants::kPREFAB_UI_ADPOPUP, 1);
    return pools->Pop<ADPopUp>();
}

void ADPopUp::Awake()
{
    // Pooled, never pushed: it sets its layer flags up itself.
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    nameLabel = FindWidget<UILabel>(go, "Root/Title");
    leftBtn = FindOptional(go, "Root/LeftBtn");
    rightBtn = FindOptional(go, "Root/RightBtn");
    if (leftBtn) leftBtnLabel = leftBtn->GetComponentInChildren<UILabel>(true);
    if (rightBtn) rightBtnLabel = rightBtn->GetComponentInChildren<UILabel>(true);
    // The click handlers hold a handle instead of this, so a click that arrives after the popup is
    // gone does nothing.
    platform::Handle<ADPopUp> self(this);
    if (auto* b = leftBtn ? leftBtn->GetComponent<UIButton>() : nullptr)
        b->onClick.Subscribe([self] {
            if (auto* p = self.Get()) p->TouchLeftButton();
        });
    if (auto* b = rightBtn ? rightBtn->GetComponent<UIButton>() : nullptr)
        b->onClick.Subscribe([self] {
            if (auto* p = self.Get()) p->TouchRightButton();
        });
}

void ADPopUp::ChangeNameLabel(int bundleTextCode)
{
    m_NameText = shell::BundleText(bundleTextCode);
    if (nameLabel) nameLabel->SetText(m_NameText);
}

void ADPopUp::SetButtonLabels(const std::string& left, const std::string& right)
{
    if (leftBtnLabel) leftBtnLabel->SetText(left);
    if (rightBtnLabel) rightBtnLabel->SetText(right);
}

void ADPopUp::Show()
{
    GameManager::Instance()->AddPopup(this);
    m_Open = true;
    UpdateDepth();
    SLayer::Show();
}

void ADPopUp::TouchLeftButton()
{
    // The callback may close or destroy this popup. Calling a copy keeps the running function
    // alive when ExitPopUp clears the member, and the handle tells afterwards whether the object
    // still exists.
    platform::Handle<ADPopUp> self(this);
    if (auto cb = leftBtnCallback) cb();
    if (self) ExitPopUp();
}

void ADPopUp::TouchRightButton()
{
    platform::Handle<ADPopUp> self(this);
    if (auto cb = rightBtnCallback) cb();
    if (self) ExitPopUp();
}

void ADPopUp::ExitPopUp()
{
    // The next taker of the pooled object must not inherit these callbacks. Title and button texts
    // are not reset, so each user sets its own.
    leftBtnCallback = nullptr;
    rightBtnCallback = nullptr;
    // Stops a second close, for example when the callback already called ExitPopUp and the touch
    // method calls it again; the object would otherwise enter the pool twice.
    if (!m_Open) return;
    m_Open = false;
    // Its own entry leaves the back-key queue, whichever popup was opened first.
    GameManager::Instance()->RemovePopup(this);
    PoolManager::Instance()->Push<ADPopUp>(this);
}
