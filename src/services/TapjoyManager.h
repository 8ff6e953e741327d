#pragma once
// The offerwall: offers earn the SDK's currency; when the wall closes the balance is spent at once
// and the amount the SDK confirms as spent is handed to the caller, which pays it out as cash.
#include <functional>
#include <memory>
#include <string>

#include "frame/Singleton.h"
#include "platform/runtime/Event.h"

namespace platform::sdk
{
class OfferwallPlacement;
}

class TapjoyManager : public SingletonGameObject<TapjoyManager>
{
public:
    // Raised true when the offerwall is asked for, false when it is shown or cannot be.
    static inline platform::Event<bool> OnConnect;

    // Applies the offerwall settings to its component when the scene has one.
    static void EnsureTapjoySettingsEarly();
    // Connects the offerwall and creates the named placement; nothing more when connecting fails.
    void initialization(const std::string& placementName);
    const std::string& PlacementName() const { return m_PlacementName; }
    bool IsConnected() const;
    // `rewardCallback` hears the amount earned (above 0) once the wall has closed and it is spent.
    void ShowOfferwall(std::function<void(int earned)> rewardCallback);
    void DisposeObject() override;
    bool HasRewardCallback() const { return static_cast<bool>(m_RewardCallback); }

private:
    bool TryConnect();
    void Subscribe();
    static void NetworkLoading(bool loading);

    std::string m_PlacementName;
    std::shared_ptr<platform::sdk::OfferwallPlacement> m_Placement;
    std::function<void(int)> m_RewardCallback;
    std::function<void(int)> m_SpendCallback;  // of the spend under way
    int m_SpendAmount = 0;
    bool m_IsShowRequest = false;
    const void* m_SubscribedTo = nullptr;  // the SDK whose events are bound
};
