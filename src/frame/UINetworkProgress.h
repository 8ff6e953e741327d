#pragma once
// A progress overlay that follows the busy events of the packet queue, the games service and
// the store by itself; its visible part appears only after a short delay, so quick operations
// do not flash it.
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Event.h"

class UIBaseNetworkProgress : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, ConnectDownloadProgress = 0, DisconnectDownloadProgress = 1)

    float kDELAY_TIME = 0.15f;
    platform::GameObject* m_Root = nullptr;
    float m_ShowTime = 0;

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void Notify(Enum code) override;
    void OnEscapeEvent() override {}
    void UpdateState(bool connect);

    // Tests: how many of the three events this overlay is subscribed to.
    int SubscriptionCount() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void SubscribePacket();
    void UnsubscribePacket();
    platform::Event<bool>::Token m_PacketToken = 0;
    platform::Event<bool>::Token m_GamesToken = 0;
    platform::Event<bool>::Token m_StoreToken = 0;
};
