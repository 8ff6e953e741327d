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
    GAME_NESTED_ENUM(kNOTIFY, SignInSuccess = 0, SignInFailure = 1, CompleteBundle = 2, ClearEnding = 3)

    // Services of later subsystems the title calls. Each is set by the subsystem that owns it;
    // an empty link is the local stand-in noted beside it.
    struct Links
    {
        // Signs in with a login kind and answers through Notify (default: the local server's sign-in).
        std::function<void(int loginType)> ReqSignIn;
        // Coupon service registration and reward list (stand-in: success at once).
        std::function<void(const std::string& userType, std::function<void()> ok, std::function<void()> fail)>
            RegistCoupon;
        std::function<void(std::function<void()> ok, std::function<void()> fail)> GetRewardList;
        // Touch-to-start work of the activity report (stand-in: none).
        std::function<void()> OnFirstStart;
        std::function<void()> StartServices;   // ads and notifications after registration
        std::function<void()> StartStore;      // purchase events bound, store started
        std::function<void()> RequestDaily;    // the daily update request
        std::function<void()> RequestPushPermission;
    };
    static Links& GetLinks();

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

    bool m_AskLobbyReview = false;
    bool m_ReviewCheck = false;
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
    void Retry(std::function<void()> again);
    platform::Task RetryLater(std::function<void()> again);
    static bool IsNewDay(int64_t attendanceTicks, int64_t nowTicks);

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
