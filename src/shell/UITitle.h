/*
 * Declares a layer that is driven by kNOTIFY codes and by its buttons. The private methods form
 * the chain of requests between them, with Retry serving both coupon requests.
 */
#pragma once
// The title screen and the sign-in sequence from a freshly started game into the lobby.
#include <functional>
#include <string>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Task.h"

namespace platform::ui
{
class UILabel;
}

class UITitle : public SLayer
{
public:
    // Notify matches these by name, so the spelling matters to senders.
    GAME_NESTED_ENUM(kNOTIFY, SignInSuccess = 0, SignInFailure = 1, CompleteBundle = 2, ClearEnding = 3)

    void OnEscapeEvent() override;
    void Notify(Enum code) override;
    void Initialization() override;

    void OnTouchGoogle();
    void OnTouchApple();
    void OnTouchGuest();
    void OnTouchSetting();
    void OnTouchCoupon();
    void OnTouchStart();
    void PrintDebugMess(const std::string& message);

    void SignInSuccess();
    void SignInFailure();
    void CompleteBundle();
    void ClearEnding();
    void AutoSignIn();

    // Set by ClearEnding and read on the way into the lobby, to ask for a review there.
    bool m_AskLobbyReview = false;
    bool m_ReviewCheck = false;
    // Counts the retries made so far, from 0 to 5; it is not the limit itself.
    int m_MaxAttempt = 0;

    bool SignInButtonsShown() const;
    bool TouchToStartShown() const;

protected:
    void Awake() override;

private:
    void ReqSignIn(int loginType);
    void RegistCoupon(const std::string& loginType);
    void GetRewardList();
    void HandleFirstConnection();
    // With registration true, giving up can bring the sign-in buttons back.
    void Retry(std::function<void()> again, bool registration);
    void ShowSignInButtons();
    void AskPushConsent();
    platform::Task RetryLater(std::function<void()> again);
    static bool IsNewDay(int64_t attendanceTicks, int64_t nowTicks);

    // These stay null when the template lacks the node.
    platform::GameObject* m_RootOfSignInButtons = nullptr;
    platform::GameObject* m_RootOfBtnApple = nullptr;
    platform::GameObject* m_RootOfBtnGoogle = nullptr;
    platform::ui::UILabel* m_CurrentLabel = nullptr;
    platform::GameObject* m_RootOfButtons = nullptr;
    platform::GameObject* m_RootOfBtnTouchToStart = nullptr;

public:
    // Exposed for the daily-update rule's tests.
    static bool IsNewDayForTest(int64_t a, int64_t n) { return IsNewDay(a, n); }
};
