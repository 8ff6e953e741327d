/*
 * Shows the invitation to rate the game and sends the player to the store page whose address comes
 * from the settings. Both the review button and the escape event end in Finish, which hands
 * control back to the caller through the callback given to UpdateUI.
 */
#include "shell/UIReviewPopup.h"

#include "frame/GameManager.h"
#include "frame/UtilManager.h"
#include "platform/resources/Settings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"

void UIReviewPopup::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_CharMessLabel = FindWidget<UILabel>(go, "Box/Message");
    m_CharSDSprite = FindWidget<UISprite>(go, "Box/Character");
    a_LB_Path = platform::Settings::Get().String("STORE_PAGE_URL");
    platform::ui::RegisterHandler(this, "OnTouchGoReview", [this] { OnTouchGoReview(); });
    platform::ui::RegisterHandler(this, "OnEscapeEvent", [this] { OnEscapeEvent(); });
}

void UIReviewPopup::UpdateUI(std::function<void()> callback) { m_EndCallback = std::move(callback); }

void UIReviewPopup::OnTouchGoReview()
{
    shell::PlaySfx("CONFIRM");
    platform::Handle<UIReviewPopup> self(this);
    // The second argument finishes the prompt later, by which time it may be gone, hence the
    // handle.
    const bool opened = UtilManager::Instance()->OpenURL(a_LB_Path, [self] {
        if (auto* popup = self.Get()) popup->Finish();
    });
    // A page the device cannot open would leave the prompt waiting for a focus that never leaves.
    if (!opened) Finish();
}

void UIReviewPopup::OnEscapeEvent()
{
    shell::PlaySfx("CANCEL");
    Finish();
}

void UIReviewPopup::Finish()
{
    // The callback is moved out before it runs, so a nested or repeated call finds none. It may
    // also pop the prompt itself, which is why the key is checked before popping.
    auto callback = std::move(m_EndCallback);
    m_EndCallback = nullptr;
    if (callback) callback();
    if (GameManager::Instance()->HasKey<UIReviewPopup>()) GameManager::Instance()->Pop<UIReviewPopup>();
}

void UIReviewPopup::DisposeObject()
{
    m_EndCallback = nullptr;
    SLayer::DisposeObject();
}
