#pragma once
// Links a game played without an account (None or Guest) to the games service: signs in, looks
// for a cloud save, lets the player choose between it and the device's record, switches the login
// kind to Google and restarts. The restart runs only once the chosen record is in place;
// otherwise the failure view shows and the login kind stays as it was.
#include <string>

#include "frame/SLayer.h"
#include "platform/runtime/Task.h"

namespace platform::ui
{
class UILabel;
class UIWidget;
}  // namespace platform::ui

class UIAccountLink : public SLayer
{
public:
    void Initialization() override;
    void OnEscapeEvent() override;

    void OnTouchGoogle();
    void OnLinkResult();
    // Takes the cloud record `cloudText`.
    void LoadGPGSData(const std::string& cloudText);
    // Keeps the device's record and writes it to the cloud slot.
    void OverrideGPGSData();

    void ShowLinkRoot();
    void ShowFailedMessage();
    void ResizePopup();
    bool IsFailedMessageShown() const;

    platform::ui::UILabel* m_TitleLabel = nullptr;
    platform::ui::UILabel* m_MessageLabel = nullptr;
    platform::GameObject* m_GoogleBtn = nullptr;
    platform::ui::UIWidget* m_BG_Sprite = nullptr;
    platform::GameObject* m_Popup_Obj = nullptr;
    int m_BetweenPadding = 30;
    int m_TopBottomPadding = 60;
    bool m_IsSuccess = false;

private:
    void OnSignedIn();
    void Fail(const char* why);
    // Signs the cloud back end out, stores the Google login kind and restarts on the next frame.
    void Finish();
};
